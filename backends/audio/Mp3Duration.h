#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/Result.h"

struct mpg123_handle_struct;

namespace trilane {

// Reads how long an MP3 plays without decoding its audio, on libmpg123: from the LAME/Xing
// info frame when the file has one (exact to the sample, encoder delay and padding taken
// off), otherwise by walking the frame headers. A file with no MP3 frame is an error.
class Mp3Duration {
 public:
  Mp3Duration();
  ~Mp3Duration();
  Mp3Duration(const Mp3Duration&) = delete;
  Mp3Duration& operator=(const Mp3Duration&) = delete;

  [[nodiscard]] Result<std::int64_t> FileMilliseconds(const std::string& path);
  [[nodiscard]] Result<std::int64_t> BytesMilliseconds(std::span<const std::uint8_t> bytes);

 private:
  [[nodiscard]] Result<std::int64_t> MeasureOpenStream();

  mpg123_handle_struct* handle_ = nullptr;
};

}  // namespace trilane

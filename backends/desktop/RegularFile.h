#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Result.h"

namespace trilane {

// A file the game or one of its tools is given to read: a chart, a script, a catalogue,
// a song, a save file. Only a plain file on a disk is taken. A device (/dev/zero), a pipe
// or a folder given where a file belongs would be read until the memory runs out, block
// for good or read as nothing, so each is refused at once with the reason. The kind is
// checked on the opened descriptor, so a name swapped after a check cannot slip past, and
// the open itself does not wait for a pipe's writer. Every read stops at one cap.
class RegularFile {
 public:
  // Larger than any song, chart, list or save file the game reads (an hour of MP3 at
  // 320 kbit/s is 144 MiB): such a file is a mistake (a disk image, a video).
  static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{256} << 20;

  // Opens `path` for reading; fails, naming the path and the reason, unless it is a plain
  // file of at most kMaxBytes.
  [[nodiscard]] static Result<RegularFile> Open(const std::string& path);
  // The whole content of `path`, opened as Open does.
  [[nodiscard]] static Result<std::string> Read(const std::string& path);

  RegularFile(RegularFile&& other) noexcept;
  RegularFile& operator=(RegularFile&& other) noexcept;
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;
  ~RegularFile();

  // The whole content from the start; a file that grew past the cap while it was read is
  // refused rather than cut.
  [[nodiscard]] Result<std::string> ReadAll() const;
  // The first `limit` bytes (all of a shorter file) and the file's whole length.
  [[nodiscard]] Result<std::string> ReadStart(std::size_t limit) const;
  [[nodiscard]] Result<std::uintmax_t> Size() const;
  // The open descriptor, for a library that reads the file itself; it stays open for as
  // long as this lives.
  [[nodiscard]] int descriptor() const { return fd_; }

 private:
  RegularFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  // Reads from the start until the end or until more than `stopAfter` bytes are in.
  [[nodiscard]] Result<std::string> ReadFromStart(std::uintmax_t stopAfter) const;
  std::string path_;
  int fd_ = -1;
};

}  // namespace trilane

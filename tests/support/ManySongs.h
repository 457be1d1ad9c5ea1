#pragma once
// Helpers of the benchmarks that load a big song list: a log that keeps nothing (the
// console would dominate the figures) and an official catalogue of many songs.
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace trilane::test_support {

class SilentLog final : public LogSink {
 public:
  SilentLog() : previous_(Log::SetSink(this)) {}
  ~SilentLog() override { Log::SetSink(previous_); }
  SilentLog(const SilentLog&) = delete;
  SilentLog& operator=(const SilentLog&) = delete;
  void Write(LogLevel, std::string_view) override {}

 private:
  LogSink* previous_;
};

// `count` official songs, their types, prices and themes in turn.
inline std::string OfficialCatalogue(int count) {
  static const char* const kTypes[] = {"Open", "Video", "Currency"};
  std::string text = R"({"songs":[)";
  for (int i = 0; i < count; ++i) {
    if (i) text += ",";
    text += R"({"path":"official-)" + std::to_string(i) + R"(.mp3","name":"Official song )" + std::to_string(i) +
            R"(","desc":"","currency":)" + std::to_string(100 * (i % 5)) + R"(,"type":")" + kTypes[i % 3] +
            R"(","theme":)" + std::to_string(1 + i % 6) + R"(,"isLocalSong":false,"label":"","tags":"pop"})";
  }
  return text + "]}";
}

}  // namespace trilane::test_support

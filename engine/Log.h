#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace trilane {

enum class LogLevel { Info, Warning, Error };

// Receives every log line. The game's diagnostic texts are part of its behaviour, so
// sinks get the exact text the caller wrote, without decoration.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Keeps every line in memory: tests assert on the game's log lines with it.
class CapturingLogSink final : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  void Write(LogLevel level, std::string_view text) override;
  [[nodiscard]] std::vector<Line> Lines() const;
  [[nodiscard]] bool Contains(std::string_view text) const;  // some line equals text
  [[nodiscard]] bool ContainsSubstring(std::string_view part) const;
  [[nodiscard]] int Count(std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

// Writes to standard error and, when opened, to a log file.
class ConsoleLogSink final : public LogSink {
 public:
  explicit ConsoleLogSink(const std::string& filePath = "");
  ~ConsoleLogSink() override;
  void Write(LogLevel level, std::string_view text) override;
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  bool echo_ = true;
};

// The three-level log. One sink at a time; with none set, lines go to standard error.
// A worker thread may log (the sinks lock), the game thread logs most lines.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Installs a sink (not owned) and returns the previous one; nullptr restores the default.
  static LogSink* SetSink(LogSink* sink);
};

// Installs a capturing sink for the lifetime of a test scope.
class ScopedLogCapture {
 public:
  ScopedLogCapture() : previous_(Log::SetSink(&sink_)) {}
  ~ScopedLogCapture() { Log::SetSink(previous_); }
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
  CapturingLogSink& sink() { return sink_; }
  CapturingLogSink* operator->() { return &sink_; }

 private:
  CapturingLogSink sink_;
  LogSink* previous_;
};

}  // namespace trilane

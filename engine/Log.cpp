/*
 * Routes each log line to the one installed sink through an atomic pointer, or to a console sink
 * when none is set. Every sink guards its own lines or file with its own mutex, so threads can log
 * without a lock around the routing.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>

namespace trilane {

namespace {
std::atomic<LogSink*> g_sink{nullptr};

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
  }
  return "?";
}

// Built on first use, so logging works even during static initialisation.
ConsoleLogSink& DefaultSink() {
  static ConsoleLogSink sink;
  return sink;
}
}  // namespace

void CapturingLogSink::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

// Returns a copy made under the lock, so callers can walk it while other threads log.
std::vector<CapturingLogSink::Line> CapturingLogSink::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// Takes no lock here because Count locks the same non-recursive mutex.
bool CapturingLogSink::Contains(std::string_view text) const { return Count(text) > 0; }

bool CapturingLogSink::ContainsSubstring(std::string_view part) const {
  std::lock_guard lock(mutex_);
  for (const auto& line : lines_)
    if (line.text.find(part) != std::string::npos) return true;
  return false;
}

int CapturingLogSink::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& line : lines_)
    if (line.text == text) ++n;
  return n;
}

void CapturingLogSink::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

ConsoleLogSink::ConsoleLogSink(const std::string& filePath) {
  // If opening fails, file_ stays null and Write skips the file.
  if (!filePath.empty()) file_ = std::fopen(filePath.c_str(), "a");
}

ConsoleLogSink::~ConsoleLogSink() {
  if (file_) std::fclose(file_);
}

void ConsoleLogSink::Write(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  // The precision bounds the text, since a string_view need not end in a null character.
  if (echo_) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  if (file_) {
    std::fprintf(file_, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    // Flushed per line so that a later crash does not lose it.
    std::fflush(file_);
  }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  // Loaded once, so the null test and the call use the same pointer.
  LogSink* sink = g_sink.load();
  (sink ? *sink : static_cast<LogSink&>(DefaultSink())).Write(level, text);
}

LogSink* Log::SetSink(LogSink* sink) { return g_sink.exchange(sink); }

}  // namespace trilane

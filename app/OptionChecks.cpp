/*
 * Builds the checks that command-line options share and runs the parser that applies them. A CLI11
 * validator returns an empty string to accept a value and a message to refuse it, so the messages
 * here are worded to follow the option's name. Numbers go through one strict reader, and file
 * checks look at the disk while the command line is parsed, before the game starts.
 */
#include "app/OptionChecks.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>

#include "backends/desktop/RegularFile.h"

namespace trilane {

namespace {

// The whole text is the number: no sign where none may be, no trailing characters.
template <typename Number>
bool ReadWhole(const std::string& text, Number& value) {
  // from_chars stops at the first character it cannot use, so "12x" reads as 12 and is refused
  // only by the end test. An empty text, a leading space or a plus sign fails outright, as does a
  // minus for an unsigned type.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// A number's text as a person writes it: 60, not 60.000000.
std::string Plain(double value) {
  char buffer[32];
  // Without a format, to_chars writes the shortest text that reads back as the same double, which
  // fits in 32 characters.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

CLI::Validator WholeNumberBetween(long long lowest, long long highest) {
  const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
  return CLI::Validator(
      [lowest, highest, range](std::string& text) -> std::string {
        long long value = 0;
        if (!ReadWhole(text, value) || value < lowest || value > highest)
          return "takes a whole number from " + range + ", not " + text;
        return {};
      },
      range);
}

CLI::Validator AnySeed() {
  // Seeds need their own check, because the upper half of the 64-bit unsigned range does not fit
  // the long long of WholeNumberBetween.
  const std::string range = "0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max());
  return CLI::Validator(
      [range](std::string& text) -> std::string {
        std::uint64_t value = 0;
        if (!ReadWhole(text, value)) return "takes a whole number from " + range + ", not " + text;
        return {};
      },
      range);
}

CLI::Validator SecondsBetween(double lowest, double highest) {
  const std::string range = Plain(lowest) + " to " + Plain(highest);
  return CLI::Validator(
      [lowest, highest, range](std::string& text) -> std::string {
        double value = 0;
        // from_chars accepts "nan" and "inf" for a double, and NaN would slip past both
        // comparisons.
        if (!ReadWhole(text, value) || !std::isfinite(value) || value < lowest || value > highest)
          return "takes a number of seconds from " + range + ", not " + text;
        return {};
      },
      "SECONDS");
}

CLI::Validator ReadableFile() {
  return CLI::Validator(
      [](std::string& path) -> std::string {
        if (path.empty()) return "takes a file, not an empty name";
        // Opening the file, not just looking for it, brings out the reason it cannot be read.
        Result<RegularFile> file = RegularFile::Open(path);
        return file ? std::string() : file.error();
      },
      "FILE");
}

CLI::Validator WritableFile() {
  return CLI::Validator(
      [](std::string& path) -> std::string {
        namespace fs = std::filesystem;
        if (path.empty()) return "takes a file, not an empty name";
        // With an error code these calls do not throw; a query that fails answers false.
        std::error_code ec;
        if (fs::is_directory(path, ec)) return path + " is a folder";
        // Writing to a pipe nobody reads waits for good; a device is not where a picture or a log is kept.
        if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) return path + " is not a plain file";
        const fs::path folder = fs::path(path).parent_path();
        // A bare name such as shot.png has no parent path and means the current folder, so there
        // is no folder to test.
        if (!folder.empty() && !fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
        return {};
      },
      "FILE");
}

CLI::Validator NotEmpty(const std::string& what) {
  return CLI::Validator(
      [what](std::string& name) -> std::string { return name.empty() ? "takes a " + what + ", not an empty name" : std::string(); },
      "");
}

// Returns nothing when the program should go on, otherwise the exit code to end with: 0 after a
// request such as --help, 1 for a mistake, whatever code CLI11 gives it.
std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
  // CLI11 adds a second line about --help, and exit codes of its own, by default.
  app.failure_message([](const CLI::App* failed, const CLI::Error& error) {
    return failed->get_name() + ": " + error.what() + "\n";
  });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : 1;
  }
  return std::nullopt;
}

}  // namespace trilane

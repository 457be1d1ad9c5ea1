/*
 * Builds validators for option values and the text of a parse error. A validator accepts a value
 * by returning an empty string; other text is the error.
 */
#include "app/OptionChecks.h"

#include <charconv>
#include <filesystem>

namespace trilane {

CLI::Validator WholeNumberBetween(long long lowest, long long highest) {
  const std::string range = std::to_string(lowest) + " to " + std::to_string(highest);
  return CLI::Validator(
      [lowest, highest, range](std::string& text) -> std::string {
        long long value = 0;
        // from_chars skips no spaces and takes no plus sign, and the end test refuses leftovers.
        // For 1 to 6, "3" passes while "3x", "+3", "7" and an empty text fail.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
          return "takes a whole number from " + range + ", not " + text;
        return {};
      },
      range);
}

CLI::Validator WritableFile() {
  return CLI::Validator(
      [](std::string& path) -> std::string {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (fs::is_directory(path, ec)) return path + " is a folder";
        // A bare name such as "out.log" has no parent path and means the current folder, so the
        // folder test is skipped.
        const fs::path folder = fs::path(path).parent_path();
        if (!folder.empty() && !fs::is_directory(folder, ec)) return "the folder " + folder.string() + " does not exist";
        return {};
      },
      "FILE");
}

std::string OneLineFailure(const CLI::App* /*app*/, const CLI::Error& error) {
  return std::string("trilane: ") + error.what() + "\n";
}

}  // namespace trilane

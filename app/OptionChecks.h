#pragma once
#include <CLI/CLI.hpp>
#include <string>

namespace trilane {

// Checks of command-line values, each failing with one line that names what is wrong.

// A whole number from `lowest` to `highest`.
[[nodiscard]] CLI::Validator WholeNumberBetween(long long lowest, long long highest);
// A file that can be created or appended to: its folder exists and it is not a folder.
[[nodiscard]] CLI::Validator WritableFile();
// The game's whole error for a command line that cannot be used, on one line (CLI11 adds
// a second about --help by default).
[[nodiscard]] std::string OneLineFailure(const CLI::App* app, const CLI::Error& error);

}  // namespace trilane

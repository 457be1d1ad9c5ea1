#pragma once
#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace trilane {

// Checks of command-line values shared by the game and its tools, each failing with one
// line that names what is wrong.

// A whole number from `lowest` to `highest`.
[[nodiscard]] CLI::Validator WholeNumberBetween(long long lowest, long long highest);
// A seed of the random draws: any whole number from 0 to the largest 64-bit one.
[[nodiscard]] CLI::Validator AnySeed();
// A finite number of seconds from `lowest` to `highest` (no "nan", no "inf").
[[nodiscard]] CLI::Validator SecondsBetween(double lowest, double highest);
// A file to read: a plain file, no larger than any file of the game may be.
[[nodiscard]] CLI::Validator ReadableFile();
// A file that can be created or appended to: its folder exists, and what has that name
// already, if anything, is a plain file.
[[nodiscard]] CLI::Validator WritableFile();
// A name of a `what` (a folder, a song): an empty one would quietly mean the default.
[[nodiscard]] CLI::Validator NotEmpty(const std::string& what);

// Parses the command line of the program `app` is named after. Returns the exit code when
// the program ends here: 0 after --help, 1 after one line "NAME: what is wrong" on
// standard error for a line that cannot be used; none when it can go on.
[[nodiscard]] std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv);

}  // namespace trilane

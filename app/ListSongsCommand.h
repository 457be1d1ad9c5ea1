#pragma once
#include <CLI/CLI.hpp>
#include <string>

namespace trilane {

struct ListSongsOptions {
  bool requested = false;
  std::string cataloguePath;  // empty: the packaged official catalogue
};

// --list-songs [--catalogue FILE]
void AddListSongsOptions(CLI::App& app, ListSongsOptions& options);

// Builds the song catalogue as the boot does and prints one JSON line per row of the home
// list, in display order, with the packaged catalogue of `assetsDir` (or --catalogue).
// The platform must be installed. Returns the exit code.
int RunListSongs(const ListSongsOptions& options, const std::string& assetsDir);

}  // namespace trilane

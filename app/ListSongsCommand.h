#pragma once
#include <CLI/CLI.hpp>
#include <string>

#include "backends/DesktopPlatform.h"

namespace trilane {

struct ListSongsOptions {
  bool requested = false;
  std::string cataloguePath;  // empty: the packaged official catalogue
};

// --list-songs [--catalogue FILE]
void AddListSongsOptions(CLI::App& app, ListSongsOptions& options);

// Builds the song catalogue as the boot does and prints one JSON line per row of the home
// list, in display order. The platform must be installed. Returns the exit code.
int RunListSongs(const ListSongsOptions& options, const DesktopOptions& desktop);

}  // namespace trilane

#pragma once
#include <CLI/CLI.hpp>

#include "backends/desktop/DesktopPlatform.h"

namespace trilane {

// --music-dir DIR (repeatable: the folders the music browser scans) and
// --storage-permission grant|deny|ask (what the storage permission answers).
void AddImportOptions(CLI::App& app, DesktopOptions& desktop);

// With --storage-permission ask, the game's own question box asks the player each time.
void AskStorageThroughTheGame(DesktopPermissionService& permissions);

}  // namespace trilane

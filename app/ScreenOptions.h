#pragma once
#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "engine/Screen.h"

namespace trilane {

class World;

// The screen the game is shown on: its size in pixels (a headless run's and a
// screenshot's, and a window's first size) and the insets a phone keeps clear.
struct ScreenOptions {
  int width = 1080;
  int height = 1920;
  bool sizeGiven = false;  // a window opens at its own size unless --screen says otherwise
  SafeAreaInsets safeArea;

  // Writes the size and insets into the World's screen.
  void ApplyTo(World& world) const;
};

// "WxH" as two whole numbers of pixels, or none.
[[nodiscard]] std::optional<std::pair<int, int>> ParseScreenSize(const std::string& text);
// "T,R,B,L" as four whole numbers of pixels, or none.
[[nodiscard]] std::optional<SafeAreaInsets> ParseSafeArea(const std::string& text);

// --screen WxH and --safe-area T,R,B,L. Insets that leave no screen between them are a
// command line that cannot be used.
void AddScreenOptions(CLI::App& app, ScreenOptions& options);

}  // namespace trilane

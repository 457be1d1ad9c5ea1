/*
 * Keeps the colours of the level themes in one constant table and hands out a reference to a row
 * by theme number.
 */
#include "render/ThemePalette.h"

namespace trilane {
namespace {

// Brings 0..255 channels to the 0..1 floats the palette uses, fully opaque; 51 becomes 0.2.
// Nothing is clamped here.
constexpr Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Values are matched to ThemePalette's fields by position, so a field added or moved in the struct
// has to be followed in each row. A row's index is its theme number less one.
const ThemePalette kThemes[ThemePalette::kThemeCount] = {
    // 1: green meadow under a clear sky
    {Scenery::Meadow, Rgb(150, 214, 240), Rgb(110, 190, 90), Rgb(90, 170, 80), Rgb(232, 214, 170),
     Rgb(220, 198, 152), Rgb(255, 250, 235), Rgb(170, 140, 110), Rgb(70, 160, 70), Rgb(120, 200, 80),
     Rgb(130, 90, 60), Rgb(255, 230, 120), false},
    // 2: desert at sunset
    {Scenery::Desert, Rgb(250, 196, 140), Rgb(236, 190, 120), Rgb(222, 170, 105), Rgb(200, 110, 75),
     Rgb(185, 98, 66), Rgb(255, 228, 180), Rgb(150, 80, 55), Rgb(80, 150, 90), Rgb(110, 175, 95),
     Rgb(170, 120, 80), Rgb(255, 180, 90), false},
    // 3: snowfield
    {Scenery::Snow, Rgb(205, 228, 248), Rgb(236, 244, 252), Rgb(214, 230, 245), Rgb(150, 180, 214),
     Rgb(136, 166, 204), Rgb(240, 250, 255), Rgb(100, 130, 170), Rgb(40, 110, 90), Rgb(60, 135, 110),
     Rgb(110, 80, 60), Rgb(150, 230, 255), false},
    // 4: volcano
    {Scenery::Volcano, Rgb(92, 34, 30), Rgb(60, 45, 45), Rgb(48, 36, 38), Rgb(84, 70, 70), Rgb(74, 60, 62),
     Rgb(255, 140, 40), Rgb(40, 30, 32), Rgb(70, 55, 55), Rgb(95, 75, 70), Rgb(50, 40, 40),
     Rgb(255, 110, 30), true},
    // 5: crystal night
    {Scenery::Crystal, Rgb(44, 26, 90), Rgb(50, 40, 100), Rgb(40, 32, 86), Rgb(36, 30, 70), Rgb(30, 25, 62),
     Rgb(80, 240, 255), Rgb(90, 70, 160), Rgb(120, 90, 230), Rgb(200, 110, 255), Rgb(70, 50, 110),
     Rgb(90, 255, 240), true},
    // 6: blossom garden
    {Scenery::Blossom, Rgb(252, 210, 226), Rgb(190, 225, 150), Rgb(170, 212, 140), Rgb(245, 236, 226),
     Rgb(236, 222, 210), Rgb(240, 130, 170), Rgb(200, 150, 140), Rgb(250, 160, 200), Rgb(255, 200, 225),
     Rgb(110, 70, 70), Rgb(255, 120, 90), false},
};

}  // namespace

// Theme 6 reads kThemes[5]; 0, 7 or a negative number gets the first row. The reference is to
// static data, so callers may keep it.
const ThemePalette& ThemePalette::ForTheme(int theme) {
  return theme >= 1 && theme <= kThemeCount ? kThemes[theme - 1] : kThemes[0];
}

}  // namespace trilane

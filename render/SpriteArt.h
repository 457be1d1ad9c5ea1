#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace trilane {

// The game's UI art as SVG, drawn for the size it is shown at. Sprites by name:
//  - shapes that stretch with their rectangle, white or light so an Image's colour tints
//    them: "rounded", "panel", "panel-dark", "button", "bar", "bar-fill", "circle", "ring";
//  - buttons in their own colours: "button-green", "button-blue", "button-orange",
//    "button-red", "button-purple", "button-yellow";
//  - icons, square, kept at their aspect: "star", "star-empty", "heart", "heart-empty",
//    "coin", "pause", "play", "home", "replay", "close", "settings", "lock", "video",
//    "music", "check", "plus", "sword", "bow", "target", "hand", "arrow-down", "arrow-up", "glow".
// Names are matched without regard to a leading folder ("ui/star" is "star").
class SpriteArt {
 public:
  // The picture of `name` for a rectangle of this size in canvas units, or nothing for a
  // name it does not know.
  [[nodiscard]] static std::optional<std::string> Svg(std::string_view name, float width, float height);
  // Whether the sprite keeps its own square shape (icons) rather than stretching.
  [[nodiscard]] static bool IsIcon(std::string_view name);
};

}  // namespace trilane

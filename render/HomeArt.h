#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace trilane {

// The home screen's art as SVG (see SpriteArt for the rest):
//  - song rows that stretch: "row-open", "row-video", "row-currency", "row-upload", the
//    selected row's "row-glow" and the list's backing "sheet";
//  - icons, square: the theme discs "disc1" to "disc6" (records with a label per scenery),
//    "trash", "video-badge", "plus-badge", "coin-pile", "round-yellow", "round-purple".
class HomeArt {
 public:
  [[nodiscard]] static std::optional<std::string> Svg(std::string_view name, float width, float height);
  [[nodiscard]] static bool IsIcon(std::string_view name);
};

}  // namespace trilane

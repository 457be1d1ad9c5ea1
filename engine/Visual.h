#pragma once
#include <string>
#include <utility>

#include "engine/Color.h"
#include "engine/Component.h"

namespace trilane {

// What a renderer draws for an object: a kind of model ("monster", "player", "castle",
// "star", "lane", "ground" ...), its colour and an optional named material layered on it
// (a weapon effect). Plain data set by scene builders and game code; it draws while its
// object is shown and the component is enabled.
class Visual : public Component {
 public:
  Visual() = default;
  Visual(std::string kind_, Color color_) : kind(std::move(kind_)), color(color_) {}

  std::string kind;
  Color color;
  std::string material;
};

}  // namespace trilane

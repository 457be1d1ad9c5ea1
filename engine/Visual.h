#pragma once
#include <string>
#include <utility>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace trilane {

// What a renderer draws for an object: a kind of model ("monster", "player", "castle",
// "star", "lane", "ground" ...), its colour and an optional named material layered on it
// (a weapon effect). Plain data set by scene builders and game code; it draws while its
// object is shown and the component is enabled.
//
// The renderer's kinds: "player" (variant 0 sword, 1 bow, 2 the sword hero empty-handed), "follower", "monster" (variant
// picks the species; -1 picks one by the object's place among its siblings, so pooled
// copies differ), "castle", "star", "arrow", "ground" and "lane" (variant = theme 1-6,
// `size` = width x and length z, centred on the object), "tree", "rock", "crystal",
// "pillar", "target", "sword", "bow", "box", and the tutorial's "tutorial-ring" and
// "tutorial-arrow", drawn only while on the tutorial layer (9). Kinds the renderer does not know draw nothing
// but a warning once (so a marker object needs no art).
class Visual : public Component {
 public:
  Visual() = default;
  Visual(std::string kind_, Color color_) : kind(std::move(kind_)), color(color_) {}

  std::string kind;
  Color color;
  std::string material;
  Color accent = Color(0.95f, 0.85f, 0.3f, 1);  // the model's second colour (trim, eyes)
  int variant = 0;
  Vector3 size = Vector3::one();
  bool castsShadow = false;  // a soft round shadow on the ground under it
};

}  // namespace trilane

#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace trilane {

// Says what the renderer draws at this object: one of the game's models by name, posed
// by the object's transform (and by an Animator on the same object, when there is one).
// Plain data: scene builders and game code set it, the renderer only reads it.
//
// Models: "monster" (variant picks the species), "player" (variant 0 sword, 1 bow),
// "follower", "castle", "star", "arrow", "lane", "ground", "tree", "rock", "crystal",
// "pillar", "target", "bow", "sword", "box". An unknown name draws a box and is logged
// once by the renderer. "ground" and "lane" take the theme (1-6) as variant and lie
// centred on the object; "monster" with variant -1 picks its species by its place among
// its siblings, so pooled copies differ.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::string model_, Color color_ = Color::white(), int variant_ = 0)
      : model(std::move(model_)), color(color_), variant(variant_) {}

  std::string model = "box";
  Color color = Color::white();   // the model's main colour
  Color accent = Color(0.95f, 0.85f, 0.3f, 1);  // its second colour (trim, eyes, blade)
  int variant = 0;
  Vector3 size = Vector3::one();  // extent of the sized models: "ground" and "lane" (width x, length z)
  bool visible = true;
  bool castsShadow = false;       // a soft round shadow on the ground under the model
};

}  // namespace trilane

#pragma once
#include "engine/Color.h"
#include "engine/Component.h"

namespace trilane {

class RectTransform;

// Something drawn on a canvas in its object's RectTransform: an Image or a Text.
// Renderers draw color × tint, with the alpha of the fade groups above multiplied in.
// raycastTarget says whether it catches the pointer (even when fully transparent, which
// is how invisible tap areas are made); pointer events go to the first handler found on
// the hit object or up its parents.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  // A veil or a backdrop: drawn over (and taking taps on) the whole screen, the insets and
  // the sides beyond the canvas column included, wherever its own rectangle lies.
  bool coversScreen = false;
  // Set by the Button or InputField whose target graphic this is, from its state; white
  // when nothing tints it.
  Color tint = Color::white();

  [[nodiscard]] float alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
  [[nodiscard]] RectTransform* rectTransform() const;
};

}  // namespace trilane

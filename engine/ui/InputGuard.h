#pragma once
#include "engine/Component.h"

namespace trilane {

class GameObject;

// Keeps a stray tap off a panel that opens under the player's finger: the second tap of
// a double tap on PLAY must not land on the mode choice it opened, nor the last taps of a
// level on the panel that ends it. For `seconds` of frame time (unscaled, so a pause does
// not stretch it) after the panel is shown, a press on the panel or anything below it
// reaches none of its buttons; the panel still takes the press, so nothing behind it gets
// it either. A press that began during the guard stays dead when it is released later.
// Keys are not guarded: a key press does not land by accident where a finger was.
class InputGuard : public Component {
 public:
  static constexpr float kSeconds = 0.25f;

  float seconds = kSeconds;

  // Whether the guard holds now (its panel is shown and opened less than `seconds` ago).
  [[nodiscard]] bool guarding() const;
  // Whether a press on `object` now would land in a panel whose guard holds.
  [[nodiscard]] static bool Guards(const GameObject& object);

 protected:
  void OnEnable() override;

 private:
  double shownAt_ = 0;
};

}  // namespace trilane

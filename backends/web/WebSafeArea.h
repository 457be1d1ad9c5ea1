#pragma once
#include "engine/Screen.h"

namespace trilane {

// The phone's safe-area insets in CSS pixels (the units of the canvas's screen), as the page's
// own thread last told them through trilane_page_safe_area(); read on the game's thread.
class WebSafeArea {
 public:
  [[nodiscard]] static SafeAreaInsets Current();
};

}  // namespace trilane

extern "C" void trilane_page_safe_area(int top, int right, int bottom, int left);

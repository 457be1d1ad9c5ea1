#pragma once

namespace trilane {

// Whether the page is in the background (its tab hidden, or the page left), as the page's
// own thread last told it through trilane_page_hidden(); read on the game's thread.
class WebPageVisibility {
 public:
  [[nodiscard]] static bool Hidden();
};

}  // namespace trilane

extern "C" void trilane_page_hidden(int hidden);

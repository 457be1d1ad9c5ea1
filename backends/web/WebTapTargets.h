#pragma once
#include <string>
#include <vector>

namespace trilane {

// A place on the canvas where the player's tap opens what a browser lets only the tap's own
// event open (a file picker, a new tab; a mobile browser refuses them a frame later, when the
// game gets to it): the page opens it in its touch or click handler for a tap inside, and
// the game's own request that follows finds it open.
struct PageTapTarget {
  std::string action;  // "pick-songs" or "open-url"
  std::string url;     // the address "open-url" opens
  float left = 0, top = 0, width = 0, height = 0;  // CSS pixels from the canvas's top left
  bool operator==(const PageTapTarget&) const = default;
};

// Tells the page where its tap targets are now (only when they changed).
class WebTapTargets {
 public:
  void Show(const std::vector<PageTapTarget>& targets);

 private:
  std::vector<PageTapTarget> shown_;
};

}  // namespace trilane

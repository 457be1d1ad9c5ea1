#pragma once
#include <string>

#include "services/ShowAdsResult.h"

namespace trilane {

// The one-line notice the level-end panels give (every scene has its notice box; a scene
// without one stays silent).
class PanelFeedback {
 public:
  static void Notify(const std::string& text);
  // The answer of a rewarded request: no video at all is "Video close to early or error!".
  static void NotifyIfNoVideo(ShowAdsResult result);
};

}  // namespace trilane

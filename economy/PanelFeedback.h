#pragma once
#include <functional>
#include <string>

#include "services/ShowAdsResult.h"

namespace trilane {

// The one-line notice the level-end panels give (every scene has its notice box; a scene
// without one stays silent), and the rewarded videos that may end in it.
class PanelFeedback {
 public:
  static void Notify(const std::string& text);
  // The answer of a rewarded request: no video at all is "Video close to early or error!".
  static void NotifyIfNoVideo(ShowAdsResult result);
  // Asks for a rewarded video; `onWatched` runs once one has been watched (or shown in its
  // place). No video at all, or no ad service in the scene, is the notice.
  static void ShowRewardedVideo(std::function<void()> onWatched);
};

}  // namespace trilane

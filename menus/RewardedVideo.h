#pragma once
#include <functional>

namespace trilane {

// Asks for a rewarded video for a menu's free offer (placement "", level 0, an interstitial
// in its place when no video is ready). `onRewarded` runs only when the video was watched
// to its end; no video at all gives the notice "Video close to early or error!", a video
// closed early nothing.
void WatchRewardedVideo(std::function<void()> onRewarded);

}  // namespace trilane

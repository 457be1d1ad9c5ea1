/*
 * Hands the reward callback to AdsManager and shows a notice when no ad is available; without a
 * manager the notice comes at once and the callback is dropped unrun.
 */
#include "menus/RewardedVideo.h"

#include "core/StringUtility.h"
#include "menus/NotifyPanel.h"
#include "services/AdsManager.h"

namespace trilane {

namespace {
void NoVideo() {
  if (NotifyPanel::instance) NotifyPanel::instance->ShowNotify(StringUtility::NotifyAds);
}
}  // namespace

void WatchRewardedVideo(std::function<void()> onRewarded) {
  AdsManager* ads = AdsManager::instance();
  if (!ads) {
    NoVideo();
    return;
  }
  ads->ShowRewardedAds(
      std::move(onRewarded),
      [](ShowAdsResult result) {
        if (result == ShowAdsResult::AdsNotAvailable) NoVideo();
      },
      "", 0, true);
}

}  // namespace trilane

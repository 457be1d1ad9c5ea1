/*
 * Reaches the notice box and the ad service for the panels, testing that each exists first;
 * ShowRewardedVideo passes NotifyIfNoVideo as the failure answer, so results other than
 * AdsNotAvailable stay silent.
 */
#include "economy/PanelFeedback.h"

#include "core/StringUtility.h"
#include "menus/NotifyPanel.h"
#include "services/AdsManager.h"

namespace trilane {

void PanelFeedback::Notify(const std::string& text) {
  if (NotifyPanel::instance) NotifyPanel::instance->ShowNotify(text);
}

void PanelFeedback::NotifyIfNoVideo(ShowAdsResult result) {
  if (result == ShowAdsResult::AdsNotAvailable) Notify(StringUtility::NotifyAds);
}

void PanelFeedback::ShowRewardedVideo(std::function<void()> onWatched) {
  if (!AdsManager::HasInstance()) {
    NotifyIfNoVideo(ShowAdsResult::AdsNotAvailable);
    return;
  }
  AdsManager::instance()->ShowRewardedAds(std::move(onWatched), NotifyIfNoVideo, "", 0, true);
}

}  // namespace trilane

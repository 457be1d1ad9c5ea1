#include "economy/PanelFeedback.h"

#include "core/StringUtility.h"
#include "menus/NotifyPanel.h"

namespace trilane {

void PanelFeedback::Notify(const std::string& text) {
  if (NotifyPanel::instance) NotifyPanel::instance->ShowNotify(text);
}

void PanelFeedback::NotifyIfNoVideo(ShowAdsResult result) {
  if (result == ShowAdsResult::AdsNotAvailable) Notify(StringUtility::NotifyAds);
}

}  // namespace trilane

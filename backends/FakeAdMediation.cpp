/*
 * Counts requests to show an ad and, when opensDuringShow is set, reports the opening before the
 * call returns.
 */
#include "backends/FakeAdMediation.h"

namespace trilane {

void FakeAdMediation::ShowInterstitial() {
  ++interstitialShows;
  if (opensDuringShow && events_.interstitialOpened) events_.interstitialOpened();
}

void FakeAdMediation::ShowRewardedVideo() {
  ++rewardedShows;
  if (opensDuringShow && events_.rewardedOpened) events_.rewardedOpened();
}

}  // namespace trilane

/*
 * Counts each show before anything else, so the count is already raised when a subscriber's
 * handler runs, and then sends the events if asked to.
 */
#include "tests/fakes/FakeAdMediation.h"

namespace trilane {

void FakeAdMediation::ShowInterstitial() {
  ++interstitialShows;
  if (!answersDuringShow) return;
  events_.interstitialOpened();
  events_.interstitialClosed();
}

void FakeAdMediation::ShowRewardedVideo() {
  ++rewardedShows;
  if (!answersDuringShow) return;
  events_.rewardedOpened();
  events_.rewardedCompleted("DefaultRewardedVideo");
  events_.rewardedClosed();
}

}  // namespace trilane

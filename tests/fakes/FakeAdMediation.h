#pragma once
#include <string>

#include "platform/AdMediation.h"

namespace trilane {

// An ad network for tests: availability is set by hand, calls are counted, and the test
// sends the events itself through events().
class FakeAdMediation : public AdMediation {
 public:
  bool interstitialReady = false;
  bool rewardedAvailable = false;
  // The whole show happens before a show call returns: opened (rewarded) closed.
  bool answersDuringShow = false;

  int interstitialLoads = 0;
  int interstitialShows = 0;
  int rewardedShows = 0;
  int bannerLoads = 0;
  int polls = 0;
  std::string appKey;
  bool paused = false;

  [[nodiscard]] const Events& events() const { return events_; }

  void ValidateIntegration() override {}
  void Init(const std::string& key) override { appKey = key; }
  void Subscribe(Events events) override { events_ = std::move(events); }
  void LoadInterstitial() override { ++interstitialLoads; }
  [[nodiscard]] bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial() override;
  [[nodiscard]] bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
  void ShowRewardedVideo() override;
  void LoadBanner() override { ++bannerLoads; }
  void OnApplicationPause(bool isPaused) override { paused = isPaused; }
  void Poll(float /*deltaSeconds*/) override { ++polls; }

 private:
  Events events_;
};

}  // namespace trilane

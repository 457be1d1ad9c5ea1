#pragma once
#include "platform/AdMediation.h"

namespace trilane {

// No ad network: nothing ever loads, so no ad is ready and none is shown.
class NullAdMediation final : public AdMediation {
 public:
  void ValidateIntegration() override {}
  void Init(const std::string&) override {}
  void Subscribe(Events) override {}
  void LoadInterstitial() override {}
  [[nodiscard]] bool IsInterstitialReady() const override { return false; }
  void ShowInterstitial() override {}
  [[nodiscard]] bool IsRewardedVideoAvailable() const override { return false; }
  void ShowRewardedVideo() override {}
  void LoadBanner() override {}
  void OnApplicationPause(bool) override {}
  void Poll(float) override {}
};

}  // namespace trilane

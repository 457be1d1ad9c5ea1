#pragma once
#include <functional>
#include <string>

namespace trilane {

// The ad-mediation SDK. Shows are answered only through the events, which the SDK delivers
// on the game thread (from Poll, which the game's ad wrapper calls once per frame).
class AdMediation {
 public:
  struct Events {
    std::function<void()> interstitialOpened;
    std::function<void()> interstitialClosed;
    std::function<void(int code, const std::string& description)> interstitialLoadFailed;
    std::function<void(int code, const std::string& description)> interstitialShowFailed;
    std::function<void()> rewardedOpened;
    std::function<void()> rewardedClosed;
    std::function<void(const std::string& placement)> rewardedCompleted;
    std::function<void()> bannerLoaded;
    std::function<void(int code, const std::string& description)> bannerLoadFailed;
    std::function<void()> bannerClicked;
    std::function<void()> bannerScreenPresented;
    std::function<void()> bannerScreenDismissed;
    std::function<void()> bannerLeftApplication;
  };

  virtual ~AdMediation() = default;
  virtual void ValidateIntegration() = 0;
  virtual void Init(const std::string& appKey) = 0;
  virtual void Subscribe(Events events) = 0;
  virtual void LoadInterstitial() = 0;
  [[nodiscard]] virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;
  [[nodiscard]] virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void LoadBanner() = 0;  // standard size, bottom of the screen
  virtual void OnApplicationPause(bool paused) = 0;
  virtual void Poll(float deltaSeconds) = 0;
};

}  // namespace trilane

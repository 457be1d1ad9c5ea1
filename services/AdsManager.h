#pragma once
#include <functional>
#include <string>

#include "engine/Singleton.h"
#include "services/ShowAdsResult.h"

namespace trilane {

class AdMediation;

// The game's only door to the ad network: keeps an interstitial loaded, shows rewarded
// videos and interstitials on request and answers through the caller's actions. Every
// reward of the game is granted in the completion action of ShowRewardedAds, never on a
// Success answer. While a rewarded request is open, the scene's cover panel is up; it is
// taken down at every end of the request (reward paid, no fill, early close, fallback
// interstitial closed or failed), so the player is never left under it.
class AdsManager : public Singleton<AdsManager> {
 public:
  using Action = std::function<void()>;
  using ResultAction = std::function<void(ShowAdsResult)>;

  std::string appKeyAndroid;  // the game's key with the ad network, from the build settings

  // A rewarded video; without one, an interstitial in its place when showRewardInstead
  // (the reward is then granted when it closes). `where` and `level` are not used.
  void ShowRewardedAds(Action onRewardedComplete, ResultAction showAdsResult, const std::string& where, int level,
                       bool showRewardInstead);
  void ShowInterstitialAd(Action onInterstitialClosed, ResultAction showAdsResult, const std::string& where, int level);

  [[nodiscard]] bool IsRewardedVideoAvailable() const;
  [[nodiscard]] bool IsInterstitialAdsAvailable() const;
  // A rewarded request is on its way or on screen (a video, or an interstitial in its
  // place) and will still answer.
  [[nodiscard]] bool IsRewardedRequestOpen() const { return _isRewardedRequestOpen; }

  // The network's events (delivered on the game thread, from Update).
  void OnRewardedOpenEvent();
  void OnRewardedCompleted(const std::string& placement);
  void OnRewardedClosed();
  void OnInterstitialOpenEvent();
  void OnInterstitialClosedEvent();
  void OnInterstitialLoadFailEvent(int code, const std::string& description);
  void OnInterstitialShowFailedEvent(int code, const std::string& description);
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(int code, const std::string& description);
  void BannerAdClickedEvent();
  void BannerAdScreenPresentedEvent();
  void BannerAdScreenDismissedEvent();
  void BannerAdLeftApplicationEvent();

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  [[nodiscard]] static AdMediation& Network();
  void SubscribeToNetwork();
  void ShowInterstitial(Action onClosed, ResultAction showAdsResult, bool insteadOfReward);
  Routine IELoadBanner();

  bool _isFinishVideo = false;
  bool _isShowingAds = false;
  Action _onRewardedComplete;
  Action _onInterstitialClosed;
  // The fallback interstitial of a rewarded request: its caller hears AdsNotAvailable if
  // the interstitial cannot be shown after all, and the cover comes down when it ends.
  ResultAction _onFallbackFailed;
  bool _isFallbackShowing = false;
  bool _isRewardedRequestOpen = false;
};

}  // namespace trilane

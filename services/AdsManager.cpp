/*
 * Turns each request for an ad into a network call and keeps the caller's action until a later
 * event settles it. A request stores its action and sets its flags before it calls the network;
 * the opened, completed and closed events, delivered while Update polls, then move the flags on
 * and run or drop the action. A rewarded request without a video can pass into the interstitial
 * path, where _isFallbackShowing tells the shared handlers that they also have a cover and an open
 * rewarded request to end. With ConstraintsProperty::isAdmin on, a request runs its action at once
 * and no ad is shown.
 */
#include "services/AdsManager.h"

#include <utility>

#include "core/ConstraintsProperty.h"
#include "core/Facilities.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/WeakRef.h"
#include "menus/OverlayPanel.h"
#include "platform/AdMediation.h"
#include "services/AnalyticHelper.h"
#include "services/LOG_AD.h"

namespace trilane {

namespace {
constexpr float kBannerRetrySeconds = 5;

void ShowCover(bool shown) {
  if (OverlayPanel::instance) OverlayPanel::instance->gameObject().SetActive(shown);
}

// Callers may leave the result action out; calling an empty std::function would throw.
void Report(const AdsManager::ResultAction& showAdsResult, ShowAdsResult result) {
  if (showAdsResult) showAdsResult(result);
}

// Runs a stored action once: it is cleared before it runs, so an answer that comes again
// (or an action that asks for another ad) can never run it a second time.
void RunOnce(AdsManager::Action& stored) {
  // Emptying the member after the call instead would wipe an action that the running one had just
  // stored by asking for another ad.
  AdsManager::Action action = std::exchange(stored, nullptr);
  if (action) action();
}

void LogNetworkEvent(LogLevel level, const std::string& event, int code = 0, const std::string& description = "") {
  std::string line = "[ADS] " + event;
  // Either value brings in both: code 0 with the text "no fill" gives " code: 0, description: no
  // fill", while an event with neither keeps its bare name.
  if (!description.empty() || code != 0) line += " code: " + std::to_string(code) + ", description: " + description;
  Log::Write(level, line);
}
}  // namespace

AdMediation& AdsManager::Network() { return *GetPlatform().ads; }

void AdsManager::Start() {
  AdMediation& network = Network();
  network.ValidateIntegration();
  network.Init(appKeyAndroid);
  // ShowInterstitial shows only what is already loaded, so the first load is asked for here, ahead
  // of any request.
  network.LoadInterstitial();
  SubscribeToNetwork();
}

void AdsManager::SubscribeToNetwork() {
  // Each callback looks the manager up through this weak reference, so an event that comes after
  // the manager is gone is dropped.
  WeakRef<AdsManager> self(this);
  auto to = [self](void (AdsManager::*handler)()) {
    return [self, handler] {
      if (AdsManager* ads = self.Get()) (ads->*handler)();
    };
  };
  auto toFailure = [self](void (AdsManager::*handler)(int, const std::string&)) {
    return [self, handler](int code, const std::string& description) {
      if (AdsManager* ads = self.Get()) (ads->*handler)(code, description);
    };
  };
  AdMediation::Events events;
  events.interstitialOpened = to(&AdsManager::OnInterstitialOpenEvent);
  events.interstitialClosed = to(&AdsManager::OnInterstitialClosedEvent);
  events.interstitialLoadFailed = toFailure(&AdsManager::OnInterstitialLoadFailEvent);
  events.interstitialShowFailed = toFailure(&AdsManager::OnInterstitialShowFailedEvent);
  events.rewardedOpened = to(&AdsManager::OnRewardedOpenEvent);
  events.rewardedClosed = to(&AdsManager::OnRewardedClosed);
  events.rewardedCompleted = [self](const std::string& placement) {
    if (AdsManager* ads = self.Get()) ads->OnRewardedCompleted(placement);
  };
  events.bannerLoaded = to(&AdsManager::BannerAdLoadedEvent);
  events.bannerLoadFailed = toFailure(&AdsManager::BannerAdLoadFailedEvent);
  events.bannerClicked = to(&AdsManager::BannerAdClickedEvent);
  events.bannerScreenPresented = to(&AdsManager::BannerAdScreenPresentedEvent);
  events.bannerScreenDismissed = to(&AdsManager::BannerAdScreenDismissedEvent);
  events.bannerLeftApplication = to(&AdsManager::BannerAdLeftApplicationEvent);
  Network().Subscribe(std::move(events));
}

void AdsManager::Update() { Network().Poll(world().time().unscaledDeltaTime); }

void AdsManager::OnApplicationPause(bool paused) { Network().OnApplicationPause(paused); }

bool AdsManager::IsRewardedVideoAvailable() const { return Network().IsRewardedVideoAvailable(); }
bool AdsManager::IsInterstitialAdsAvailable() const { return Network().IsInterstitialReady(); }

void AdsManager::ShowRewardedAds(Action onRewardedComplete, ResultAction showAdsResult, const std::string& /*where*/,
                                 int /*level*/, bool showRewardInstead) {
  // Every way out from here needs an end for the cover: the admin and no-ad branches lower it
  // themselves, a video leaves that to OnRewardedClosed, and a fallback leaves it to
  // ShowInterstitial and the interstitial's handlers.
  ShowCover(true);
  if (ConstraintsProperty::isAdmin) {
    if (onRewardedComplete) onRewardedComplete();
    ShowCover(false);
    return;
  }
  AnalyticHelper::LogEvent(LOG_AD::rad_request, 1);
  if (IsRewardedVideoAvailable()) {
    // A completion left from an earlier video must not pay for this one; OnRewardedCompleted sets
    // the flag again and OnRewardedClosed reads it.
    _isFinishVideo = false;
    _onRewardedComplete = std::move(onRewardedComplete);  // stored before the network can answer
    _isRewardedRequestOpen = true;
    Network().ShowRewardedVideo();
    // Success says that the show call was made, not that the video was watched. It is left out
    // when an opened event has already set _isShowingAds.
    if (!_isShowingAds) Report(showAdsResult, ShowAdsResult::Success);
    return;
  }
  if (showRewardInstead) {
    Log::Info("[ADS] Reward not available, show Interstitial instead");
    ShowInterstitial(std::move(onRewardedComplete), std::move(showAdsResult), true);
    return;
  }
  AnalyticHelper::LogEvent(LOG_AD::rad_not_availiable, 1);
  ShowCover(false);
  Report(showAdsResult, ShowAdsResult::AdsNotAvailable);
}

void AdsManager::ShowInterstitialAd(Action onInterstitialClosed, ResultAction showAdsResult, const std::string& /*where*/,
                                    int /*level*/) {
  ShowInterstitial(std::move(onInterstitialClosed), std::move(showAdsResult), false);
}

// Serves plain interstitials and those standing in for a rewarded video. With none ready, onClosed
// is dropped without running, the caller hears AdsNotAvailable and a new load starts for the next
// request. In admin mode onClosed runs and no result is reported.
void AdsManager::ShowInterstitial(Action onClosed, ResultAction showAdsResult, bool insteadOfReward) {
  if (ConstraintsProperty::isAdmin) {
    if (onClosed) onClosed();
    return;
  }
  AnalyticHelper::LogEvent(LOG_AD::iad_request, 1);
  if (!IsInterstitialAdsAvailable()) {
    if (insteadOfReward) ShowCover(false);
    Report(showAdsResult, ShowAdsResult::AdsNotAvailable);
    AnalyticHelper::LogEvent(LOG_AD::iad_not_availiable, 1);
    Network().LoadInterstitial();
    return;
  }
  _onInterstitialClosed = std::move(onClosed);  // an absent action replaces a stored one
  _isFallbackShowing = insteadOfReward;
  if (insteadOfReward) _isRewardedRequestOpen = true;
  // Copied, not moved, because the Success report below still needs it. A plain interstitial
  // stores null, which clears what an earlier fallback may have left.
  _onFallbackFailed = insteadOfReward ? showAdsResult : nullptr;
  Network().ShowInterstitial();
  if (!_isShowingAds) Report(showAdsResult, ShowAdsResult::Success);
}


void AdsManager::OnRewardedOpenEvent() {
  LogNetworkEvent(LogLevel::Info, "OnRewardedOpenEvent");
  _isShowingAds = true;
}

// Only notes that the reward is earned. OnRewardedClosed pays it, so the completed event has to
// come before the closed one.
void AdsManager::OnRewardedCompleted(const std::string& /*placement*/) {
  LogNetworkEvent(LogLevel::Info, "OnRewardedCompleted");
  _isFinishVideo = true;
}

void AdsManager::OnRewardedClosed() {
  LogNetworkEvent(LogLevel::Info, "OnRewardedClosed");
  _isShowingAds = false;
  // Both flags fall before the action runs: if it asks for another ad, the flags raised for that
  // one are not overwritten here.
  _isRewardedRequestOpen = false;
  // A video closed before its reward pays nothing; its action must not run for a later one.
  if (std::exchange(_isFinishVideo, false)) {
    RunOnce(_onRewardedComplete);
    AnalyticHelper::LogEvent(LOG_AD::rad_complete, 1);
  } else {
    _onRewardedComplete = nullptr;
  }
  ShowCover(false);
}

void AdsManager::OnInterstitialOpenEvent() {
  LogNetworkEvent(LogLevel::Info, "OnInterstitialOpenEvent");
  _isShowingAds = true;
}

void AdsManager::OnInterstitialClosedEvent() {
  LogNetworkEvent(LogLevel::Info, "OnInterstitialClosedEvent");
  _isShowingAds = false;
  Network().LoadInterstitial();
  // The fallback was shown, so its failure answer is void. It is cleared before the action runs,
  // since that action may store a new one.
  _onFallbackFailed = nullptr;
  RunOnce(_onInterstitialClosed);
  if (std::exchange(_isFallbackShowing, false)) {
    _isRewardedRequestOpen = false;
    ShowCover(false);
  }
}

// Nothing to undo here: no request is waiting on a load, and ShowInterstitial asks for another
// when it finds none ready.
void AdsManager::OnInterstitialLoadFailEvent(int code, const std::string& description) {
  LogNetworkEvent(LogLevel::Error, "OnInterstitialLoadFailEvent", code, description);
}

void AdsManager::OnInterstitialShowFailedEvent(int code, const std::string& description) {
  LogNetworkEvent(LogLevel::Info, "OnInterstitialShowFailedEvent", code, description);
  // An interstitial that could not be shown never runs its close action, which for a fallback is
  // the reward.
  _onInterstitialClosed = nullptr;
  if (!std::exchange(_isFallbackShowing, false)) return;
  _isRewardedRequestOpen = false;
  ShowCover(false);
  // The callback is taken out of its member and called last, with the flags and cover already
  // reset, so it can start a new request from a settled state.
  ResultAction failed = std::exchange(_onFallbackFailed, nullptr);
  Report(failed, ShowAdsResult::AdsNotAvailable);
}

void AdsManager::BannerAdLoadedEvent() { LogNetworkEvent(LogLevel::Info, "BannerAdLoadedEvent"); }
void AdsManager::BannerAdClickedEvent() { LogNetworkEvent(LogLevel::Info, "BannerAdClickedEvent"); }
void AdsManager::BannerAdScreenPresentedEvent() { LogNetworkEvent(LogLevel::Info, "BannerAdScreenPresentedEvent"); }
void AdsManager::BannerAdScreenDismissedEvent() { LogNetworkEvent(LogLevel::Info, "BannerAdScreenDismissedEvent"); }
void AdsManager::BannerAdLeftApplicationEvent() { LogNetworkEvent(LogLevel::Info, "BannerAdLeftApplicationEvent"); }

void AdsManager::BannerAdLoadFailedEvent(int code, const std::string& description) {
  StartCoroutine(IELoadBanner());
  LogNetworkEvent(LogLevel::Info, "BannerAdLoadFailedEvent", code, description);
}

// Waits, then asks again. A further failure returns through BannerAdLoadFailedEvent, which starts
// this routine anew, so tries go on until a banner loads.
Routine AdsManager::IELoadBanner() {
  co_await Seconds{kBannerRetrySeconds};
  Network().LoadBanner();
}

}  // namespace trilane

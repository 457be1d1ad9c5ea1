#pragma once
#include <deque>
#include <functional>
#include <string>

#include "engine/WeakRef.h"
#include "platform/AdMediation.h"

namespace trilane {

class AdCard;

// What the simulated network can fill: everything, interstitials only, or nothing.
enum class AdFill { Always, Interstitial, Never };

// The desktop's ad network: no outside service, but the same life as a real one. Loads
// complete a few frames after they are asked for; a show puts a visible AdCard on top of
// the game, and every event reaches the game on a later frame, one per frame, in the order
// the network sees them (opened, rewarded, closed). A rewarded video rewards only when
// its card is closed after the countdown.
class SimulatedAdNetwork : public AdMediation {
 public:
  static constexpr int kLoadFrames = 3;
  static constexpr int kNoFillCode = 509;

  explicit SimulatedAdNetwork(AdFill fill) : fill_(fill) {}

  void ValidateIntegration() override;
  void Init(const std::string& appKey) override;
  void Subscribe(Events events) override { events_ = std::move(events); }
  void LoadInterstitial() override;
  [[nodiscard]] bool IsInterstitialReady() const override { return interstitial_.ready; }
  void ShowInterstitial() override;
  [[nodiscard]] bool IsRewardedVideoAvailable() const override { return rewarded_.ready; }
  void ShowRewardedVideo() override;
  void LoadBanner() override;
  void OnApplicationPause(bool paused) override;
  void Poll(float deltaSeconds) override;

 private:
  // An ad being fetched: it is ready (or has failed) when its frames run out.
  struct Load {
    int framesLeft = -1;  // -1: no load running
    bool ready = false;
  };

  void StartLoad(Load& load);
  void AdvanceLoads();
  void Deliver(std::function<void()> event);
  void OpenCard(bool rewarded);
  void OnCardClosed(bool rewarded, bool watched);
  [[nodiscard]] bool Fills(bool rewarded) const;

  AdFill fill_;
  Events events_;
  Load interstitial_;
  Load rewarded_;
  std::deque<std::function<void()>> pending_;
  WeakRef<AdCard> card_;
  bool paused_ = false;
};

}  // namespace trilane

/*
 * Plays an ad network through frame counters and a queue of events. Requests start a load or open
 * a card, and what they have to report goes into the queue through Deliver. Poll drives it all: it
 * moves the loads on, then runs at most one queued event. Without regular calls to it, no load
 * finishes and no event arrives.
 */
#include "backends/simulated/SimulatedAdNetwork.h"

#include "backends/simulated/AdCard.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace trilane {

namespace {
constexpr char kPlacement[] = "DefaultRewardedVideo";
}  // namespace

void SimulatedAdNetwork::ValidateIntegration() { Log::Info("Simulated ad network: integration valid"); }

void SimulatedAdNetwork::Init(const std::string& appKey) {
  Log::Info("Simulated ad network: started for app key " + appKey);
  StartLoad(rewarded_);
}

bool SimulatedAdNetwork::Fills(bool rewarded) const {
  return rewarded ? fill_ == AdFill::Always : fill_ != AdFill::Never;
}

void SimulatedAdNetwork::StartLoad(Load& load) {
  // A load that is running or ready is left alone, so asking again does not restart its count.
  if (load.ready || load.framesLeft >= 0) return;
  load.framesLeft = kLoadFrames;
}

void SimulatedAdNetwork::LoadInterstitial() { StartLoad(interstitial_); }

void SimulatedAdNetwork::AdvanceLoads() {
  for (Load* load : {&interstitial_, &rewarded_}) {
    // From 3, successive polls leave 2, 1, 0 and -1, so the load ends on the fourth and is back at
    // the idle value.
    if (load->framesLeft < 0 || --load->framesLeft >= 0) continue;
    const bool rewarded = load == &rewarded_;
    load->ready = Fills(rewarded);
    // A rewarded video that is not filled raises no event; it just stays unavailable.
    if (!load->ready && !rewarded)
      Deliver([this] {
        if (events_.interstitialLoadFailed) events_.interstitialLoadFailed(kNoFillCode, "No fill");
      });
  }
}

void SimulatedAdNetwork::Deliver(std::function<void()> event) { pending_.push_back(std::move(event)); }

void SimulatedAdNetwork::ShowInterstitial() {
  if (!interstitial_.ready || card_) {
    Deliver([this] {
      if (events_.interstitialShowFailed) events_.interstitialShowFailed(kNoFillCode, "No interstitial to show");
    });
    return;
  }
  // An interstitial is used up by showing and must be asked for again, whereas OnCardClosed
  // reloads the rewarded video itself.
  interstitial_.ready = false;
  OpenCard(false);
}

void SimulatedAdNetwork::ShowRewardedVideo() {
  if (!rewarded_.ready || card_) {
    Log::Warning("Simulated ad network: no rewarded video to show");
    return;
  }
  rewarded_.ready = false;
  OpenCard(true);
}

void SimulatedAdNetwork::OpenCard(bool rewarded) {
  World* world = World::Current();
  if (!world) {
    Log::Error("Simulated ad network: no game to show an advertisement in");
    return;
  }
  const auto kind = rewarded ? AdCard::Kind::RewardedVideo : AdCard::Kind::Interstitial;
  // The callback holds `this`, so the network must outlive the card.
  card_ = AdCard::Open(*world, kind, [this, rewarded](bool watched) { OnCardClosed(rewarded, watched); });
  // A card opened while the app is paused must start out standing still.
  card_->paused = paused_;
  Deliver([this, rewarded] {
    auto& opened = rewarded ? events_.rewardedOpened : events_.interstitialOpened;
    if (opened) opened();
  });
}

void SimulatedAdNetwork::OnCardClosed(bool rewarded, bool watched) {
  if (!rewarded) {
    Deliver([this] {
      if (events_.interstitialClosed) events_.interstitialClosed();
    });
    return;
  }
  // Queued before the closed event, so the game learns of the reward first.
  if (watched)
    Deliver([this] {
      if (events_.rewardedCompleted) events_.rewardedCompleted(kPlacement);
    });
  Deliver([this] {
    if (events_.rewardedClosed) events_.rewardedClosed();
  });
  StartLoad(rewarded_);
}

void SimulatedAdNetwork::LoadBanner() {
  Deliver([this] {
    if (fill_ == AdFill::Never) {
      if (events_.bannerLoadFailed) events_.bannerLoadFailed(kNoFillCode, "No fill");
    } else if (events_.bannerLoaded) {
      events_.bannerLoaded();
    }
  });
}

void SimulatedAdNetwork::OnApplicationPause(bool paused) {
  paused_ = paused;
  if (AdCard* card = card_.Get()) card->paused = paused;
}

void SimulatedAdNetwork::Poll(float /*deltaSeconds*/) {
  AdvanceLoads();
  if (pending_.empty()) return;
  // Taken off the queue before it runs, because a handler may ask for another ad; events queued
  // that way wait for a later Poll.
  std::function<void()> event = std::move(pending_.front());
  pending_.pop_front();
  event();
}

}  // namespace trilane

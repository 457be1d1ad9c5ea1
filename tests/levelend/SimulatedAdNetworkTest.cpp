/*
 * Drives a simulated ad network frame by frame and checks what it can show, which events it sends
 * and on which frame, and how its card looks. Starting a network subscribes to its events and
 * begins the loads; stepping frames then advances the world and polls the network. Each event is
 * stored with the number of the frame it arrived in, so a test can check order and timing
 * together. The ad on show is found as an object in the world, and a test closes it there as a
 * player would.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/simulated/AdCard.h"
#include "backends/simulated/SimulatedAdNetwork.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"

namespace trilane {
namespace {

constexpr float kFrame = 1.0f / 60;

// The network in a World, recording its events frame by frame.
class SimulatedAdNetworkTest : public ::testing::Test {
 protected:
  // Can be called again within a test: the new network replaces the old one, while the world, the
  // frame count and the recorded events carry on. The events are subscribed before the first load
  // is asked for.
  void Start(AdFill fill) {
    network = std::make_unique<SimulatedAdNetwork>(fill);
    AdMediation::Events events;
    events.rewardedOpened = [this] { Record("rewarded opened"); };
    events.rewardedCompleted = [this](const std::string&) { Record("rewarded"); };
    events.rewardedClosed = [this] { Record("rewarded closed"); };
    events.interstitialOpened = [this] { Record("interstitial opened"); };
    events.interstitialClosed = [this] { Record("interstitial closed"); };
    events.interstitialLoadFailed = [this](int code, const std::string&) { Record("load failed " + std::to_string(code)); };
    network->Subscribe(events);
    network->Init("5c1e9a07");
    network->LoadInterstitial();
  }
  void Record(const std::string& event) { seen.push_back(std::to_string(frame) + " " + event); }
  // The count goes up first, so an event sent during the step or the poll carries the number of
  // the frame in progress, and the first frame is 1. The poll comes after the world's step and so
  // sees what that step changed.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      world.Step(kFrame);
      network->Poll(kFrame);
    }
  }
  // Null when no card is up, which is how a test sees that an ad has gone.
  [[nodiscard]] AdCard* Card() const {
    GameObject* card = world.Find("AdCard");
    return card ? card->GetComponent<AdCard>() : nullptr;
  }

  // Declared ahead of the network, so it is destroyed after it.
  World world;
  std::unique_ptr<SimulatedAdNetwork> network;
  std::vector<std::string> seen;
  int frame = 0;
};

TEST_F(SimulatedAdNetworkTest, WhatEachFillSettingCanShowOnceLoaded) {
  struct Case {
    AdFill fill;
    bool rewarded;
    bool interstitial;
  };
  for (const Case& c : {Case{AdFill::Always, true, true}, Case{AdFill::Interstitial, false, true},
                        Case{AdFill::Never, false, false}}) {
    Start(c.fill);
    EXPECT_FALSE(network->IsRewardedVideoAvailable() || network->IsInterstitialReady()) << "loads take frames";
    Frames(SimulatedAdNetwork::kLoadFrames + 1);
    EXPECT_EQ(network->IsRewardedVideoAvailable(), c.rewarded);
    EXPECT_EQ(network->IsInterstitialReady(), c.interstitial);
  }
  // The last case is the one without fill, so its failure is the last event. It must come on the
  // very last frame stepped, kLoadFrames + 1 after the load was asked for.
  EXPECT_EQ(seen.back(), std::to_string(frame) + " load failed 509") << "no fill is reported as a load failure";
}

TEST_F(SimulatedAdNetworkTest, AVideoWatchedToTheEndSendsOpenedRewardedClosedOnLaterFrames) {
  Start(AdFill::Always);
  Frames(5);
  network->ShowRewardedVideo();
  ASSERT_NE(Card(), nullptr) << "the card is up at once";
  EXPECT_FALSE(network->IsRewardedVideoAvailable());
  const int shownAt = frame;
  // The two frames on top of the video's length make sure the countdown has run out, even if the
  // summed frame times fall slightly short.
  Frames(static_cast<int>(AdCard::kVideoSeconds * 60) + 2);
  EXPECT_EQ(Card()->textCountdown->text, "Reward earned! Close to collect");
  const int closedAt = frame;
  Card()->Close();
  Frames(3);
  EXPECT_EQ(Card(), nullptr);
  // Shown after frame 5, the video reports its opening on frame 6. The reward and the close come
  // one and two frames after the card is closed, never together.
  EXPECT_EQ(seen, (std::vector<std::string>{std::to_string(shownAt + 1) + " rewarded opened",
                                            std::to_string(closedAt + 1) + " rewarded",
                                            std::to_string(closedAt + 2) + " rewarded closed"}));
  // One frame has already passed since the close event, so this makes kLoadFrames + 1 in all.
  Frames(SimulatedAdNetwork::kLoadFrames);
  EXPECT_TRUE(network->IsRewardedVideoAvailable()) << "the next video loads after a close";
}

TEST_F(SimulatedAdNetworkTest, AVideoClosedDuringTheCountdownDoesNotReward) {
  Start(AdFill::Always);
  Frames(5);
  network->ShowRewardedVideo();
  Frames(60);
  EXPECT_EQ(Card()->textCountdown->text, "Reward in 4");
  Card()->Close();
  Frames(3);
  // Exactly two events leave no room for a reward between them, and the indexing below needs both.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0].find("rewarded opened"), std::string::npos);
  EXPECT_NE(seen[1].find("rewarded closed"), std::string::npos);
}

TEST_F(SimulatedAdNetworkTest, TheVideoStandsStillWhileTheAppIsPaused) {
  Start(AdFill::Always);
  Frames(5);
  network->ShowRewardedVideo();
  network->OnApplicationPause(true);
  // 400 frames are over six seconds, yet the countdown has not moved. After the pause, 30 frames
  // are half a second and still read 5; 31 more make 61, just past one second, and read 4.
  Frames(400);
  EXPECT_EQ(Card()->textCountdown->text, "Reward in 5");
  network->OnApplicationPause(false);
  Frames(30);
  EXPECT_EQ(Card()->textCountdown->text, "Reward in 5");
  Frames(31);
  EXPECT_EQ(Card()->textCountdown->text, "Reward in 4");
}

TEST_F(SimulatedAdNetworkTest, AnInterstitialClosesAtOnceAndCannotBeShownTwice) {
  Start(AdFill::Interstitial);
  Frames(5);
  network->ShowInterstitial();
  EXPECT_EQ(Card()->textCountdown->text, "");
  // The second call comes while the first card is still up and must add no events: one opening and
  // one close are all that is recorded.
  network->ShowInterstitial();
  Card()->Close();
  Frames(3);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0].find("interstitial opened"), std::string::npos);
  EXPECT_NE(seen[1].find("interstitial closed"), std::string::npos);
  EXPECT_FALSE(network->IsInterstitialReady()) << "the next one loads only when asked";
}

// The card as the player sees it, kept as build/levelend-ad-card.png for looking at: it
// covers the whole screen, its poster is lit and its close button sits top right.
TEST_F(SimulatedAdNetworkTest, TheCardCoversTheScreenWithItsPosterAndCloseButton) {
  constexpr int kWidth = 540, kHeight = 960;
  // The world's screen is set to the size of the render target before the card is made, so pixels
  // can be worked out from the layout.
  world.screen().width = kWidth;
  world.screen().height = kHeight;
  Start(AdFill::Always);
  Frames(5);
  network->ShowRewardedVideo();
  // A second and a half in, the video's card is still up.
  Frames(90);
  auto target = OffscreenTarget::Create(kWidth, kHeight);
  ASSERT_TRUE(target) << target.error();
  Renderer(target.value()->renderer()).Render(world);
  ASSERT_TRUE(target.value()->SavePng(TRILANE_BIN_DIR "/../levelend-ad-card.png"));
  const Color corner = target.value()->PixelAt(4, kHeight - 4);
  EXPECT_LT(corner.r + corner.g + corner.b, 0.4f) << "the dark backdrop reaches the edges";
  const Color poster = target.value()->PixelAt(kWidth / 2, kHeight / 2);
  EXPECT_GT(poster.r + poster.g + poster.b, 0.6f) << "the poster is drawn in the middle";
  // Canvas positions on 1080 by 1920 are scaled to pixels, whose rows count from the top: x is 487
  // - 25 = 462 and y is 960 * 120 / 1920 = 60. Multiplying first matters, as 975 / 1080 alone
  // would be 0 in whole numbers.
  const Color close = target.value()->PixelAt(kWidth * 975 / 1080 - 25, kHeight * (1920 - 1800) / 1920);
  EXPECT_GT(close.r, 0.6f) << "the red close button, top right";
}

}  // namespace
}  // namespace trilane

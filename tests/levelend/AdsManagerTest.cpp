/*
 * Exercises the AdsManager against a fake ad network whose events the tests fire by hand. A
 * request carries an action to run as the reward and a callback that hears the outcome; the
 * fixture counts the first and lists the second in order. Tests set what the network has ready,
 * ask for an ad, then send opened, completed, closed or failed events and check the payments, the
 * answers, the cover panel and the loads asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/fakes/FakeAdMediation.h"
#include "core/ConstraintsProperty.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "menus/OverlayPanel.h"
#include "platform/Platform.h"
#include "scenes/AdsManagerObject.h"
#include "services/AdsManager.h"

namespace trilane {
namespace {

// A scene with its cover panel and the long-lived AdsManager on a fake network.
class AdsManagerTest : public ::testing::Test {
 protected:
  // The network is a member declared before the platform that points to it, and the platform is in
  // place before the world is made.
  AdsManagerTest() : platform_(MakePlatform(network)) {
    world.Build([&] { world.CreateObject("OverlayPanel")->AddComponent<OverlayPanel>(); });
    BuildAdsManager(world);
    // One frame passes before a test body begins; the poll count in the first test includes it.
    world.Step(kFrame);
  }

  static Platform MakePlatform(FakeAdMediation& network) {
    Platform p;
    p.ads = &network;
    return p;
  }

  [[nodiscard]] bool CoverShown() const { return OverlayPanel::instance->gameObject().activeSelf(); }
  AdsManager& Ads() { return *AdsManager::instance(); }

  // Asks for a rewarded video, recording what the caller hears.
  void AskReward(bool showRewardInstead = true) {
    // The answers are appended rather than overwritten, so a test can see a second answer to the
    // same request and the order they came in.
    Ads().ShowRewardedAds([this] { ++rewards; }, [this](ShowAdsResult r) { results.push_back(r); }, "", 0,
                          showRewardInstead);
  }

  static constexpr float kFrame = 1.0f / 60;
  FakeAdMediation network;
  ScopedPlatform platform_;
  ScopedLogCapture log;
  World world;
  int rewards = 0;
  std::vector<ShowAdsResult> results;
};

TEST_F(AdsManagerTest, StartsTheNetworkWithTheBuildKeyAndKeepsAnInterstitialLoading) {
  // Checks the form of the key, eight lowercase hexadecimal digits, and not its value.
  EXPECT_EQ(network.appKey.size(), 8u);
  EXPECT_EQ(network.appKey.find_first_not_of("0123456789abcdef"), std::string::npos) << network.appKey;
  EXPECT_EQ(network.interstitialLoads, 1);
  world.Step(kFrame);
  EXPECT_GE(network.polls, 2) << "the network is polled every frame";
}

TEST_F(AdsManagerTest, AWatchedVideoPaysOnceWhenItClosesAndTakesTheCoverDown) {
  network.rewardedAvailable = true;
  AskReward();
  // Success is answered as soon as the show is under way; it says nothing yet about the reward.
  EXPECT_EQ(results, std::vector{ShowAdsResult::Success});
  EXPECT_TRUE(CoverShown());
  const auto& events = network.events();
  events.rewardedOpened();
  events.rewardedCompleted("DefaultRewardedVideo");
  EXPECT_EQ(rewards, 0) << "the reward waits for the close";
  events.rewardedClosed();
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(CoverShown());
  // The action was used up by the first close, so a repeated pair of events finds nothing left to
  // run.
  events.rewardedCompleted("DefaultRewardedVideo");
  events.rewardedClosed();
  EXPECT_EQ(rewards, 1) << "an answer that comes again pays nothing";
  EXPECT_TRUE(log->Contains("[ADS] OnRewardedClosed"));
}

TEST_F(AdsManagerTest, AnEarlyCloseForfeitsTheRewardAndItsActionForLaterVideos) {
  network.rewardedAvailable = true;
  AskReward();
  const auto& events = network.events();
  // Opened and closed with no completed event between them is how a video left early looks to the
  // manager.
  events.rewardedOpened();
  events.rewardedClosed();
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(CoverShown()) << "the request has ended";

  int laterRewards = 0;
  // A request may come without an outcome callback. Its own action must replace the forfeited one
  // and not be added to it.
  Ads().ShowRewardedAds([&] { ++laterRewards; }, nullptr, "", 0, true);
  events.rewardedOpened();
  events.rewardedCompleted("DefaultRewardedVideo");
  events.rewardedClosed();
  EXPECT_EQ(rewards, 0) << "the early-closed request's action never runs";
  EXPECT_EQ(laterRewards, 1);
}

// What a rewarded request comes to when no video is ready.
struct NoVideoCase {
  const char* name;
  bool interstitialReady;
  bool showRewardInstead;
  ShowAdsResult answer;
  // The cover stays up after the request just when an interstitial is being shown in the video's
  // place.
  bool coverAfterRequest;
  int interstitialShows;
};

class AdsManagerNoVideo : public AdsManagerTest, public ::testing::WithParamInterface<NoVideoCase> {};

TEST_P(AdsManagerNoVideo, FallsBackOrAnswersNotAvailable) {
  const NoVideoCase& c = GetParam();
  network.interstitialReady = c.interstitialReady;
  // One load was already asked for at the start, so the checks below compare with this count and
  // not with zero.
  const int loadsBefore = network.interstitialLoads;
  AskReward(c.showRewardInstead);
  EXPECT_EQ(results, std::vector{c.answer});
  EXPECT_EQ(CoverShown(), c.coverAfterRequest);
  EXPECT_EQ(network.interstitialShows, c.interstitialShows);
  // The line is logged when a fallback was asked for, even if no interstitial turns out to be
  // ready, as in NoFillAtAll.
  EXPECT_EQ(log->Contains("[ADS] Reward not available, show Interstitial instead"), c.showRewardInstead);
  if (c.showRewardInstead && !c.interstitialReady) {
    EXPECT_EQ(network.interstitialLoads, loadsBefore + 1) << "none ready: another load is asked for";
  }
  // Without a show there are no open and close events to send, so these cases end here.
  if (c.interstitialShows == 0) {
    EXPECT_EQ(rewards, 0);
    return;
  }
  network.events().interstitialOpened();
  network.events().interstitialClosed();
  EXPECT_EQ(rewards, 1) << "the interstitial in the video's place pays when it closes";
  EXPECT_FALSE(CoverShown());
  EXPECT_EQ(network.interstitialLoads, loadsBefore + 1) << "the next interstitial is loaded";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsManagerNoVideo,
    ::testing::Values(NoVideoCase{"InterstitialInstead", true, true, ShowAdsResult::Success, true, 1},
                      NoVideoCase{"NoFillAtAll", false, true, ShowAdsResult::AdsNotAvailable, false, 0},
                      NoVideoCase{"NoFallbackAsked", true, false, ShowAdsResult::AdsNotAvailable, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, AFallbackInterstitialThatFailsToShowAnswersNotAvailable) {
  network.interstitialReady = true;
  AskReward();
  network.events().interstitialShowFailed(520, "gone");
  // One request gets two answers here: Success when the interstitial was put up, then
  // AdsNotAvailable when the network reported that it could not be shown.
  EXPECT_EQ(results, (std::vector{ShowAdsResult::Success, ShowAdsResult::AdsNotAvailable}));
  EXPECT_FALSE(CoverShown());
  network.events().interstitialClosed();
  EXPECT_EQ(rewards, 0) << "a failed show pays nothing, even if a close follows";
  EXPECT_TRUE(log->Contains("[ADS] OnInterstitialShowFailedEvent code: 520, description: gone"));
}

TEST_F(AdsManagerTest, TheResultScreensInterstitialRunsItsActionOnceAndReportsNothing) {
  Ads().ShowInterstitialAd(nullptr, nullptr, "", 0);
  EXPECT_EQ(network.interstitialShows, 0);
  // One load from the start and one from this request make two.
  EXPECT_EQ(network.interstitialLoads, 2) << "none ready: another load is asked for";

  network.interstitialReady = true;
  int closes = 0;
  Ads().ShowInterstitialAd([&] { ++closes; }, [this](ShowAdsResult r) { results.push_back(r); }, "", 0);
  EXPECT_FALSE(CoverShown()) << "only a rewarded request puts the cover up";
  network.events().interstitialOpened();
  network.events().interstitialClosed();
  // The repeated close must not run the action again, as it was used up by the first.
  network.events().interstitialClosed();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(results, std::vector{ShowAdsResult::Success});
}

TEST_F(AdsManagerTest, AVideoAnsweredBeforeTheShowReturnsStillPaysOnce) {
  network.rewardedAvailable = true;
  // The fake now sends its events from inside the show call, before ShowRewardedAds has returned
  // to the test.
  network.answersDuringShow = true;
  AskReward();
  EXPECT_EQ(rewards, 1) << "the action was stored before the network was asked";
  // Counts just the refusals, as the point is that a video that already paid is not reported as
  // unavailable.
  EXPECT_EQ(std::count(results.begin(), results.end(), ShowAdsResult::AdsNotAvailable), 0);
  EXPECT_FALSE(CoverShown());
  network.events().rewardedClosed();
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, TheDeveloperSwitchGrantsAtOnceWithoutTheNetwork) {
  ConstraintsProperty::isAdmin = true;
  network.rewardedAvailable = true;
  AskReward();
  int closes = 0;
  Ads().ShowInterstitialAd([&] { ++closes; }, nullptr, "", 0);
  // The switch is static and would carry over into later tests, so it is put back before the
  // results are checked.
  ConstraintsProperty::isAdmin = false;
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(closes, 1);
  // Both counts are at least zero, so a sum of zero means neither kind of ad was shown.
  EXPECT_EQ(network.rewardedShows + network.interstitialShows, 0);
  EXPECT_FALSE(CoverShown());
}

TEST_F(AdsManagerTest, AFailedBannerIsAskedForAgainEveryFiveSeconds) {
  network.events().bannerLoadFailed(509, "No fill");
  // 290 frames are 4.83 s, just short of the five seconds; the 20 that follow reach 5.17 s. The
  // ten frames of slack on either side keep float rounding from deciding the test.
  for (int frame = 0; frame < 290; ++frame) world.Step(kFrame);
  EXPECT_EQ(network.bannerLoads, 0);
  for (int frame = 0; frame < 20; ++frame) world.Step(kFrame);
  EXPECT_EQ(network.bannerLoads, 1);
}

TEST_F(AdsManagerTest, ForwardsTheAppsPauseState) {
  world.SendApplicationPause(true);
  EXPECT_TRUE(network.paused);
  world.SendApplicationPause(false);
  EXPECT_FALSE(network.paused);
}

}  // namespace
}  // namespace trilane

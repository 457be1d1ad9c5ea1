/*
 * Boots the game inside the test's own process and watches it frame by frame. A test first decides
 * what the launch will find, by serving or withholding the tutorial files and by setting the
 * first-launch mark in the preferences, then starts the game and steps it until a scene is active.
 * The recorded frames show how the loading bar moved, while the static instances, the preferences
 * and the log show the rest. Tests with several cases give each case a World of its own, but the
 * preferences and the log are shared between the cases, so what one case leaves there matters to
 * the next.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "content/CoreData.h"
#include "content/FileDownloadManager.h"
#include "content/GlobalData.h"
#include "content/SongGameManager.h"
#include "core/ConstraintsProperty.h"
#include "core/StringUtility.h"
#include "platform/PreferenceStore.h"
#include "gameplay/MusicGameController.h"
#include "gameplay/PlayerControll.h"
#include "menus/NotifyPanel.h"
#include "engine/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScenes.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "services/NotificationManager.h"
#include "services/RemoteConfig.h"
#include "services/ServicesInitialize.h"
#include "services/SoundController.h"
#include "tests/boot/BootFixture.h"

namespace trilane {
namespace {

using ::testing::Contains;

class LoadingScene : public BootFixture {
 protected:
  // Every long-lived service, as its instance (or the one found in the scenes) answers.
  std::vector<const Component*> Services() const {
    // Two calls can be compared as whole vectors, because the order is fixed and the entries are
    // addresses. A service that was lost or made anew at another address shows up as a difference.
    return {CoreData::instance(),           SongGameManager::instance,    FileDownloadManager::instance,
            MusicGameController::instance(), SoundController::instance,    AdsManager::instance(),
            RemoteConfig::instance(),        AnalyticHelper::instance(),   ServicesInitialize::instance(),
            world.FindObjectOfType<NotificationManager>(), GlobalData::instance};
  }
};

TEST_F(LoadingScene, AFirstLaunchRunsTheBarToRHoldsItWhileTheTutorialIsCopiedThenFillsItAndPlaysTheTutorial) {
  constexpr int kCopyPolls = 60;  // each copy takes a second
  PackageTutorial(Chart(20), kCopyPolls);
  // A value unlike the tutorial song's theme, which is 1. If the boot took the ground theme from
  // the song, the last check of this test would find 1 in place of 4.
  ConstraintsProperty::themeNumber = 4;
  StartTheGame();
  const std::vector<Frame> frames = RunUntilScene(kSceneGamePlaySlash);
  ASSERT_EQ(world.scenes().activeSceneName(), kSceneGamePlaySlash);

  // r is where the bar stands when the load starts; it was reached during the copies.
  const auto firstLoad = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.loadStarted; });
  // These two asserts also guard the iterator arithmetic below, which needs a frame before the
  // load. Two copies of 60 frames one after the other make 120, and 5 are allowed as slack, so the
  // load must start after frame 115. Copies made side by side, or a load that waited for just one
  // of them, would start it near frame 60.
  ASSERT_NE(firstLoad, frames.end());
  ASSERT_GT(firstLoad - frames.begin(), 2 * kCopyPolls - 5) << "the level load waited for both copies";
  const float r = (firstLoad - 1)->fill;
  EXPECT_GE(r, 0.2f);
  EXPECT_LE(r, 0.7f);
  // The first 40 frames are left for the bar to climb to r. From there until the load starts it
  // must not move, although both copies are still going on.
  for (auto f = frames.begin() + 40; f != firstLoad; ++f) EXPECT_FLOAT_EQ(f->fill, r) << "copying, frame " << f - frames.begin();
  float previous = 0;
  for (const Frame& f : frames) {
    // Once another scene is active the fill is noted as -1, which would look like a step back.
    if (f.fill < 0) continue;
    EXPECT_GE(f.fill, previous) << "the bar never moves back";
    previous = f.fill;
  }
  // After the loop, previous holds the last fill seen in the loading scene.
  EXPECT_GT(previous, r) << "the bar moved on with the level's load";

  for (const char* file : {"tutorial.json", "tutorial.mp3"})
    EXPECT_TRUE(std::filesystem::exists(ConstraintsProperty::PathSong() + file)) << file;
  // The catalogue given at the start holds a song with theme 2, so these values show that the boot
  // made the tutorial's song itself and did not take the first entry of the list.
  const auto& song = ConstraintsProperty::CurrentSong;
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(song->name, "Believer");
  EXPECT_EQ(song->path, "tutorial.mp3");
  EXPECT_EQ(song->pathMp3, ConstraintsProperty::PathSong() + "tutorial.mp3");
  EXPECT_EQ(song->currency, 0);
  EXPECT_EQ(song->theme, 1);
  EXPECT_FALSE(song->isLocalSong);
  EXPECT_TRUE(ConstraintsProperty::isSlashGame);
  EXPECT_EQ(ConstraintsProperty::CurrentNote->size(), 20u);
  EXPECT_EQ(ConstraintsProperty::themeNumber, 4) << "the boot leaves the ground theme alone";
}

TEST_F(LoadingScene, ALaterLaunchOpensTheHomeSceneWithoutCopyingTheTutorial) {
  PackageTutorial();
  // Set before the start, since the mark is what makes this launch a later one.
  prefs.SetInt(StringUtility::PlayerPerfabsKeyFirstTime, 1);
  StartTheGame();
  const std::vector<Frame> frames = RunUntilScene(kSceneHome);
  ASSERT_EQ(world.scenes().activeSceneName(), kSceneHome);
  for (const char* file : {"tutorial.json", "tutorial.mp3"})
    EXPECT_FALSE(std::filesystem::exists(ConstraintsProperty::PathSong() + file)) << file;
  // The files' absence alone would not reveal a download that was begun and then dropped, so the
  // requested addresses are checked as well.
  for (const std::string& url : loader.requestedUrls()) EXPECT_EQ(url.find("tutorial"), std::string::npos) << url;
  EXPECT_NE(world.Find("HomePanel"), nullptr);
}

TEST_F(LoadingScene, EveryServiceIsMadeOnceInTheLoadingSceneAndOutlivesEveryLoad) {
  PackageTutorial();
  prefs.SetInt(StringUtility::PlayerPerfabsKeyFirstTime, 1);
  StartTheGame();
  // One frame is enough for the services to exist, and the loading scene is still the active one
  // when the addresses are noted.
  driver.Run(1);
  const std::vector<const Component*> services = Services();
  // Without this, a service missing both now and after a load would compare equal and pass.
  for (const Component* service : services) ASSERT_NE(service, nullptr);
  RunUntilScene(kSceneHome);
  // The catalogue has one song. A manager that built its list again on a later load and appended
  // to it would show 2 in the loop below.
  ASSERT_EQ(SongGameManager::instance->songOfficeSong.size(), 1u) << "the catalogue was built at boot";

  for (const char* scene : {kSceneGamePlayArcher, kSceneHome, kSceneGamePlaySlash}) {
    // The mode has to agree with the level about to load: false for the archer scene, true for the
    // other two. The conversion to std::string makes this compare the text and not the pointers.
    ConstraintsProperty::isSlashGame = scene != std::string(kSceneGamePlayArcher);
    world.scenes().LoadSceneAsync(scene);
    RunUntilScene(scene);
    ASSERT_EQ(world.scenes().activeSceneName(), scene);
    EXPECT_EQ(Services(), services) << scene;
    EXPECT_EQ(SongGameManager::instance->songOfficeSong.size(), 1u) << scene;
  }
}

// The shop's items, the sword materials and the level's two effect lists must have equal lengths,
// or an effect could be bought that has no entry in one of the others. The first launch is used
// because it leads straight into a level, where PlayerControll exists.
TEST_F(LoadingScene, TheEffectsShopTheSwordMaterialsAndTheLevelsEffectsHaveAnEntryForEveryEffect) {
  PackageTutorial();
  StartTheGame();
  RunUntilScene(kSceneGamePlaySlash);
  ASSERT_NE(PlayerControll::instance, nullptr);
  const GlobalData& data = *GlobalData::instance;
  const auto& items = data.shopEffectObjectAble.shopEffectData.shopEffectItems;
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].typeItem, "Open") << "everyone owns effect 0 from the start";
  EXPECT_EQ(data.materialsEff.size(), items.size());
  EXPECT_EQ(PlayerControll::instance->effect.size(), items.size());
  EXPECT_EQ(PlayerControll::instance->effSlash.size(), items.size());
  for (const auto& item : items) EXPECT_THAT((std::vector<std::string>{"Open", "Video", "Currency"}), Contains(item.typeItem));
  EXPECT_EQ(data.colorFogs.size(), 6u) << "one fog colour per ground theme";
}

// A tutorial the boot cannot play is told to the player, and the home screen opens; the
// next launch tries the tutorial again.
TEST_F(LoadingScene, ATutorialThatCannotBePlayedIsToldAndTheHomeSceneOpens) {
  // The cases break the tutorial at different points: no chart to copy, a chart cut off in the
  // middle of its JSON, a chart one note short of the 6 needed, and a good chart whose audio is
  // absent. The logged text tells which check stopped it, since the player sees the same notice in
  // all four.
  const struct {
    const char* what;
    bool chartServed;
    std::string chart;
    bool audioServed;
    const char* logged;
  } cases[] = {
      {"chart missing from the package", false, "", true, "ERRORRR"},
      {"chart unreadable", true, "{\"noteDatas\":[{\"timeAppear\":", true, "The tutorial cannot start (the tutorial chart cannot be read"},
      {"five notes", true, Chart(5), true, "the tutorial chart holds 5 notes, fewer than the 6 the tutorial needs"},
      {"audio missing from the package", true, Chart(20), false, "the tutorial song tutorial.mp3 is not in the song folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World fresh;  // a launch of its own
    HeadlessDriver run(fresh, kFrame);
    // An earlier case may have copied tutorial.mp3 into this folder. Left there, it would let the
    // last case find the audio it is meant to miss.
    std::filesystem::remove_all(ConstraintsProperty::PathSong());
    const std::string packaged = app.packagedDataUrl();
    if (c.chartServed)
      loader.Serve(packaged + "tutorial.json", c.chart);
    else
      loader.ServeError(packaged + "tutorial.json", "HTTP/1.1 404 Not Found", 404);
    if (c.audioServed)
      loader.Serve(packaged + "tutorial.mp3", "ID3");
    else
      loader.ServeError(packaged + "tutorial.mp3", "HTTP/1.1 404 Not Found", 404);
    StartGame(fresh, "");
    bool noticeShown = false;
    // The notice is looked for after each frame and remembered, so it counts even if it is gone
    // when the home scene opens. The limit of 600 frames is ten seconds of play.
    for (int i = 0; i < 600 && fresh.scenes().activeSceneName() != kSceneHome; ++i) {
      run.Run(1);
      noticeShown = noticeShown || (NotifyPanel::instance && NotifyPanel::instance->gameObject().activeSelf() &&
                                    NotifyPanel::instance->textContent->text == LoadingSceneGame::kTutorialMissingNotice);
    }
    EXPECT_EQ(fresh.scenes().activeSceneName(), kSceneHome);
    EXPECT_TRUE(noticeShown);
    EXPECT_TRUE(log->ContainsSubstring(c.logged)) << c.logged;
    // The preferences are shared by the cases, so an unset mark is also what keeps the next case a
    // first launch.
    EXPECT_EQ(prefs.GetInt(StringUtility::PlayerPerfabsKeyFirstTime, 0), 0);
    // Cleared so that a message from this case cannot satisfy the next one.
    log->Clear();
  }
}

TEST_F(LoadingScene, AStoreKeptAsideAsUnreadableIsToldOnceOnTheLoadingScreen) {
  const struct {
    int valuesKept;
    const char* notice;
  } cases[] = {
      {0, LoadingSceneGame::kProgressUnreadNotice},
      {12, LoadingSceneGame::kProgressPartlyReadNotice},
  };
  PackageTutorial();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice);
    prefs.SetInt(StringUtility::PlayerPerfabsKeyFirstTime, 1);
    // The key's presence calls for the notice and its value chooses the wording: 0 values kept
    // gives the unread notice, 12 the partly read one. The boot removes the key, so it is set
    // again for each case.
    prefs.SetInt(PreferenceStore::kKeptAsideKey, c.valuesKept);
    World fresh;  // a launch of its own
    HeadlessDriver run(fresh, kFrame);
    StartGame(fresh, "");
    run.Run(2);
    ASSERT_NE(NotifyPanel::instance, nullptr);
    EXPECT_TRUE(NotifyPanel::instance->gameObject().activeSelf());
    EXPECT_EQ(NotifyPanel::instance->textContent->text, c.notice);
    EXPECT_EQ(fresh.scenes().activeSceneName(), kSceneLoading) << "told before the first screen is left";
    EXPECT_FALSE(prefs.HasKey(PreferenceStore::kKeptAsideKey)) << "told once";
    NotifyPanel::instance->Close();  // read: the boot goes on
    for (int i = 0; i < 600 && fresh.scenes().activeSceneName() != kSceneHome; ++i) run.Run(1);
    EXPECT_EQ(fresh.scenes().activeSceneName(), kSceneHome);
  }
}

// In these cases the target is the larger of the display's rate and 60: 90 stays 90, while 50 and
// 0 are raised to 60. The rate is set before the start, and a single step is enough for the target
// to be in place.
TEST_F(LoadingScene, TheFrameRateFollowsOnlyDisplaysFasterThan60Hz) {
  const struct {
    int refresh;
    int target;
  } cases[] = {{90, 90}, {60, 60}, {50, 60}, {0, 60}};
  for (const auto& c : cases) {
    World launch;
    launch.screen().refreshRate = c.refresh;
    StartGame(launch, "");
    launch.Step(kFrame);
    EXPECT_EQ(launch.screen().targetFrameRate, c.target) << c.refresh << " Hz";
  }
}

}  // namespace
}  // namespace trilane

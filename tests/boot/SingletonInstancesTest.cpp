/*
 * Plays a first launch, the home screen and an Archer level inside one headless World, destroys
 * that World and checks that the singleton statics are null again. A table pairs each class name
 * with a getter for its current pointer, and Set() reduces the table to the names that are
 * non-null at that moment. The test takes such a snapshot while each scene is active and merges
 * them, so that at the end it can demand both that nothing is left set and that each entry had
 * been set at some point.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backends/null/NullAudioDevice.h"
#include "content/CoreData.h"
#include "core/ConstraintsProperty.h"
#include "content/FileDownloadManager.h"
#include "content/GlobalData.h"
#include "content/LoadingPanel.h"
#include "content/NoteLocalController.h"
#include "content/SongGameManager.h"
#include "economy/CurrencyNewEff.h"
#include "economy/ShopCurrencyPanel.h"
#include "economy/ShopEffectPanel.h"
#include "economy/TopBarController.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "gameplay/GameController.h"
#include "gameplay/MainCameraController.h"
#include "gameplay/MusicGameController.h"
#include "gameplay/PlayerControll.h"
#include "gameplay/PoolingArrow.h"
#include "gameplay/PoolingEffectArrow.h"
#include "gameplay/PoolingEffectDeadController.h"
#include "gameplay/PoolingGround.h"
#include "gameplay/PoolingMonters.h"
#include "gameplay/StarController.h"
#include "gameplay/UIController.h"
#include "menus/ChoseTypePanel.h"
#include "menus/CofirmPanel.h"
#include "menus/FileSelectorV2Script.h"
#include "menus/HomePanel.h"
#include "menus/NativeFolder.h"
#include "menus/NotifyPanel.h"
#include "menus/OverlayPanel.h"
#include "scenes/GameScenes.h"
#include "services/AdsManager.h"
#include "services/AnalyticHelper.h"
#include "services/AudioCalibrationPanel.h"
#include "services/RemoteConfig.h"
#include "services/ServicesInitialize.h"
#include "services/SettingPanel.h"
#include "services/SoundController.h"
#include "tests/fakes/FakeAdMediation.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/TestPlatform.h"

namespace trilane {
namespace {

// Every `instance` static of the game, read without creating one (a lazily found
// singleton's accessor would make one in whatever World is current).
struct Instance {
  const char* name;
  std::function<const void*()> get;
};

// For classes whose `instance` can be read as a plain static. The lambda reads it anew at each
// call, so one table serves the checks before and after the World's end.
template <typename T>
Instance Static(const char* name) {
  return {name, [] { return static_cast<const void*>(T::instance); }};
}
// For classes with an accessor function. It is called only once HasInstance() has said yes;
// otherwise the check after the World's end could itself create what it looks for. Null stands for
// "not set", as it does in Static().
template <typename T>
Instance Registered(const char* name) {
  return {name, [] { return T::HasInstance() ? static_cast<const void*>(T::instance()) : nullptr; }};
}

// Built on the first call and then shared. A singleton is covered by the test only if it has a row
// here. CofirmPanel has a row of its own because its `instance` is a function, yet is read without
// a HasInstance() check.
const std::vector<Instance>& Instances() {
  static const std::vector<Instance> all = {
      Static<GlobalData>("GlobalData"),
      Static<LoadingPanel>("LoadingPanel"),
      Static<FileDownloadManager>("FileDownloadManager"),
      Static<SongGameManager>("SongGameManager"),
      Registered<CoreData>("CoreData"),
      Static<PoolingMonters>("PoolingMonters"),
      Static<PoolingEffectDeadController>("PoolingEffectDeadController"),
      Static<PlayerControll>("PlayerControll"),
      Static<UIController>("UIController"),
      Static<PoolingArrow>("PoolingArrow"),
      Static<GameController>("GameController"),
      Static<MainCameraController>("MainCameraController"),
      Static<StarController>("StarController"),
      Static<PoolingEffectArrow>("PoolingEffectArrow"),
      Static<PoolingGround>("PoolingGround"),
      Static<NotifyPanel>("NotifyPanel"),
      {"CofirmPanel", [] { return static_cast<const void*>(CofirmPanel::instance()); }},
      Static<NativeFolder>("NativeFolder"),
      Static<ChoseTypePanel>("ChoseTypePanel"),
      Static<HomePanel>("HomePanel"),
      Static<OverlayPanel>("OverlayPanel"),
      Static<FileSelectorV2Script>("FileSelectorV2Script"),
      Static<CurrencyNewEff>("CurrencyNewEff"),
      Static<ShopEffectPanel>("ShopEffectPanel"),
      Static<TopBarController>("TopBarController"),
      Static<ShopCurrencyPanel>("ShopCurrencyPanel"),
      Registered<ServicesInitialize>("ServicesInitialize"),
      Static<AudioCalibrationPanel>("AudioCalibrationPanel"),
      Static<SoundController>("SoundController"),
      Registered<RemoteConfig>("RemoteConfig"),
      Static<SettingPanel>("SettingPanel"),
      Registered<AnalyticHelper>("AnalyticHelper"),
      Registered<AdsManager>("AdsManager"),
  };
  return all;
}

// Returns names rather than pointers, so a failed comparison prints which singletons are
// concerned.
std::set<std::string> Set() {
  std::set<std::string> set;
  for (const Instance& instance : Instances())
    if (instance.get()) set.insert(instance.name);
  return set;
}

class SingletonInstances : public CoreFixture {
 protected:
  // The tutorial's chart and audio are served under the packaged data URL, ready before the test
  // starts the game. The chart has seven notes, at times 2 to 8.
  SingletonInstances() {
    FakeHttpLoader::Response chart;
    chart.body = R"({"noteDatas":[{"timeAppear":2},{"timeAppear":3},{"timeAppear":4},{"timeAppear":5},)"
                 R"({"timeAppear":6},{"timeAppear":7},{"timeAppear":8}]})";
    loader.Set(app.packagedDataUrl() + "tutorial.json", chart);
    FakeHttpLoader::Response song;
    song.body = "ID3 tutorial audio";
    loader.Set(app.packagedDataUrl() + "tutorial.mp3", song);
  }
  // The mode flag is a static that outlives the test. Restoring it here also covers a test that an
  // ASSERT ended early.
  ~SingletonInstances() override { ConstraintsProperty::isSlashGame = true;
  }
  // The scene's name can change before its objects have settled, so the driver runs a little
  // further before the caller takes a snapshot. A failed ASSERT leaves only this helper, not the
  // test that called it.
  static void RunUntilScene(World& world, HeadlessDriver& driver, const char* scene) {
    ASSERT_TRUE(driver.RunUntil([&] { return world.scenes().activeSceneName() == scene; }, 900)) << scene;
    driver.Run(2);
  }

  // `audio` and `ads` stand before `outputs_` because it is built from them: members are destroyed
  // in reverse order, so both outlive it.
  NullAudioDevice audio;
  FakeAdMediation ads;
  ScopedPlatform outputs_{TestPlatform::With(GetPlatform(), audio, ads)};
  ScopedLogCapture log;
};

// Statics named `instance` outlive every World; a scene object that leaves one behind would
// dangle into the next game. After the first launch's tutorial level and the home screen
// and an Archer level (every scene the game has), the World's end leaves none set.
TEST_F(SingletonInstances, EveryInstanceIsClearedWhenTheWorldIsDestroyed) {
  std::set<std::string> seen;
  {
    // The inner block ends the World before the final checks; the driver, declared after it, goes
    // first.
    World world;
    HeadlessDriver driver{world, 1.0f / 60};
    StartGame(world, R"({"songs":[{"path":"a.mp3","name":"A","theme":2}]})");
    RunUntilScene(world, driver, kSceneGamePlaySlash);
    seen = Set();
    ASSERT_TRUE(seen.contains("GameController")) << "the tutorial level was built";
    world.scenes().LoadSceneAsync(kSceneHome);
    RunUntilScene(world, driver, kSceneHome);
    ASSERT_TRUE(Set().contains("HomePanel")) << "the home screen was built";
    // merge() adds only the names not yet in `seen`, so the set grows into the union over all
    // three scenes.
    seen.merge(Set());
    // The mode is switched before the scene is requested, so whatever reads the flag during the
    // load finds Archer mode.
    ConstraintsProperty::isSlashGame = false;
    world.scenes().LoadSceneAsync(kSceneGamePlayArcher);
    RunUntilScene(world, driver, kSceneGamePlayArcher);
    seen.merge(Set());
  }
  EXPECT_EQ(Set(), std::set<std::string>{});
  // Guards the check above: an entry that was never set would be null at the end in any case and
  // prove nothing.
  std::set<std::string> neverSet;
  for (const Instance& instance : Instances())
    if (!seen.contains(instance.name)) neverSet.insert(instance.name);
  EXPECT_EQ(neverSet, std::set<std::string>{}) << "every instance in the table is one the game sets";
}

}  // namespace
}  // namespace trilane

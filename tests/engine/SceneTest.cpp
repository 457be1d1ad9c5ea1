/*
 * Tests loading scenes by name: progress over several frames, the swap itself, what survives it,
 * and which requests are refused. The fixture registers two scenes as builder functions, each
 * creating one object that writes its hooks to a shared journal. A load request only queues the
 * work and the following steps carry it out, so the tests step the world before they look for
 * objects. Refused requests are different: they come back already done and failed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/World.h"
#include "tests/engine/Recorder.h"

namespace trilane {
namespace {

using ::testing::ElementsAre;

struct SceneFixture : ::testing::Test {
  // Declared before the world so that it is destroyed after it; the recorders in the world hold a
  // pointer to it.
  std::vector<std::string> journal;
  World world;

  void SetUp() override {
    // The builder is only stored here. It runs when a load reaches the swap, which is why it may
    // use the fixture's journal by then.
    world.scenes().Register("Home", [this](World& w) {
      w.CreateObject("home")->AddComponent<testing::Recorder>(&journal, "home");
    });
    world.scenes().Register("Level", [this](World& w) {
      w.CreateObject("level")->AddComponent<testing::Recorder>(&journal, "level");
    });
  }
};

TEST_F(SceneFixture, LoadReportsProgressFrameByFrameThenSwapsTheScene) {
  world.scenes().LoadScene("Home");
  // LoadScene doesn't build the scene within the call; this step does.
  world.Step(0.005f);
  ASSERT_NE(world.Find("home"), nullptr);
  GameObject* keeper = world.CreateObject("keeper");
  world.DontDestroyOnLoad(*keeper);
  // Not marked itself, this object survives only through its parent.
  world.CreateObject("child", keeper);
  journal.clear();

  // Four frames per load make each step worth a quarter of the progress.
  world.scenes().framesPerLoad = 4;
  auto load = world.scenes().LoadSceneAsync("Level");
  std::vector<float> progress;
  while (!load->isDone()) {
    journal.clear();  // keeps the last frame's hooks only
    world.Step(0.005f);
    progress.push_back(load->progress());
  }
  EXPECT_THAT(progress, ElementsAre(0.25f, 0.5f, 0.75f, 1.0f));
  EXPECT_EQ(world.scenes().activeSceneName(), "Level");
  EXPECT_EQ(world.Find("home"), nullptr);
  EXPECT_NE(world.Find("keeper"), nullptr);
  EXPECT_NE(world.Find("child"), nullptr) << "a survivor keeps its subtree";
  // In the frame of the swap the old scene went before the new one woke, and the new one
  // started and updated in that same frame.
  EXPECT_THAT(journal, ElementsAre("home:OnDisable", "home:OnDestroy", "level:Awake", "level:OnEnable",
                                   "level:Start", "level:Update", "level:LateUpdate"));
}

TEST_F(SceneFixture, LoadingEndsTheRoutinesOfTheOldScene) {
  struct Waiter : Component {
    bool resumed = false;
    Routine Wait() {
      // One second is much longer than the single short frame that follows the start, so the
      // routine can't have ended by itself.
      co_await Seconds{1};
      resumed = true;
    }
  };
  world.scenes().LoadScene("Home");
  world.Step(0.01f);
  auto* waiter = world.CreateObject("waiter")->AddComponent<Waiter>();
  Coroutine handle = waiter->StartCoroutine(waiter->Wait());
  world.scenes().LoadScene("Level");
  world.Step(0.01f);
  EXPECT_FALSE(world.routines().IsRunning(handle));
}

TEST_F(SceneFixture, AnUnknownSceneFailsAtOnceAndLeavesTheWorldAlone) {
  ScopedLogCapture log;
  world.scenes().LoadScene("Home");
  world.Step(0.01f);
  auto load = world.scenes().LoadSceneAsync("Nowhere");
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(load->failed());
  EXPECT_TRUE(log->Contains("Scene 'Nowhere' couldn't be loaded because it is not registered"));
  // A further step shows that the failed request left nothing behind to run later.
  world.Step(0.01f);
  EXPECT_EQ(world.scenes().activeSceneName(), "Home");
  EXPECT_NE(world.Find("home"), nullptr);
}

TEST_F(SceneFixture, ASecondLoadWhileOneRunsIsRefusedAndLogged) {
  ScopedLogCapture log;
  // With two frames per load, Home is only half way when Level is asked for.
  world.scenes().framesPerLoad = 2;
  std::vector<std::string> done;
  auto home = world.scenes().LoadSceneAsync("Home");
  // The callback writes down the active scene's name, which shows that the swap is complete by the
  // time it is called.
  home->OnCompleted([&] { done.push_back("home " + world.scenes().activeSceneName()); });
  world.Step(0.01f);
  auto level = world.scenes().LoadSceneAsync("Level");  // a second tap while Home loads
  EXPECT_TRUE(level->isDone());
  EXPECT_TRUE(level->failed());
  EXPECT_TRUE(log->Contains("Scene 'Level' is not loaded: the scene 'Home' is still loading"));
  // Runs well past the end of the load, so a queued second load or a repeated callback would show
  // up.
  for (int i = 0; i < 4; ++i) world.Step(0.01f);
  EXPECT_THAT(done, ElementsAre("home Home"));
  EXPECT_EQ(world.scenes().activeSceneName(), "Home");
  EXPECT_EQ(world.Find("level"), nullptr);
  EXPECT_FALSE(world.scenes().isLoading());

  // Once it is done, the next load goes through.
  world.scenes().LoadSceneAsync("Level")->OnCompleted([&] { done.push_back("level " + world.scenes().activeSceneName()); });
  // Two frames finish the load; the third would reveal a callback that fires twice.
  for (int i = 0; i < 3; ++i) world.Step(0.01f);
  EXPECT_THAT(done, ElementsAre("home Home", "level Level"));
}

TEST_F(SceneFixture, OnlyRootObjectsCanSurvive) {
  ScopedLogCapture log;
  GameObject* parent = world.CreateObject("parent");
  GameObject* child = world.CreateObject("child", parent);
  // The request is refused with a log entry, so the child goes away with its parent when the scene
  // changes.
  world.DontDestroyOnLoad(*child);
  EXPECT_TRUE(log->ContainsSubstring("only works for root objects"));
  world.scenes().LoadScene("Home");
  world.Step(0.01f);
  EXPECT_EQ(world.Find("child"), nullptr);
}

}  // namespace
}  // namespace trilane

/*
 * Tests two ways of reaching a component through its type. Both register an instance when it
 * wakes. The plain Singleton logs and returns null when there is none, and destroys the object of
 * a later duplicate, while SingletonMono creates an instance on demand. The registration is shared
 * by the whole process, so each test depends on it being cleared when the holder or its world goes
 * away.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/SingletonMono.h"
#include "engine/World.h"

namespace trilane {
namespace {

class CoreService : public Singleton<CoreService> {
 public:
  int initialised = 0;

 protected:
  void Awake() override {
    // The base has to run first: it decides which object is registered, and the check below reads
    // that decision.
    Singleton::Awake();
    // A duplicate still gets its Awake call, so this keeps it from setting itself up before it is
    // destroyed.
    if (IsInstance()) ++initialised;
  }
};

class MusicPlayer : public SingletonMono<MusicPlayer> {};

TEST(Singleton, FirstRegistersLaterOnesDestroyTheirObject) {
  World world;
  auto* first = world.CreateObject("first")->AddComponent<CoreService>();
  auto* second = world.CreateObject("second")->AddComponent<CoreService>();
  EXPECT_EQ(CoreService::instance(), first);
  // Read before the step, while the duplicate still exists; the step then removes its object.
  EXPECT_EQ(second->initialised, 0);
  world.Step(0.01f);
  EXPECT_EQ(world.Find("second"), nullptr);
  EXPECT_NE(world.Find("first"), nullptr);

  world.Destroy(first->gameObject());
  world.Step(0.01f);
  ScopedLogCapture log;
  EXPECT_EQ(CoreService::instance(), nullptr);
  EXPECT_TRUE(log->Contains("Do you add component CoreService into gameobject?"));

  auto* third = world.CreateObject("third")->AddComponent<CoreService>();
  EXPECT_EQ(CoreService::instance(), third) << "a new one registers once the former holder is gone";
}

TEST(Singleton, TheKeepAliveSettingSurvivesSceneLoads) {
  World world;
  // The new scene is empty, so a service found after the load must be the one that was there
  // before.
  world.scenes().Register("Next", [](World&) {});
  world.Build([&] { world.CreateObject("service")->AddComponent<CoreService>()->isDontDestroyOnLoad = true; });
  world.scenes().LoadScene("Next");
  world.Step(0.01f);
  EXPECT_NE(world.Find("service"), nullptr);
  EXPECT_TRUE(CoreService::HasInstance());
}

// Each block destroys its world at the end, so the next one begins without a registered instance.
TEST(SingletonMono, ReturnsTheRegisteredThenAFoundThenANewInstance) {
  {
    World world;
    auto* inScene = world.CreateObject("music")->AddComponent<MusicPlayer>();
    EXPECT_EQ(MusicPlayer::instance(), inScene);
  }
  {
    World world;
    GameObject* hidden = world.CreateObject("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<MusicPlayer>();  // not awake, so not registered
    auto* found = world.CreateObject("found")->AddComponent<MusicPlayer>();
    world.Step(0.01f);
    EXPECT_EQ(MusicPlayer::instance(), found);
  }
  {
    World world;
    MusicPlayer* created = MusicPlayer::instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject().name, "[@MusicPlayer]");
    // The second call returns the object made by the first and doesn't create another.
    EXPECT_EQ(MusicPlayer::instance(), created);
  }
}

}  // namespace
}  // namespace trilane

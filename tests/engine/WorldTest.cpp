/*
 * Drives a World by hand, one Step(seconds) per frame, and checks what it did from journals its
 * components write into, from clock values and from lookups. A fixed step lasts 0.02 s and
 * leftover time carries over to later frames, so tests pass 0.01 or 0.005 for a frame without
 * FixedUpdate and 0.02 for a frame with one. Awake and OnEnable come as soon as a component is
 * active, Start waits for the next Step, and Destroy takes effect at the end of a Step. Many tests
 * clear the journal between phases, so each expectation lists only the calls since the last clear.
 */
#include "engine/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Waits.h"
#include "tests/fakes/FakeHttpLoader.h"
#include "platform/Platform.h"
#include "tests/engine/Recorder.h"

namespace trilane {
namespace {

using ::testing::ElementsAre;
using testing::Recorder;

// Notes its phases of the frame: fixed step, update, a routine resuming each frame, late update.
class PhaseProbe : public Component {
 public:
  // The journal is borrowed, so it must live at least as long as the probe.
  explicit PhaseProbe(std::vector<std::string>* journal) : journal_(journal) {}

 protected:
  void Start() override { StartCoroutine(EveryFrame()); }
  void FixedUpdate() override { journal_->push_back("fixed"); }
  void Update() override { journal_->push_back("update"); }
  void LateUpdate() override { journal_->push_back("late"); }

 private:
  // Waits before it writes, so starting the routine leaves no entry of its own and each later
  // resume adds exactly one.
  Routine EveryFrame() {
    for (;;) {
      co_await NextFrame{};
      journal_->push_back("routine");
    }
  }
  std::vector<std::string>* journal_;
};

// The first Step gets Start and the routine's launch out of the way. Only the second frame is
// compared: 0.04 s holds two fixed steps of 0.02 s, and both run before the single update.
TEST(WorldFrame, FixedStepsComeBeforeUpdateAndRoutinesAfter) {
  std::vector<std::string> journal;  // outlives the world, which writes to it when it goes
  World world;
  world.CreateObject("probe")->AddComponent<PhaseProbe>(&journal);
  world.Step(0.02f);
  journal.clear();
  world.Step(0.04f);  // two fixed steps in this frame
  EXPECT_THAT(journal, ElementsAre("fixed", "fixed", "update", "routine", "late"));
}

TEST(WorldFrame, FixedStepCountFollowsScaledTime) {
  struct Case {
    float frame;
    int frames;
    float timeScale;
    int expectedSteps;
  };
  const Case cases[] = {
      {0.02f, 10, 1, 10}, {1.0f / 60, 6, 1, 5}, {0.05f, 2, 1, 5}, {0.02f, 10, 0, 0}, {0.02f, 10, 0.5f, 5},
      {2.0f, 1, 1, 16},  // a hitch counts as at most a third of a second
  };
  for (const Case& c : cases) {
    std::vector<std::string> journal;
    World world;
    // The scale has to be set before the first Step, since it decides how much time each frame
    // adds.
    world.time().timeScale = c.timeScale;
    world.CreateObject("o")->AddComponent<Recorder>(&journal, "r");
    for (int i = 0; i < c.frames; ++i) world.Step(c.frame);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:FixedUpdate"), c.expectedSteps)
        << "frame " << c.frame << " x" << c.frames << " at scale " << c.timeScale;
  }
}

// Four frames of 0.1 s at half speed: game time runs to 0.2 s and real time to 0.4 s, while the
// frame delta is 0.05 s scaled and 0.1 s unscaled. Inside FixedUpdate, deltaTime reads as the
// fixed step of 0.02 s, and after the Step it is the frame's delta again.
TEST(WorldFrame, ClockFacts) {
  World world;
  world.time().timeScale = 0.5f;
  float deltaInFixed = 0;
  struct Probe : Component {
    float* seen;
    explicit Probe(float* s) : seen(s) {}
    void FixedUpdate() override { *seen = world().time().deltaTime; }
  };
  world.CreateObject("o")->AddComponent<Probe>(&deltaInFixed);
  for (int i = 0; i < 4; ++i) world.Step(0.1f);
  EXPECT_EQ(world.time().frameCount, 4);
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.1f);
  EXPECT_NEAR(world.time().time, 0.2, 1e-6);
  EXPECT_NEAR(world.time().realtimeSinceStartup, 0.4, 1e-6);
  EXPECT_FLOAT_EQ(deltaInFixed, 0.02f);
}

// The canned response takes two polls: the first shows progress 0.5, the second finishes. Seeing
// 0.5 and then 1.0 proves one poll per frame, ahead of Update. With two polls per frame the first
// Update would already find the request done.
TEST(WorldFrame, PollsTheInstalledLoaderOncePerFrameBeforeUpdates) {
  FakeHttpLoader loader;
  FakeHttpLoader::Response response;
  response.body = "{}";
  response.progressSteps = {0.5f};
  loader.Set("http://songs/a.json", response);
  Platform platform;
  platform.loader = &loader;
  ScopedPlatform scoped(platform);
  World world;
  auto request = loader.Get("http://songs/a.json");
  std::vector<float> seenInUpdate;
  struct Probe : Component {
    HttpRequest* request;
    std::vector<float>* seen;
    Probe(HttpRequest* r, std::vector<float>* s) : request(r), seen(s) {}
    // A finished request is written as 1.0, so progress and completion can be compared in one
    // list.
    void Update() override { seen->push_back(request->isDone() ? 1.0f : request->progress()); }
  };
  world.CreateObject("o")->AddComponent<Probe>(request.get(), &seenInUpdate);
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_THAT(seenInUpdate, ElementsAre(0.5f, 1.0f));
}

// Walks one object through its life, checking each phase separately. Start comes in the first Step
// and not at creation, and hiding and showing the object again gives OnDisable and OnEnable
// without a second Awake.
TEST(WorldLifecycle, HooksOfAnObjectFromCreationToDestroy) {
  std::vector<std::string> journal;  // outlives the world, which writes to it when it goes
  World world;
  GameObject* o = world.CreateObject("o");
  o->AddComponent<Recorder>(&journal, "a");
  EXPECT_THAT(journal, ElementsAre("a:Awake", "a:OnEnable"));
  journal.clear();

  world.Step(0.01f);  // no fixed step yet
  EXPECT_THAT(journal, ElementsAre("a:Start", "a:Update", "a:LateUpdate"));
  journal.clear();

  o->SetActive(false);
  // This frame and the one before add up to 0.02 s, enough for a fixed step, but the hidden object
  // gets neither that nor an update.
  world.Step(0.01f);
  o->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("a:OnDisable", "a:OnEnable"));
  journal.clear();

  world.Destroy(*o);
  EXPECT_EQ(world.Find("o"), o) << "destroy waits for the end of the frame";
  world.Step(0.01f);
  EXPECT_THAT(journal, ElementsAre("a:OnDisable", "a:OnDestroy")) << "no updates after Destroy";
  EXPECT_EQ(world.Find("o"), nullptr);
  EXPECT_TRUE(world.objects().empty());
}

// Adding a component under a hidden parent calls nothing, not even Awake, although the child's own
// flag is on. Showing the parent delivers Awake and OnEnable straight away, before any Step, and
// Start still waits for the following frame.
TEST(WorldLifecycle, InactiveObjectsWakeWhenFirstShown) {
  std::vector<std::string> journal;  // outlives the world, which writes to it when it goes
  World world;
  GameObject* parent = world.CreateObject("parent");
  GameObject* child = world.CreateObject("child", parent);
  parent->SetActive(false);
  child->AddComponent<Recorder>(&journal, "c");
  world.Step(0.02f);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());

  parent->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("c:Awake", "c:OnEnable"));
  world.Step(0.02f);
  EXPECT_THAT(journal, ElementsAre("c:Awake", "c:OnEnable", "c:Start", "c:FixedUpdate", "c:Update", "c:LateUpdate"));
}

// A hidden object's components wait without being asked every frame; once shown (here by
// an earlier component's LateUpdate, after the frame's passes), each starts before any
// component's step of the next frame, as a newly made one does.
TEST(WorldLifecycle, ComponentsShownLateInAFrameStartBeforeTheNextFramesSteps) {
  // Shows the hidden object from inside LateUpdate, after its own entry is written. The pointer is
  // cleared afterwards so that this happens in one frame only.
  struct Shower : Recorder {
    using Recorder::Recorder;
    GameObject* hidden = nullptr;
    void LateUpdate() override {
      Recorder::LateUpdate();
      if (hidden) hidden->SetActive(true);
      hidden = nullptr;
    }
  };
  std::vector<std::string> journal;  // outlives the world, which writes to it when it goes
  World world;
  auto* shower = world.CreateObject("shower")->AddComponent<Shower>(&journal, "a");
  GameObject* later = world.CreateObject("later");
  later->SetActive(false);
  later->AddComponent<Recorder>(&journal, "b");
  for (int frame = 0; frame < 3; ++frame) world.Step(0.02f);  // b waits hidden for frames
  shower->hidden = later;
  journal.clear();
  // b wakes during a's LateUpdate but gets no LateUpdate of its own in this frame.
  world.Step(0.02f);
  EXPECT_THAT(journal, ElementsAre("a:FixedUpdate", "a:Update", "a:LateUpdate", "b:Awake", "b:OnEnable"));
  journal.clear();
  world.Step(0.02f);
  // b:Start stands ahead of a:FixedUpdate: a waiting Start is delivered before the frame's first
  // fixed step, not just before b's own turn.
  EXPECT_THAT(journal, ElementsAre("b:Start", "a:FixedUpdate", "b:FixedUpdate", "a:Update", "b:Update", "a:LateUpdate",
                                   "b:LateUpdate"));
}

// Disabling the component before the first Step also holds back its Start, which comes in the
// first frame after it is enabled again. That frame has no FixedUpdate, because the 0.02 s frame
// used up its time and 0.01 s is too short for another step.
TEST(WorldLifecycle, DisabledComponentGetsNoUpdatesButKeepsItsPlace) {
  std::vector<std::string> journal;  // outlives the world, which writes to it when it goes
  World world;
  auto* r = world.CreateObject("o")->AddComponent<Recorder>(&journal, "r");
  r->SetEnabled(false);
  world.Step(0.02f);
  EXPECT_THAT(journal, ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable"));
  journal.clear();
  r->SetEnabled(true);
  world.Step(0.01f);
  EXPECT_THAT(journal, ElementsAre("r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"));
}

// Inside Build, Awake is put off until the callback returns, so fields set after AddComponent are
// visible to it. The -1 shows that Awake has not run yet, and the 7 that it ran with the field
// already set.
TEST(WorldLifecycle, BuildWakesObjectsAfterTheirFieldsAreSet) {
  struct Reader : Component {
    int value = 0;
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  World world;
  Reader* reader = nullptr;
  world.Build([&] {
    reader = world.CreateObject("o")->AddComponent<Reader>();
    reader->value = 7;
    EXPECT_EQ(reader->seenInAwake, -1);
  });
  EXPECT_EQ(reader->seenInAwake, 7);
}

// A component added in mid-frame gets Awake and OnEnable at once but joins neither Start nor
// LateUpdate of that frame. Two frames of 0.005 s stay below a fixed step, which keeps FixedUpdate
// out of the lists.
TEST(WorldLifecycle, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
  std::vector<std::string> journal;
  struct Spawner : Component {
    std::vector<std::string>* journal;
    explicit Spawner(std::vector<std::string>* j) : journal(j) {}
    void Update() override {
      // frameCount is already 1 during the first Step's Update, so the object is made once, in
      // that frame.
      if (world().time().frameCount == 1) world().CreateObject("late")->AddComponent<Recorder>(journal, "n");
    }
  };
  World world;
  world.CreateObject("spawner")->AddComponent<Spawner>(&journal);
  world.Step(0.005f);
  EXPECT_THAT(journal, ElementsAre("n:Awake", "n:OnEnable"));
  world.Step(0.005f);
  EXPECT_THAT(journal, ElementsAre("n:Awake", "n:OnEnable", "n:Start", "n:Update", "n:LateUpdate"));
}

// The child goes with its parent, and the surviving grandparent must not keep a pointer to the
// removed one. Destroy comes before the first Step, so the child never gets Start or an update.
TEST(WorldLifecycle, DestroyingAParentTakesTheSubtreeAndDetachesIt) {
  std::vector<std::string> journal;  // outlives the world, which writes to it when it goes
  World world;
  GameObject* keep = world.CreateObject("keep");
  GameObject* parent = world.CreateObject("parent", keep);
  world.CreateObject("child", parent)->AddComponent<Recorder>(&journal, "c");
  world.Destroy(*parent);
  world.Step(0.01f);
  EXPECT_THAT(journal, ElementsAre("c:Awake", "c:OnEnable", "c:OnDisable", "c:OnDestroy"));
  EXPECT_TRUE(keep->children().empty());
  EXPECT_EQ(world.objects().size(), 1u);
}

// Only the component is removed, with the same closing hooks as a whole object gets; the object
// can still be found afterwards.
TEST(WorldLifecycle, DestroyingOneComponentKeepsTheObject) {
  std::vector<std::string> journal;  // outlives the world, which writes to it when it goes
  World world;
  GameObject* o = world.CreateObject("o");
  auto* r = o->AddComponent<Recorder>(&journal, "r");
  world.Destroy(*r);
  world.Step(0.01f);
  EXPECT_THAT(journal, ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable", "r:OnDestroy"));
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(world.Find("o"), o);
}

// No Step runs here, so the closing hooks come from the world's destructor alone and Start is
// absent.
TEST(WorldLifecycle, DestroyingTheWorldDestroysEverything) {
  std::vector<std::string> journal;
  {
    World world;
    world.CreateObject("o")->AddComponent<Recorder>(&journal, "r");
  }
  EXPECT_THAT(journal, ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable", "r:OnDestroy"));
}

// OnDestroy makes a new object while the world is being torn down. The teardown has to go on to
// objects added meanwhile, or late:OnDisable and late:OnDestroy would be missing from the journal.
TEST(WorldLifecycle, ObjectsMadeWhileTheWorldGoesAreDestroyedToo) {
  std::vector<std::string> journal;
  struct MakesOneOnTheWayOut : Component {
    std::vector<std::string>* journal;
    explicit MakesOneOnTheWayOut(std::vector<std::string>* j) : journal(j) {}
    void OnDestroy() override { world().CreateObject("late")->AddComponent<testing::Recorder>(journal, "late"); }
  };
  {
    World world;
    world.CreateObject("o")->AddComponent<MakesOneOnTheWayOut>(&journal);
  }
  EXPECT_THAT(journal, ElementsAre("late:Awake", "late:OnEnable", "late:OnDisable", "late:OnDestroy"));
}

// When the inner world goes, the outer one becomes current again, so worlds nest as scopes do.
TEST(WorldCurrent, IsTheLatestLivingWorld) {
  World outer;
  EXPECT_EQ(World::Current(), &outer);
  {
    World inner;
    EXPECT_EQ(World::Current(), &inner);
  }
  EXPECT_EQ(World::Current(), &outer);
}

// The tree is root with children a and c, and b under a. Hiding a also hides b, so default lookups
// reach only the marker on c. Passing true includes hidden objects, and b's marker then comes
// before c's because the search goes down a branch before it moves to the next child.
TEST(WorldQueries, FindAndComponentsInChildren) {
  struct Marker : Component {};
  World world;
  GameObject* root = world.CreateObject("root");
  GameObject* a = world.CreateObject("a", root);
  GameObject* b = world.CreateObject("b", a);
  b->tag = "Enemy";
  auto* hidden = b->AddComponent<Marker>();
  a->SetActive(false);
  auto* shown = world.CreateObject("c", root)->AddComponent<Marker>();

  EXPECT_EQ(root->Find("a/b"), b);
  EXPECT_EQ(root->Find("b"), nullptr) << "a plain name looks at direct children only";
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), shown);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), hidden);
  EXPECT_THAT(root->GetComponentsInChildren<Marker>(true), ElementsAre(hidden, shown));
  // The search upwards begins at the object itself, so b finds its own marker.
  EXPECT_EQ(b->GetComponentInParent<Marker>(), hidden);
  EXPECT_EQ(world.FindWithTag("Enemy"), nullptr) << "inactive objects are not found";
  EXPECT_EQ(world.FindObjectOfType<Marker>(), shown);
  EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 2u);
}

// Moving a visible object under a hidden one disables its components at once, without a Step.
TEST(WorldQueries, ReparentingUnderAHiddenObjectHidesAndRefusesCycles) {
  std::vector<std::string> journal;  // outlives the world, which writes to it when it goes
  World world;
  GameObject* hidden = world.CreateObject("hidden");
  hidden->SetActive(false);
  GameObject* o = world.CreateObject("o");
  o->AddComponent<Recorder>(&journal, "o");
  o->SetParent(hidden);
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_EQ(journal.back(), "o:OnDisable");

  ScopedLogCapture log;
  // hidden is already o's parent, so this call would close a loop. It is refused with a log
  // message and hidden stays a root.
  hidden->SetParent(o);
  EXPECT_EQ(hidden->parent(), nullptr);
  EXPECT_TRUE(log->ContainsSubstring("parent of its own ancestor"));
}

}  // namespace
}  // namespace trilane

/*
 * Tests coroutines that belong to components: when they start, on which frame each kind of wait
 * resumes, and what ends them early. The Runner's routines append to a list of steps, some with
 * the frame number, and the tests advance the world frame by frame and compare that list. A
 * routine runs inside StartCoroutine up to its first real wait, and later parts run inside Step.
 * Handles are checked through the world's routine list, which has to be empty again after a
 * routine is destroyed, stops itself or throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/World.h"

namespace trilane {
namespace {

using ::testing::ElementsAre;

// A component whose routines write what they reach into `steps`.
class Runner : public Component {
 public:
  std::vector<std::string> steps;
  bool flag = false;

  Routine TwoFrames() {
    steps.push_back("begin");
    co_await NextFrame{};
    steps.push_back("frame+1");
    co_await NextFrame{};
    steps.push_back("frame+2");
  }
  // Writes the frame number on resuming, which lets a test tell the exact frame on which the wait
  // ended.
  Routine WaitSeconds(float s) {
    co_await Seconds{s};
    steps.push_back("after " + std::to_string(world().time().frameCount));
  }
  Routine WaitRealtime(float s) {
    co_await SecondsRealtime{s};
    steps.push_back("realtime " + std::to_string(world().time().frameCount));
  }
  // Both waits watch the same flag, so it has to turn true and then false again for the routine to
  // finish.
  Routine WaitFlag() {
    co_await Until{[this] { return flag; }};
    steps.push_back("until");
    co_await While{[this] { return flag; }};
    steps.push_back("while");
  }
  // The name is taken by value so that the coroutine keeps its own copy. A reference to the
  // caller's temporary string could dangle after the first wait.
  Routine Child(std::string name) {
    steps.push_back(name + " in");
    co_await NextFrame{};
    steps.push_back(name + " out");
  }
  // Awaits the child routines directly, without StartCoroutine, so they run under the parent's
  // handle.
  Routine Parent() {
    steps.push_back("parent in");
    co_await Child("a");
    co_await Child("b");
    steps.push_back("parent out");
  }
  // Waits for a routine that was started separately and is known here only by its handle.
  Routine WaitFor(Coroutine other) {
    co_await other;
    steps.push_back("joined " + std::to_string(world().time().frameCount));
  }
  // The stop is asked for while the routine is running, so the code goes on to its next co_await
  // and is not resumed after it.
  Routine StopsItself() {
    steps.push_back("stopping");
    StopAllCoroutines();
    co_await NextFrame{};
    steps.push_back("not reached");
  }
  Routine Throws() {
    // Waits first so that the exception is thrown inside Step and not inside StartCoroutine.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
};

struct RoutineFixture : ::testing::Test {
  World world;
  GameObject* object = world.CreateObject("runner");
  Runner* runner = object->AddComponent<Runner>();
};

TEST_F(RoutineFixture, StartRunsToTheFirstWaitAtOnceThenOncePerFrame) {
  Coroutine handle = runner->StartCoroutine(runner->TwoFrames());
  EXPECT_THAT(runner->steps, ElementsAre("begin"));
  EXPECT_TRUE(world.routines().IsRunning(handle));
  world.Step(0.016f);
  EXPECT_THAT(runner->steps, ElementsAre("begin", "frame+1"));
  world.Step(0.016f);
  EXPECT_THAT(runner->steps, ElementsAre("begin", "frame+1", "frame+2"));
  // The routine counts as ended in the frame that runs its last statement, with no extra frame to
  // clean up.
  EXPECT_FALSE(world.routines().IsRunning(handle));
}

TEST(RoutineSeconds, ResumesOnTheFirstFrameTheWaitHasElapsed) {
  struct Case {
    float seconds;
    std::vector<float> frames;
    int resumeFrame;
  };
  // The waits add up frame lengths. In the second row 0.03 + 0.09 = 0.12 passes 0.1 on frame 2; in
  // the third the sum is 0.06 after three frames and 0.11 after the fourth. A wait doesn't end
  // early because the next frame would overshoot.
  const Case cases[] = {
      {0.1f, {0.05f, 0.05f, 0.05f}, 2},
      {0.1f, {0.03f, 0.09f, 0.01f}, 2},
      {0.1f, {0.01f, 0.02f, 0.03f, 0.05f}, 4},
      {0.5f, {0.2f, 0.2f, 0.2f}, 3},
      {0.0f, {0.01f, 0.01f}, 1},  // zero still lets the current frame pass
  };
  for (const Case& c : cases) {
    // A new world for each case starts the frame count from zero again.
    World world;
    auto* runner = world.CreateObject("r")->AddComponent<Runner>();
    runner->StartCoroutine(runner->WaitSeconds(c.seconds));
    for (float f : c.frames) world.Step(f);
    EXPECT_THAT(runner->steps, ElementsAre("after " + std::to_string(c.resumeFrame))) << "wait " << c.seconds;
  }
}

TEST_F(RoutineFixture, TimeScaleHoldsSecondsButNotRealtime) {
  world.time().timeScale = 0;
  runner->StartCoroutine(runner->WaitSeconds(0.1f));
  runner->StartCoroutine(runner->WaitRealtime(0.1f));
  // With a scale of 0 the scaled clock stands still, so the first wait never elapses. The realtime
  // wait reaches 0.1 after two frames of 0.05.
  for (int i = 0; i < 3; ++i) world.Step(0.05f);
  EXPECT_THAT(runner->steps, ElementsAre("realtime 2"));
}

TEST_F(RoutineFixture, UntilAndWhileCheckTheirConditionEachFrame) {
  runner->StartCoroutine(runner->WaitFlag());
  world.Step(0.01f);
  EXPECT_TRUE(runner->steps.empty());
  runner->flag = true;
  world.Step(0.01f);
  // The routine goes straight on to the While, which waits because the flag is still true.
  EXPECT_THAT(runner->steps, ElementsAre("until"));
  // One more frame with the flag set shows that While goes on waiting.
  world.Step(0.01f);
  runner->flag = false;
  world.Step(0.01f);
  EXPECT_THAT(runner->steps, ElementsAre("until", "while"));
}

TEST_F(RoutineFixture, UntilThatAlreadyHoldsDoesNotWait) {
  runner->flag = true;
  runner->StartCoroutine(runner->WaitFlag());
  // No step has been taken, so a condition that holds from the start costs no frame, unlike a wait
  // of zero seconds.
  EXPECT_THAT(runner->steps, ElementsAre("until"));
}

TEST_F(RoutineFixture, NestedRoutinesRunAsPartOfTheirParent) {
  Coroutine handle = runner->StartCoroutine(runner->Parent());
  EXPECT_THAT(runner->steps, ElementsAre("parent in", "a in"));
  world.Step(0.01f);
  // The end of one child and the start of the next fall in the same frame; returning to the parent
  // costs none.
  EXPECT_THAT(runner->steps, ElementsAre("parent in", "a in", "a out", "b in"));
  world.Step(0.01f);
  EXPECT_THAT(runner->steps, ElementsAre("parent in", "a in", "a out", "b in", "b out", "parent out"));
  EXPECT_FALSE(world.routines().IsRunning(handle));
}

TEST_F(RoutineFixture, AwaitingAHandleResumesWhenThatRoutineEnds) {
  Coroutine inner = runner->StartCoroutine(runner->TwoFrames());
  runner->StartCoroutine(runner->WaitFor(inner));
  world.Step(0.01f);
  world.Step(0.01f);
  // The third step adds nothing. The waiting routine was resumed on frame 2, the same frame in
  // which the inner one ended.
  world.Step(0.01f);
  EXPECT_THAT(runner->steps, ElementsAre("begin", "frame+1", "frame+2", "joined 2"));
  runner->steps.clear();
  runner->StartCoroutine(runner->WaitFor(inner));  // already over: no wait
  EXPECT_THAT(runner->steps, ElementsAre("joined 3"));
}

TEST_F(RoutineFixture, StopByHandleAndStaleHandlesAreNoOps) {
  Coroutine handle = runner->StartCoroutine(runner->TwoFrames());
  runner->StopCoroutine(handle);
  world.Step(0.01f);
  EXPECT_THAT(runner->steps, ElementsAre("begin"));
  runner->StopCoroutine(handle);  // stale
  // An empty handle names no routine and is accepted too.
  runner->StopCoroutine(Coroutine());
  auto* other = world.CreateObject("other")->AddComponent<Runner>();
  Coroutine mine = runner->StartCoroutine(runner->TwoFrames());
  // A component can stop only the routines it started itself, even when it holds a valid handle to
  // another's.
  other->StopCoroutine(mine);  // not its routine
  EXPECT_TRUE(world.routines().IsRunning(mine));
}

TEST_F(RoutineFixture, HidingStopsRoutinesAndShowingDoesNotRestartThem) {
  GameObject* child = world.CreateObject("child", object);
  auto* inChild = child->AddComponent<Runner>();
  Coroutine a = runner->StartCoroutine(runner->TwoFrames());
  Coroutine b = inChild->StartCoroutine(inChild->TwoFrames());
  // Only the parent is hidden, yet the child's routine ends as well, because the child is no
  // longer active in the hierarchy.
  object->SetActive(false);
  EXPECT_FALSE(world.routines().IsRunning(a));
  EXPECT_FALSE(world.routines().IsRunning(b));
  object->SetActive(true);
  world.Step(0.01f);
  EXPECT_THAT(runner->steps, ElementsAre("begin"));
  EXPECT_THAT(inChild->steps, ElementsAre("begin"));
}

TEST_F(RoutineFixture, DisablingTheComponentLetsItsRoutinesRun) {
  runner->StartCoroutine(runner->TwoFrames());
  // A disabled component differs from a hidden object here: its routines keep running.
  runner->SetEnabled(false);
  world.Step(0.01f);
  EXPECT_THAT(runner->steps, ElementsAre("begin", "frame+1"));
}

TEST_F(RoutineFixture, DestroyEndsRoutines) {
  Coroutine handle = runner->StartCoroutine(runner->TwoFrames());
  world.Destroy(*object);
  // Destroy takes effect during the step, and the object's routines go with it.
  world.Step(0.01f);
  EXPECT_FALSE(world.routines().IsRunning(handle));
  EXPECT_EQ(world.routines().runningCount(), 0);
}

TEST_F(RoutineFixture, ARoutineCanStopItself) {
  // The routine stops itself while StartCoroutine is still running its first part, before the
  // caller has a handle.
  runner->StartCoroutine(runner->StopsItself());
  world.Step(0.01f);
  EXPECT_THAT(runner->steps, ElementsAre("stopping"));
  EXPECT_EQ(world.routines().runningCount(), 0);
}

TEST_F(RoutineFixture, AnExceptionEndsTheRoutineWithAnError) {
  ScopedLogCapture log;
  runner->StartCoroutine(runner->Throws());
  // Step returns normally: the exception is caught and logged, and ends just this routine.
  world.Step(0.01f);
  EXPECT_TRUE(log->Contains("A routine ended with an exception: boom"));
  EXPECT_EQ(world.routines().runningCount(), 0);
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectRunsNothing) {
  ScopedLogCapture log;
  object->SetActive(false);
  // Not even the part before the first wait runs, and the handle that comes back is empty.
  Coroutine handle = runner->StartCoroutine(runner->TwoFrames());
  EXPECT_FALSE(handle);
  EXPECT_TRUE(runner->steps.empty());
  EXPECT_TRUE(log->ContainsSubstring("inactive"));
}

}  // namespace
}  // namespace trilane

/*
 * Checks the tweens a World runs and the curved path they can follow. Each tween test starts a
 * tween through world.tweens(), advances it with world.Step and then reads the target, a captured
 * value or the journal of callbacks. The frame lengths are chosen so that the expected value can
 * be worked out by hand from duration, delay and ease. The path test needs no world: it compares
 * the samples of a CatmullRomPath with its points and its length.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/CatmullRomPath.h"
#include "engine/World.h"

namespace trilane {
namespace {

using ::testing::ElementsAre;

// The members are initialised in the order written: the object needs the world, and the transform
// reference needs the object.
struct TweenFixture : ::testing::Test {
  World world;
  GameObject* object = world.CreateObject("o");
  Transform& transform = object->transform();
  std::vector<std::string> journal;
};

TEST_F(TweenFixture, ScaleFollowsTheEaseAndEndsExactly) {
  struct Case {
    Ease ease;
    float expectedAtHalf;
  };
  for (const Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::OutQuad, 0.75f}}) {
    transform.localScale = Vector3::zero();
    world.tweens().Scale(transform, {2, 2, 2}, 0.5f).SetEase(c.ease);
    // Half of the 0.5 s has passed. OutQuad gives 1 - 0.5 * 0.5 = 0.75 there, so the scale is 1.5;
    // Linear gives 1.
    world.Step(0.25f);
    EXPECT_FLOAT_EQ(transform.localScale.x, 2 * c.expectedAtHalf);
    // Runs 0.05 s past the end: the scale must stop at exactly 2, and the tween must be gone
    // within the same step.
    world.Step(0.3f);
    EXPECT_EQ(transform.localScale, Vector3(2, 2, 2));
    EXPECT_EQ(world.tweens().runningCount(), 0);
  }
}

TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
  float value = 0;
  world.tweens().Value(object, 0, 1, 1, [&](float v) { value = v; });
  world.Step(0.25f);
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenFixture, DelayConsumesTimeThenStartReadsTheTargetThenCompleteComesLast) {
  world.tweens()
      .MoveLocal(transform, {10, 0, 0}, 0.2f)
      .SetEase(Ease::Linear)
      .SetDelay(0.1f)
      .OnStart([&] {
        journal.push_back("start");
        transform.localPosition = {2, 0, 0};  // the tween runs from where OnStart left it
      })
      .OnComplete([&] { journal.push_back("complete"); });
  world.Step(0.05f);
  EXPECT_TRUE(journal.empty());
  world.Step(0.1f);  // 0.05 of delay left, the other 0.05 drives the tween: a quarter
  EXPECT_THAT(journal, ElementsAre("start"));
  // The start value is read after OnStart, so a quarter of the way from 2 to 10 is 4; read
  // earlier, from 0, it would be 2.5.
  EXPECT_FLOAT_EQ(transform.localPosition.x, 4);
  world.Step(0.2f);
  EXPECT_THAT(journal, ElementsAre("start", "complete"));
  EXPECT_FLOAT_EQ(transform.localPosition.x, 10);
}

TEST_F(TweenFixture, CompletionCallbacksRunAfterEveryTweenAdvanced) {
  GameObject* other = world.CreateObject("other");
  // This tween is made first and ends in the same frame as the move below, so its callback would
  // see an unfinished position if completions ran while tweens were still advancing.
  world.tweens().Scale(transform, Vector3::zero(), 0.1f).OnComplete([&] {
    journal.push_back("other at " + std::to_string(other->transform().localPosition.x));
  });
  world.tweens().MoveLocal(other->transform(), {1, 0, 0}, 0.1f);
  world.Step(0.1f);
  EXPECT_THAT(journal, ElementsAre("other at 1.000000"));
}

TEST_F(TweenFixture, KillByIdStopsWithoutCompleting) {
  float killed = 0, kept = 0;
  world.tweens().Value(object, 0, 1, 1, [&](float v) { killed = v; }).SetId("loading").SetEase(Ease::Linear)
      .OnComplete([&] { journal.push_back("killed completed"); });
  world.tweens().Value(object, 0, 1, 1, [&](float v) { kept = v; }).SetId("other").SetEase(Ease::Linear);
  world.Step(0.25f);
  world.Step(0.25f);
  EXPECT_TRUE(world.tweens().IsTweening("loading"));
  world.tweens().Kill("loading");
  EXPECT_FALSE(world.tweens().IsTweening("loading"));
  world.Step(0.3f);
  world.Step(0.3f);
  // Stays at the value it had when killed after 0.5 s, while the other tween runs on to its end.
  EXPECT_FLOAT_EQ(killed, 0.5f);
  EXPECT_FLOAT_EQ(kept, 1.0f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweenFixture, KillInAnotherCompletionOfTheSameFrameCancelsTheCompletion) {
  // Both tweens end in this frame; the first completion kills b while b's own completion is still
  // waiting to run.
  world.tweens().Value(object, 0, 1, 0.1f, [](float) {}).OnComplete([&] { world.tweens().Kill("b"); });
  world.tweens().Value(object, 0, 1, 0.1f, [](float) {}).SetId("b").OnComplete([&] { journal.push_back("b"); });
  world.Step(0.1f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweenFixture, ATweenWhoseTargetIsDestroyedEndsQuietly) {
  world.tweens().Scale(transform, Vector3::zero(), 1).OnComplete([&] { journal.push_back("complete"); });
  world.Step(0.1f);
  world.Destroy(*object);
  world.Step(0.1f);
  // Goes well past the tween's one second, so a completion that was merely late would show up
  // here.
  world.Step(1.0f);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(world.tweens().runningCount(), 0);
}

TEST_F(TweenFixture, TimeIndependentTweensIgnoreTheTimeScale) {
  float scaled = 0, unscaled = 0;
  world.time().timeScale = 0;
  world.tweens().Value(object, 0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  world.tweens().Value(object, 0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetIgnoreTimeScale();
  // At time scale 0 the scaled tween gets no time, while the other one gets the full 0.25 s.
  world.Step(0.25f);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 0.25f);
}

TEST_F(TweenFixture, ATweenMadeDuringAFrameStartsCountingOnTheNext) {
  struct Starter : Component {
    float* value;
    explicit Starter(float* v) : value(v) {}
    void Update() override {
      if (world().time().frameCount == 1)
        world().tweens().Value(&gameObject(), 0, 1, 0.2f, [this](float v) { *value = v; }).SetEase(Ease::Linear);
    }
  };
  float value = -1;
  object->AddComponent<Starter>(&value);
  world.Step(0.1f);
  // The tween's values run from 0 to 1, so -1 shows that its setter was not called in the frame
  // that made it.
  EXPECT_FLOAT_EQ(value, -1);
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenFixture, LookAtTurnsToFaceTheTarget) {
  transform.localPosition = {0, 0, 0};
  world.tweens().LookAt(transform, {5, 0, 0}, 0.1f);
  world.Step(0.1f);
  EXPECT_NEAR(transform.forward().x, 1, 1e-4);
}

TEST(CatmullRomPath, PassesThroughEveryPointWithTenSamplesPerSegment) {
  const std::vector<Vector3> points = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 4}};
  CatmullRomPath path(points);
  // Four points make three segments: 3 * 10 samples plus the closing point is 31, and point i sits
  // at sample i * 10.
  ASSERT_EQ(path.samples().size(), 31u);
  for (size_t i = 0; i < points.size(); ++i) {
    const Vector3 sample = path.samples()[i * 10];
    EXPECT_NEAR(Vector3::Distance(sample, points[i]), 0, 1e-5) << "point " << i;
  }
  EXPECT_EQ(path.PointAt(0), points.front());
  EXPECT_EQ(path.PointAt(1), points.back());
  // Constant speed: half the time is half the length.
  const Vector3 half = path.PointAt(0.5f);
  float firstHalf = 0;
  for (size_t i = 1; i < path.samples().size(); ++i) {
    const float before = firstHalf;
    firstHalf += Vector3::Distance(path.samples()[i - 1], path.samples()[i]);
    // The first segment to pass half the length holds the midpoint; t is how far into that segment
    // it lies.
    if (firstHalf >= path.length() / 2) {
      const float t = (path.length() / 2 - before) / (firstHalf - before);
      EXPECT_NEAR(Vector3::Distance(half, Vector3::Lerp(path.samples()[i - 1], path.samples()[i], t)), 0, 1e-4);
      break;
    }
  }
}

TEST_F(TweenFixture, PathTweenEndsOnTheLastPointFacingAhead) {
  const std::vector<Vector3> points = {{0, 0, 0}, {1, 1, 2}, {2, 1, 4}, {3, 0, 6}};
  world.tweens().Path(transform, points, 0.2f, 100);  // looking 100 path lengths ahead: at the end
  world.Step(0.1f);
  const Vector3 toEnd = (points.back() - transform.position()).normalized();
  // A dot product of 1 between unit vectors means both point the same way.
  EXPECT_NEAR(Vector3::Dot(transform.forward(), toEnd), 1, 1e-4);
  world.Step(0.1f);
  EXPECT_NEAR(Vector3::Distance(transform.position(), points.back()), 0, 1e-5);
}

}  // namespace
}  // namespace trilane

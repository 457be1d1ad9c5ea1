/*
 * Checks when a World reports overlapping trigger volumes, and how an Animator keeps its state.
 * The trigger tests place boxes, step the world and read a shared journal that the Hits components
 * write to, so both the number and the order of events can be compared. Events need a fixed step,
 * so the tests choose their frame lengths to fit the fixed step length.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "engine/TriggerVolume.h"
#include "engine/World.h"

namespace trilane {
namespace {

using ::testing::ElementsAre;

// Notes "receiver<-other's tag" for each enter event its object receives.
struct Hits : Component {
  std::vector<std::string>* journal;
  explicit Hits(std::vector<std::string>* j) : journal(j) {}
  void OnTriggerEnter(TriggerVolume& other) override {
    journal->push_back(gameObject().name + "<-" + other.gameObject().tag);
  }
};

struct TriggerFixture : ::testing::Test {
  // Declared before the world so that it is destroyed after it; the Hits components keep bare
  // pointers to it.
  std::vector<std::string> journal;
  World world;

  // A unit box reaches 0.5 from its centre, so two of them overlap while their centres are less
  // than 1 apart on each axis.
  GameObject* Box(const std::string& name, const std::string& tag, Vector3 at, Vector3 size = {1, 1, 1}) {
    GameObject* o = world.CreateObject(name);
    o->tag = tag;
    o->transform().localPosition = at;
    o->AddComponent<TriggerVolume>(Vector3::zero(), size);
    o->AddComponent<Hits>(&journal);
    return o;
  }
  void FixedStep() { world.Step(world.time().fixedDeltaTime); }
};

TEST_F(TriggerFixture, EnterFiresOnceForBothSidesWhenOverlapBegins) {
  GameObject* player = Box("player", "Player", {0, 0, 0});
  GameObject* enemy = Box("enemy", "Enemy", {3, 0, 0});
  FixedStep();
  EXPECT_TRUE(journal.empty());
  enemy->transform().localPosition = {0.5f, 0, 0};
  FixedStep();
  // The second step finds the same overlap still standing and must add nothing.
  FixedStep();
  EXPECT_THAT(journal, ElementsAre("player<-Enemy", "enemy<-Player"));
  enemy->transform().localPosition = {3, 0, 0};
  FixedStep();
  enemy->transform().localPosition = {0, 0, 0};
  FixedStep();
  EXPECT_EQ(journal.size(), 4u) << "leaving and coming back is a new overlap";
  (void)player;
}

TEST_F(TriggerFixture, DisabledVolumesAndInactiveObjectsNeverEnterAndEnterWhenTurnedOnInside) {
  Box("player", "Player", {0, 0, 0});
  GameObject* star = Box("star", "Star", {0, 0, 0});
  GameObject* enemy = Box("enemy", "Enemy", {0, 0, 0.2f});
  star->GetComponent<TriggerVolume>()->SetEnabled(false);
  enemy->SetActive(false);
  FixedStep();
  FixedStep();
  EXPECT_TRUE(journal.empty());

  star->GetComponent<TriggerVolume>()->SetEnabled(true);
  FixedStep();
  EXPECT_THAT(journal, ElementsAre("player<-Star", "star<-Player"));
  journal.clear();
  enemy->SetActive(true);
  FixedStep();
  // Star and player were already overlapping, so just the enemy's two pairs report, with one entry
  // for each side.
  EXPECT_THAT(journal, ElementsAre("player<-Enemy", "enemy<-Player", "star<-Enemy", "enemy<-Star"));
}

TEST_F(TriggerFixture, BoxesFollowWorldPositionAndScale) {
  struct Case {
    Vector3 enemyAt;
    Vector3 playerScale;
    Vector3 center;
    bool overlaps;
  };
  // The enemy at 1.5 begins at x = 1. A plain player box ends at 0.5 and misses it, a scale of 3
  // reaches 1.5, and a centre of 1 also moves the edge to 1.5.
  const Case cases[] = {
      {{1.5f, 0, 0}, {1, 1, 1}, {0, 0, 0}, false},
      {{1.5f, 0, 0}, {3, 1, 1}, {0, 0, 0}, true},   // stretched to reach
      {{1.5f, 0, 0}, {1, 1, 1}, {1, 0, 0}, true},   // box moved towards it
      {{1.5f, 0, 0}, {-3, 1, 1}, {0, 0, 0}, true},  // a mirrored scale still has a size
      {{1.0f, 0, 0}, {1, 1, 1}, {0, 0, 0}, false},  // touching is not overlapping
  };
  for (const Case& c : cases) {
    journal.clear();
    World fresh;
    GameObject* player = fresh.CreateObject("player");
    player->transform().localScale = c.playerScale;
    player->AddComponent<TriggerVolume>(c.center, Vector3::one());
    player->AddComponent<Hits>(&journal);
    GameObject* enemy = fresh.CreateObject("enemy");
    enemy->tag = "Enemy";
    enemy->transform().localPosition = c.enemyAt;
    enemy->AddComponent<TriggerVolume>();
    fresh.Step(0.02f);
    EXPECT_EQ(!journal.empty(), c.overlaps) << "enemy at x=" << c.enemyAt.x << " scale " << c.playerScale.x;
  }
}

TEST_F(TriggerFixture, AVolumeHiddenByAnEarlierHandlerGetsNoMoreEventsThatStep) {
  struct Killer : Component {
    void OnTriggerEnter(TriggerVolume& other) override { other.gameObject().SetActive(false); }
  };
  GameObject* a = Box("a", "Player", {0, 0, 0});
  a->AddComponent<Killer>();
  // All three boxes overlap one another, so the handler on a can hide b or the enemy before the
  // pair of those two is reported.
  Box("b", "Player", {0.1f, 0, 0});
  Box("enemy", "Enemy", {0.05f, 0, 0});
  FixedStep();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "b<-Enemy"), 0);
}

TEST_F(TriggerFixture, EventsComeAfterTheFixedStepAndNotWithoutOne) {
  Box("player", "Player", {0, 0, 0});
  Box("enemy", "Enemy", {0, 0, 0});
  world.Step(0.01f);
  EXPECT_TRUE(journal.empty());
  // Two frames of 0.01 add up to one fixed step of 0.02, so the events come now.
  world.Step(0.01f);
  EXPECT_EQ(journal.size(), 2u);
}

TEST(Animator, PlaysStatesByNameAndKeepsBools) {
  World world;
  auto* animator = world.CreateObject("hero")->AddComponent<Animator>("Idle");
  EXPECT_EQ(animator->currentState(), "Idle");
  animator->Play("Run");
  world.Step(0.1f);
  world.Step(0.1f);
  EXPECT_TRUE(animator->IsInState("Run"));
  EXPECT_NEAR(animator->stateTime(), 0.2f, 1e-6);
  // Playing the current state again changes nothing unless the second argument asks for a restart.
  animator->Play("Run");
  EXPECT_NEAR(animator->stateTime(), 0.2f, 1e-6);
  animator->Play("Run", true);
  EXPECT_EQ(animator->stateTime(), 0);
  EXPECT_FALSE(animator->GetBool("isAttack"));
  animator->SetBool("isAttack", true);
  EXPECT_TRUE(animator->GetBool("isAttack"));
}

}  // namespace
}  // namespace trilane

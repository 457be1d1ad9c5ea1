/*
 * Checks that Instantiate copies an object with its children and components, redirects pointers
 * that lead into the copied subtree, and puts the copy through the normal life cycle. A component
 * with several kinds of pointer covers the redirecting, and a shared journal of hooks covers the
 * order of callbacks. In both, the copied values and pointers have to be in place before the
 * copy's Awake runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/World.h"
#include "tests/engine/Recorder.h"

namespace trilane {
namespace {

using ::testing::ElementsAre;

// A monster-like component holding pointers into its own subtree and one outside it.
struct Body : Component {
  int hitPoints = 3;
  GameObject* head = nullptr;
  Body* twin = nullptr;
  Transform* anchor = nullptr;
  GameObject* outside = nullptr;
  // Noted during Awake because the order of remapping and waking can't be told from the finished
  // copy.
  bool headWasRemappedBeforeAwake = false;
  // The copy's fields still hold the original's pointers at this point. Remap swaps those that
  // lead into the copied subtree and gives others back unchanged, so each pointer can go through
  // it without a check.
  void OnCloned(const CloneMap& map) override {
    head = map.Remap(head);
    twin = map.Remap(twin);
    anchor = map.Remap(anchor);
    outside = map.Remap(outside);
  }
  // A head that still belonged to the original would not be a child of this object, so the flag
  // would stay false.
  void Awake() override { headWasRemappedBeforeAwake = head && head->IsChildOf(gameObject()); }
};

TEST(Instantiate, CopiesTheSubtreeWithComponentsAndRemapsInnerReferences) {
  World world;
  GameObject* pool = world.CreateObject("pool");
  GameObject* level = world.CreateObject("level");
  GameObject* monster = world.CreateObject("monster", pool);
  monster->tag = "Enemy";
  monster->layer = 8;
  monster->transform().localPosition = {1, 2, 3};
  GameObject* head = world.CreateObject("head", monster);
  head->SetActive(false);
  auto* body = monster->AddComponent<Body>();
  body->hitPoints = 5;
  // The original woke when the component was added, before head was set, so its own flag is false.
  // A true flag in the copy must come from the copy's Awake.
  body->head = head;
  body->twin = body;
  body->anchor = &head->transform();
  body->outside = level;

  GameObject* copy = world.Instantiate(*monster, pool);
  ASSERT_NE(copy, monster);
  EXPECT_EQ(copy->name, "monster(Clone)");
  EXPECT_EQ(copy->tag, "Enemy");
  EXPECT_EQ(copy->layer, 8);
  EXPECT_EQ(copy->parent(), pool);
  EXPECT_EQ(copy->transform().localPosition, Vector3(1, 2, 3));
  ASSERT_EQ(copy->children().size(), 1u);
  GameObject* copiedHead = copy->children()[0];
  // Only the root of the copy gets the suffix; children keep their names.
  EXPECT_EQ(copiedHead->name, "head");
  EXPECT_FALSE(copiedHead->activeSelf());

  auto* copiedBody = copy->GetComponent<Body>();
  ASSERT_NE(copiedBody, nullptr);
  EXPECT_NE(copiedBody, body);
  EXPECT_EQ(copiedBody->hitPoints, 5);
  EXPECT_EQ(copiedBody->head, copiedHead);
  EXPECT_EQ(copiedBody->twin, copiedBody);
  EXPECT_EQ(copiedBody->anchor, &copiedHead->transform());
  EXPECT_EQ(copiedBody->outside, level) << "references outside the copy stay";
  EXPECT_TRUE(copiedBody->headWasRemappedBeforeAwake);
  EXPECT_EQ(body->head, head) << "the original is untouched";
}

TEST(Instantiate, CopyWakesAndStartsLikeANewObject) {
  std::vector<std::string> journal;
  World world;
  GameObject* original = world.CreateObject("o");
  original->AddComponent<testing::Recorder>(&journal, "r");
  // Uses up the original's Start, so the single Start expected further down belongs to the copy.
  world.Step(0.005f);
  journal.clear();
  // The copied recorder keeps the journal pointer and the label, so both objects write the same
  // lines into one list.
  world.Instantiate(*original);
  EXPECT_THAT(journal, ElementsAre("r:Awake", "r:OnEnable"));
  journal.clear();
  world.Step(0.005f);
  // Each hook runs for both objects before the next kind of hook begins, hence the pairs.
  EXPECT_THAT(journal, ElementsAre("r:Start", "r:Update", "r:Update", "r:LateUpdate", "r:LateUpdate"));
}

TEST(Instantiate, AHiddenOriginalGivesAHiddenCopyThatWakesWhenShown) {
  std::vector<std::string> journal;
  World world;
  GameObject* original = world.CreateObject("o");
  original->AddComponent<testing::Recorder>(&journal, "r");
  original->SetActive(false);
  // Drops what the original wrote while it was added and hidden, so that what follows comes from
  // the copy.
  journal.clear();
  GameObject* copy = world.Instantiate(*original);
  EXPECT_TRUE(journal.empty());
  copy->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("r:Awake", "r:OnEnable"));
}

}  // namespace
}  // namespace trilane

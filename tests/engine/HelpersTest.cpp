/*
 * Tests three independent helpers: an object pool, an integer counter that runs over time, and a
 * seeded random source. The pool tests rely on the active flag as the only mark of whether an item
 * is free. The counter runs through a table of cases until it reports done, and the random test
 * compares sequences by seed and samples the bounds of both number types.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/CountUp.h"
#include "engine/ObjectPool.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace trilane {
namespace {

using ::testing::ElementsAre;

struct Monster : Component {
  int kind = 0;
};

TEST(ObjectPool, ReusesTheFirstHiddenItemThenAppendsCopiesOfItemZero) {
  World world;
  GameObject* poolObject = world.CreateObject("pool");
  std::vector<Monster*> items;
  for (int i = 0; i < 2; ++i) {
    GameObject* o = world.CreateObject("monster" + std::to_string(i), poolObject);
    items.push_back(o->AddComponent<Monster>());
    items.back()->kind = 10 + i;
    // Hidden means free to the pool, so both items start out available.
    o->SetActive(false);
  }
  ObjectPool<Monster> pool(poolObject, items);

  EXPECT_EQ(pool.Get(), items[0]);
  // Get shows the item it hands out, which is why the second call moves on to the next one.
  EXPECT_EQ(pool.Get(), items[1]);
  items[0]->gameObject().SetActive(false);  // returned
  EXPECT_EQ(pool.Get(), items[0]);

  // All the items are in use now, so the pool has to grow.
  Monster* grown = pool.Get();
  ASSERT_EQ(pool.items.size(), 3u);
  EXPECT_EQ(pool.items[2], grown);
  EXPECT_EQ(grown->kind, 10) << "copies are of item 0";
  EXPECT_EQ(grown->gameObject().parent(), poolObject);
  EXPECT_TRUE(grown->gameObject().activeSelf());
  EXPECT_EQ(pool.Get(), pool.items[3]);
  EXPECT_EQ(poolObject->children().size(), 4u);
}

TEST(ObjectPool, PoolsOfPlainObjectsAndAnEmptyPool) {
  World world;
  GameObject* owner = world.CreateObject("pool");
  std::vector<GameObject*> arrows = {world.CreateObject("arrow", owner)};
  arrows[0]->SetActive(false);
  EXPECT_EQ(ObjectPool<GameObject>::Take(arrows, *owner), arrows[0]);
  // The only arrow became active in the call before, so this one appends a copy of it to the
  // vector.
  EXPECT_EQ(ObjectPool<GameObject>::Take(arrows, *owner)->name, "arrow(Clone)");
  std::vector<GameObject*> none;
  // With no item 0 there is nothing to copy, so the result is null.
  EXPECT_EQ(ObjectPool<GameObject>::Take(none, *owner), nullptr);
}

TEST(CountUp, ShowsTruncatedValuesFromTheFirstFrameToExactlyTheEnd) {
  struct Case {
    int start, end;
    float duration, frame;
    std::vector<int> shown;
  };
  // In the first row 0.1 of 0.25 seconds is 40 percent, so 4 is shown, then 8, and the third step
  // is held at the end value. In the third row a quarter of the way from -5 to 5 is -2.5, shown as
  // -2. A duration of zero shows the end value on its first step.
  const Case cases[] = {
      {0, 10, 0.25f, 0.1f, {4, 8, 10}},
      {100, 90, 0.5f, 0.25f, {95, 90}},
      {-5, 5, 0.2f, 0.05f, {-2, 0, 2, 5}},  // toward zero on both sides
      {3, 7, 0, 0.016f, {7}},
  };
  for (const Case& c : cases) {
    CountUp count(c.start, c.end, c.duration);
    std::vector<int> shown;
    while (!count.done()) shown.push_back(count.Step(c.frame));
    EXPECT_EQ(shown, c.shown) << c.start << " to " << c.end;
  }
}

TEST(Random, SameSeedSameDrawsAndRangesHold) {
  Random a(42), b(42), c(43);
  std::vector<int> fromA, fromB, fromC;
  for (int i = 0; i < 20; ++i) {
    // The draws are interleaved, so generators that shared state would be unlikely to give equal
    // sequences.
    fromA.push_back(a.Range(0, 1000));
    fromB.push_back(b.Range(0, 1000));
    fromC.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);

  Random r(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    seen.insert(v);
    const float f = r.Range(0.5f, 0.1f);  // bounds in either order
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 0.5f);
  }
  // The integer upper bound is excluded, which leaves -3 to 2, six values. With 2000 draws each of
  // them should turn up.
  EXPECT_EQ(seen.size(), 6u);
  // Equal bounds are allowed and give that bound back.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace trilane

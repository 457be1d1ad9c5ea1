/*
 * Checks the conversions between local and world space, what reparenting does to an object's
 * place, and rotations built from angles or a target point. Each test sets up a small hierarchy
 * with values that can be worked out by hand and compares them within a small tolerance, since the
 * results pass through float rotations.
 */
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include "engine/World.h"

namespace trilane {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Transform, WorldValuesComeThroughTheParentChain) {
  World world;
  GameObject* parent = world.CreateObject("parent");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().SetLocalEulerAngles({0, 90, 0});
  parent->transform().localScale = {2, 2, 2};
  GameObject* child = world.CreateObject("child", parent);
  // The offset is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and added to the parent's
  // (10, 0, 0).
  child->transform().localPosition = {0, 0, 1};

  ExpectNear(child->transform().position(), {12, 0, 0});  // forward of a 90 degree yaw is +x
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  ExpectNear(child->transform().forward(), {1, 0, 0});

  // The way back: taking away the parent's position leaves (0, 4, 0), the yaw doesn't affect y,
  // and dividing by the scale of 2 gives (0, 2, 0).
  child->transform().SetPosition({10, 4, 0});
  ExpectNear(child->transform().localPosition, {0, 2, 0});
}

TEST(Transform, ReparentingKeepsWorldPlaceUnlessAskedNot) {
  World world;
  GameObject* parent = world.CreateObject("parent");
  parent->transform().localPosition = {5, 0, 0};
  GameObject* a = world.CreateObject("a");
  a->transform().localPosition = {1, 1, 1};
  GameObject* b = world.CreateObject("b");
  b->transform().localPosition = {1, 1, 1};

  a->SetParent(parent);
  ExpectNear(a->transform().position(), {1, 1, 1});
  // With false the local position (1, 1, 1) is kept, so the parent's 5 is added to x and the
  // object moves in the world.
  b->SetParent(parent, false);
  ExpectNear(b->transform().position(), {6, 1, 1});
}

TEST(Transform, EulerAnglesAndLookAt) {
  const Vector3 angles[] = {{0, 90, 0}, {30, 45, 0}, {10, 200, 30}, {0, 0, 270}};
  for (Vector3 degrees : angles) {
    const Vector3 back = Quaternion::Euler(degrees).eulerAngles();
    // Compares the rotations and not the angles, because different sets of angles can describe the
    // same rotation.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(degrees)), 0.01f);
  }
  World world;
  GameObject* o = world.CreateObject("o");
  o->transform().localPosition = {1, 0, 1};
  // The direction is the target minus the position, (0, 5, 5), which has the same unit vector as
  // (0, 1, 1).
  o->transform().LookAt({1, 5, 6});
  ExpectNear(o->transform().forward(), Vector3(0, 1, 1).normalized());
}

}  // namespace
}  // namespace trilane

/*
 * Checks that world and local values stay in step through a parent, both when an object turns
 * about a point and when a child is placed under a scaled, turned parent. Each test sets a pose,
 * reads it back from the other side and then undoes or detaches it.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(TransformTest, TurnAboutAPointMovesAndTurns) {
  Scene scene;
  GameObject* go = scene.CreateObject("bottle");
  GameObject* lip = scene.CreateObject("lip", go->transform());
  lip->transform()->SetLocalPosition({0.5f, 1.5f, 0});
  go->transform()->SetPosition({2, 0, 0});
  Vector3 pivot = lip->transform()->position();
  // From the pivot (2.5, 1.5) the object lies at (-0.5, -1.5); a quarter turn makes that (1.5,
  // -0.5), which gives (4, 1).
  go->transform()->RotateAround(pivot, {0, 0, 1}, 90);
  ExpectNear(lip->transform()->position(), pivot);  // the pivot stays put
  ExpectNear(go->transform()->position(), {2.5f + 1.5f, 1.5f - 0.5f, 0});
  EXPECT_NEAR(go->transform()->eulerAngles().z, 90, 1e-3);
  go->transform()->RotateAround(pivot, {0, 0, 1}, -90);
  ExpectNear(go->transform()->position(), {2, 0, 0});
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 0, 1e-3);
}

TEST(TransformTest, WorldAndLocalThroughScaledTurnedParent) {
  Scene scene;
  GameObject* parent = scene.CreateObject("p");
  GameObject* child = scene.CreateObject("c", parent->transform());
  parent->transform()->SetPosition({1, 2, 0});
  parent->transform()->SetLocalScale({2, 2, 1});
  parent->transform()->SetEulerAngles({0, 0, 90});
  child->transform()->SetLocalPosition({1, 0, 0});
  // Scale, turn, then move: (1, 0) becomes (2, 0), then (0, 2), then (1, 4).
  ExpectNear(child->transform()->position(), {1, 4, 0});
  child->transform()->SetPosition({0, 0, 0});
  ExpectNear(child->transform()->position(), {0, 0, 0});
  ExpectNear(parent->transform()->InverseTransformPoint({1, 4, 0}), {1, 0, 0});
  // Detaching keeps the world pose, so the parent's 90 degrees become the child's own.
  child->transform()->SetParent(nullptr);
  ExpectNear(child->transform()->position(), {0, 0, 0});
  EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-3);
}

// Placement by the view: objects pinned to the left or right edge, and objects that spin.
#include <gtest/gtest.h>

#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "screens/edge_position.h"
#include "screens/rotate_object.h"
#include "screens_fixture.h"

namespace {

TEST_F(ScreensTest, EdgePositionPinsItsObjectToAnEdgeOfTheViewWhenItStarts) {
  struct Case {
    int width, height;
    float side, size;
  };
  auto* camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();
  scene.Begin();
  for (Case c : {Case{1080, 1920, 1, 10}, Case{1080, 1920, -1, 13}, Case{1536, 2048, 1, 11},
                 Case{720, 1280, -1, 10}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " side " +
                 std::to_string(c.side));
    engine::Screen::SetSize(c.width, c.height);
    camera->orthographicSize = c.size;
    engine::GameObject* go = scene.CreateObject("Pinned");
    go->transform()->SetPosition({3, 4, -2});
    go->AddComponent<EdgePosition>()->side = c.side;
    scene.Frame(FRAME);
    engine::Vector3 p = go->transform()->position();
    // The edge of the view at height 0: the screen's side edge seen through the camera.
    engine::Vector3 edge = camera->ScreenToWorldPoint(
        {c.side > 0 ? static_cast<float>(c.width) : 0.0f, c.height / 2.0f, 0});
    EXPECT_NEAR(p.x, edge.x, 1e-3);
    EXPECT_NEAR(p.x, c.side * c.size * c.width / c.height, 1e-3);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, -2.0f);
    // It acts when it starts only: a later change of the camera does not move it.
    camera->orthographicSize = c.size + 3;
    scene.Frame(FRAME);
    EXPECT_FLOAT_EQ(go->transform()->position().x, p.x);
  }
}

TEST_F(ScreensTest, RotateObjectSpinsAboutItsOwnZAxisByItsRateTimesTheFrameTime) {
  engine::GameObject* parent = scene.CreateObject("Tilted");
  parent->transform()->SetEulerAngles({0, 0, 30});
  engine::GameObject* go = scene.CreateObject("Spinner", parent->transform());
  go->transform()->SetLocalPosition({1, 2, 0});
  go->AddComponent<RotateObject>()->degreesPerSecond = -90;
  scene.Begin();
  Run(1.0f);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 270, 0.05);
  // A long frame turns it by as much as its length.
  scene.Frame(0.5f);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 225, 0.05);
  EXPECT_NEAR(go->transform()->eulerAngles().z, 255, 0.05);
  engine::Vector3 local = go->transform()->localPosition();
  EXPECT_FLOAT_EQ(local.x, 1);
  EXPECT_FLOAT_EQ(local.y, 2);
}

}  // namespace

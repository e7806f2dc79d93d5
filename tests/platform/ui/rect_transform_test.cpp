#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/transform.h"
#include "platform/scene/camera.h"
#include "platform/ui/rect_transform_utility.h"
#include "tests/platform/ui/ui_test_scene.h"

using namespace engine;

namespace {

void ExpectRect(const UiRect& want, const UiRect& got, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(want.x, got.x, 1e-3);
  EXPECT_NEAR(want.y, got.y, 1e-3);
  EXPECT_NEAR(want.width, got.width, 1e-3);
  EXPECT_NEAR(want.height, got.height, 1e-3);
}

TEST(RectTransform, AnchorsPivotAndStretchGiveTheScreenRectangle) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    UiRect screen;  // world bounds: pixels, origin bottom left
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
      {"top right corner, pivot top right",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {100, 50},
       {970, 1850, 100, 50}},
      {"bottom left, pivot bottom left",
       {0, 0},
       {0, 0},
       {0, 0},
       {30, 40},
       {200, 100},
       {30, 40, 200, 100}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -100},
       {20, 50, 1040, 1820}},
      {"top strip, full width", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
      {"pivot off centre moves the box, not the anchor",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 1},
       {0, 0},
       {100, 100},
       {540, 860, 100, 100}},
  };
  for (const Case& c : cases) {
    UiTestScene ui;
    auto* rt = ui.Ui("box", nullptr)->GetComponent<RectTransform>();
    rt->Set(c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    ExpectRect(c.screen, rt->WorldBounds(), c.what);
  }
}

TEST(RectTransform, ChildRectFollowsParentRectAndScale) {
  UiTestScene ui;
  GameObject* panel = ui.Ui("panel", nullptr, {0, 0}, {400, 300});
  panel->transform()->SetLocalScale({2, 2, 1});
  auto* child = ui.Ui("child", panel->transform())->GetComponent<RectTransform>();
  // Stretched over the lower half of the panel, less 10 units on each side.
  child->Set({0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  ExpectRect({-190, -65, 380, 130}, child->rect(), "local rect around the pivot");
  // The panel spans 800x600 px around the centre; the child is its lower half, scaled too.
  ExpectRect({540 - 380, 960 - 280, 760, 260}, child->WorldBounds(), "scaled");
}

TEST(RectTransform, SizeWithCurrentAnchorsKeepsAnchors) {
  UiTestScene ui;
  auto* rt = ui.Ui("bar", nullptr)->GetComponent<RectTransform>();
  rt->Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80});
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::HORIZONTAL, 500);
  EXPECT_NEAR(rt->rect().width, 500, 1e-3);
  EXPECT_NEAR(rt->sizeDelta().x, 500 - 1080, 1e-3);
  EXPECT_EQ(rt->anchorMax(), (Vector2{1, 0}));
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::VERTICAL, 120);
  EXPECT_NEAR(rt->rect().height, 120, 1e-3);
}

TEST(RectTransform, TransformMovesFromOutsideAreReadBackIntoTheLayout) {
  UiTestScene ui;
  auto* rt = ui.Ui("board", nullptr)->GetComponent<RectTransform>();
  // Tied to the top edge, 860 units below it.
  rt->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 100 - 960}, {300, 200});
  EXPECT_NEAR(rt->transform()->position().y, 1060, 1e-3);
  // Changing the anchors keeps the anchored position, so the box moves with them.
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  EXPECT_NEAR(rt->transform()->position().y, 100, 1e-3);
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});

  // A world-space move (a tween) moves the rectangle and the anchored position with it.
  Vector3 p = rt->transform()->position();
  rt->transform()->SetPosition({p.x, p.y - 6, 0});
  EXPECT_NEAR(rt->anchoredPosition().y, 100 - 960 - 6, 1e-3);
  EXPECT_NEAR(rt->WorldBounds().yMax(), 1160 - 6, 1e-3);

  // A taller screen keeps the distance to the top edge.
  Screen::SetSize(1080, 2400);
  ui.canvas->PlaceTransform();
  EXPECT_NEAR(rt->WorldBounds().yMax(), 2400 - (1920 - 1154), 1e-2);

  // A clone placed at local (0, 0, 0) sits with its pivot on the parent's pivot.
  auto* copy = ui.scene.Instantiate(rt, ui.canvasObj->transform());
  copy->transform()->SetLocalPosition({0, 0, 0});
  EXPECT_NEAR(copy->anchoredPosition().y, -1200, 1e-3);  // anchor at the top, pivot at centre
  EXPECT_NEAR(copy->WorldBounds().center().y, 1200, 1e-3);

  // An object placed before it got its rectangle keeps its place.
  GameObject* late = ui.scene.CreateObject("late", ui.canvasObj->transform());
  late->transform()->SetLocalPosition({30, 40, 0});
  auto* lateRt = late->AddComponent<RectTransform>();
  EXPECT_EQ(lateRt->anchoredPosition(), (Vector2{30, 40}));
  EXPECT_NEAR(lateRt->WorldBounds().center().x, 570, 1e-3);
}

TEST(CanvasScaler, ScaleFactorFollowsWidthHeightOrBoth) {
  struct Case {
    int w, h;
    float match, scale;
  };
  const Case cases[] = {
      {1080, 1920, 0, 1},       {540, 960, 0, 0.5f},       {540, 960, 1, 0.5f}, {1080, 1080, 0, 1},
      {1080, 1080, 1, 0.5625f}, {1080, 1080, 0.5f, 0.75f}, {2160, 1920, 0, 2},
  };
  for (const Case& c : cases) {
    UiTestScene ui(c.w, c.h);
    ui.canvas->matchWidthOrHeight = c.match;
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(ui.canvas->size().x, c.w / c.scale, 1e-2);
    EXPECT_NEAR(ui.canvas->size().y, c.h / c.scale, 1e-2);
    // A full-screen child covers the screen in pixels whatever the scale.
    auto* rt = ui.Ui("full", nullptr)->GetComponent<RectTransform>();
    rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect({0, 0, float(c.w), float(c.h)}, rt->WorldBounds(), "full screen");
  }
}

TEST(RectTransformUtility, ScreenAndWorldConversions) {
  UiTestScene ui(540, 960);  // canvas scale 0.5
  auto* rt = ui.Ui("panel", nullptr, {100, 0}, {400, 400})->GetComponent<RectTransform>();
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
      rt, {270 + 50 + 10, 480 + 20}, &local));
  EXPECT_NEAR(local.x, 20, 1e-3);  // 10 px right of the panel's centre = 20 canvas units
  EXPECT_NEAR(local.y, 40, 1e-3);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {320 + 99, 480}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {320 + 101, 480}));

  // A world point shown by the camera, and a UI object put over it.
  GameObject* camObj = ui.scene.CreateObject("Camera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 10;
  ui.Begin();
  Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, {0, 5, 0});
  EXPECT_NEAR(s.x, 270, 1e-3);
  EXPECT_NEAR(s.y, 480 + 240, 1e-3);
  Vector2 over;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
      ui.canvasObj->GetComponent<RectTransform>(), s, &over));
  auto* marker = ui.Ui("marker", nullptr)->GetComponent<RectTransform>();
  marker->SetAnchoredPosition(over);
  EXPECT_NEAR(marker->transform()->position().x, s.x, 1e-3);
  EXPECT_NEAR(marker->transform()->position().y, s.y, 1e-3);
}

}  // namespace

// The UI keeps what it works out from the scene's structure (the walk, the groups above a
// graphic or a button, a layout's children, where a rectangle's parent rectangle comes from)
// until the structure changes; what is not structure (positions, sizes, the groups' values) is
// read afresh at every walk.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui/vertical_layout_group.h"
#include "tests/platform/ui/ui_test_scene.h"

using namespace engine;

namespace {

const Vector2 kCentre{540, 960};

std::string HitAt(UiTestScene& ui, Vector2 p) {
  Graphic* g = UiTree::Raycast(&ui.scene, p);
  return g ? g->gameObject()->name() : "none";
}

TEST(UiStructureCache, ClipsFollowAMaskThatMovesWithoutAnyStructureChange) {
  UiTestScene ui;
  GameObject* viewport = ui.Ui("viewport", nullptr, {0, 0}, {200, 100});
  viewport->AddComponent<RectMask2D>();
  ui.ImageObj("content", viewport->transform(), {0, 0}, {200, 1000});
  ui.Begin();
  EXPECT_EQ(HitAt(ui, kCentre), "content");
  EXPECT_EQ(HitAt(ui, {540, 960 + 200}), "none");
  const uint64_t structure = ui.scene.structureVersion();
  // A tween moving the viewport changes only the Transform.
  viewport->transform()->SetLocalPosition({0, 200, 0});
  ASSERT_EQ(ui.scene.structureVersion(), structure);
  EXPECT_EQ(HitAt(ui, {540, 960 + 200}), "content");
  EXPECT_EQ(HitAt(ui, kCentre), "none");
  const std::vector<UiDrawItem> items = UiDrawList::Collect(&ui.scene);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0].clipped);
  EXPECT_NEAR(items[0].clip.y, 1920 - (960 + 200 + 50), 1e-3) << "the clip, top left origin";
}

TEST(UiStructureCache, GroupsAboveAButtonFollowItsParentsAndTheirValues) {
  UiTestScene ui;
  GameObject* open = ui.Ui("open", nullptr);
  GameObject* locked = ui.Ui("locked", nullptr, {0, 300});
  auto* lockedGroup = locked->AddComponent<CanvasGroup>();
  lockedGroup->interactable = false;
  lockedGroup->alpha = 0.5f;
  int clicks = 0;
  Button* button = ui.ButtonObj("button", open->transform(), {0, 0}, {100, 100}, &clicks);
  auto* image = button->GetComponent<Image>();
  ui.Begin();
  ui.Frame();
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 1);

  button->transform()->SetParent(locked->transform(), false);
  ui.Frame();
  EXPECT_FALSE(button->IsInteractable()) << "moved under a group that takes no input";
  EXPECT_FLOAT_EQ(image->tint().a, button->disabledColor.a);
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, button->disabledColor.a * 0.5f);

  lockedGroup->interactable = true;  // a value, not structure
  lockedGroup->alpha = 1;
  ui.Frame();
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 1);

  auto* added = open->AddComponent<CanvasGroup>();
  button->transform()->SetParent(open->transform(), false);
  added->blocksRaycasts = false;
  EXPECT_EQ(HitAt(ui, kCentre), "none") << "a group added above it counts";
  added->blocksRaycasts = true;
  EXPECT_EQ(HitAt(ui, kCentre), "button");
  ui.Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST(UiStructureCache, ALayoutPlacesTheChildrenActiveAtEachWalk) {
  UiTestScene ui;
  GameObject* list = ui.Ui("list", nullptr, {0, 0}, {400, 1000});
  list->GetComponent<RectTransform>()->SetPivot({0.5f, 1});  // top edge at 960
  list->AddComponent<VerticalLayoutGroup>();
  std::vector<GameObject*> rows;
  for (int i = 0; i < 3; ++i)
    rows.push_back(ui.Ui("row" + std::to_string(i), list->transform(), {0, 0}, {200, 100}));
  ui.Begin();
  auto topOf = [&](GameObject* g) {
    UiTree::GraphicsInOrder(&ui.scene);  // lays the scene out, as a walk does
    return g->GetComponent<RectTransform>()->WorldBounds().yMax();
  };
  EXPECT_NEAR(topOf(rows[2]), 960 - 200, 1e-3);
  rows[0]->SetActive(false);
  EXPECT_NEAR(topOf(rows[2]), 960 - 100, 1e-3);
  rows[0]->SetActive(true);
  rows[0]->transform()->SetAsLastSibling();
  EXPECT_NEAR(topOf(rows[0]), 960 - 200, 1e-3);
  EXPECT_NEAR(topOf(rows[1]), 960, 1e-3);
}

TEST(UiStructureCache, ARectangleLaysOutInTheParentItHasNow) {
  UiTestScene ui;
  GameObject* small = ui.Ui("small", nullptr, {0, 0}, {200, 200});
  GameObject* wide = ui.Ui("wide", nullptr, {0, 0}, {800, 200});
  GameObject* fill = ui.Ui("fill", small->transform());
  auto* rt = fill->GetComponent<RectTransform>();
  rt->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});  // stretched over its parent
  fill->AddComponent<Image>();
  ui.Begin();
  EXPECT_NEAR(rt->rect().width, 200, 1e-3);
  fill->transform()->SetParent(wide->transform(), false);
  EXPECT_NEAR(rt->rect().width, 800, 1e-3);
  wide->GetComponent<RectTransform>()->SetSizeDelta({600, 200});  // a value, not structure
  EXPECT_NEAR(rt->rect().width, 600, 1e-3);
  // Straight under the canvas object it takes the canvas's rectangle.
  fill->transform()->SetParent(ui.canvasObj->transform(), false);
  EXPECT_NEAR(rt->rect().width, 1080, 1e-3);
  // A graphic moved between trees is walked where it is now.
  const std::vector<UiTree::Node>& nodes = UiTree::GraphicsInOrder(&ui.scene);
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].graphic->gameObject(), fill);
}

}  // namespace

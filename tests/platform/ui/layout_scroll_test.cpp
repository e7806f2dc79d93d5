#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui/vertical_layout_group.h"
#include "tests/platform/ui/ui_test_scene.h"

using namespace engine;

namespace {

// Top edge y and left edge x of a child on screen.
Vector2 TopLeft(RectTransform* rt) {
  UiRect b = rt->WorldBounds();
  return {b.xMin(), b.yMax()};
}

TEST(VerticalLayoutGroup, StacksRowsFromTheTopAndFitsItsHeight) {
  UiTestScene ui;
  GameObject* list = ui.Ui("list", nullptr, {0, 0}, {400, 100});
  auto* rt = list->GetComponent<RectTransform>();
  rt->SetPivot({0.5f, 1});  // grows downwards from its top edge at y = 960
  auto* layout = list->AddComponent<VerticalLayoutGroup>();
  layout->padding = {10, 10, 20, 20};
  layout->spacing = 10;
  layout->fitHeightToContent = true;
  layout->childAlignment = TextAnchor::UPPER_CENTER;
  std::vector<RectTransform*> rows;
  const float heights[] = {100, 50, 100};
  for (float h : heights)
    rows.push_back(
        ui.Ui("row", list->transform(), {0, 0}, {200, h})->GetComponent<RectTransform>());
  ui.Ui("hidden", list->transform(), {0, 0}, {200, 999})->SetActive(false);
  LayoutGroup::RebuildAll(&ui.scene);

  EXPECT_NEAR(rt->rect().height, 20 + 100 + 10 + 50 + 10 + 100 + 20, 1e-3);
  const float tops[] = {960 - 20, 960 - 130, 960 - 190};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(TopLeft(rows[i]).y, tops[i], 1e-3);
    EXPECT_NEAR(TopLeft(rows[i]).x, 540 - 100, 1e-3);  // centred in the padded width
  }
  layout->controlChildWidth = true;
  LayoutGroup::RebuildAll(&ui.scene);
  EXPECT_NEAR(rows[0]->rect().width, 380, 1e-3);
  EXPECT_NEAR(TopLeft(rows[0]).x, 540 - 200 + 10, 1e-3);
}

TEST(GridLayoutGroup, FillsRowsOfCellsAndCentresTheBlock) {
  UiTestScene ui;
  GameObject* grid = ui.Ui("grid", nullptr, {0, 0}, {400, 400});  // top edge at 1160
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->cellSize = {100, 80};
  layout->spacing = {10, 20};
  layout->constraint = GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
  layout->constraintCount = 3;
  layout->childAlignment = TextAnchor::UPPER_CENTER;
  std::vector<RectTransform*> tiles;
  for (int i = 0; i < 5; ++i)
    tiles.push_back(
        ui.Ui("tile", grid->transform(), {0, 0}, {10, 10})->GetComponent<RectTransform>());
  LayoutGroup::RebuildAll(&ui.scene);
  // The block is 3 x 100 + 2 x 10 = 320 wide: it starts 40 units in from the left edge (340).
  const Vector2 want[] = {{380, 1160}, {490, 1160}, {600, 1160}, {380, 1060}, {490, 1060}};
  for (size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(TopLeft(tiles[i]).x, want[i].x, 1e-3);
    EXPECT_NEAR(TopLeft(tiles[i]).y, want[i].y, 1e-3);
    EXPECT_NEAR(tiles[i]->rect().width, 100, 1e-3);
  }
  layout->constraint = GridLayoutGroup::Constraint::FLEXIBLE;  // 400 fits three columns too
  layout->cellSize = {190, 80};                                // now only two
  LayoutGroup::RebuildAll(&ui.scene);
  EXPECT_NEAR(TopLeft(tiles[2]).y, 1160 - 100, 1e-3);
}

struct ScrollScene : UiTestScene {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int clicks = 0;
  explicit ScrollScene(int rows) {
    GameObject* view = Ui("ScrollView", nullptr, {0, 0}, {400, 200});  // y 860..1060
    view->AddComponent<RectMask2D>();
    view->AddComponent<Image>()->color.a = 0;
    scroll = view->AddComponent<ScrollRect>();
    GameObject* c = Ui("Content", view->transform());
    content = c->GetComponent<RectTransform>();
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* layout = c->AddComponent<VerticalLayoutGroup>();
    layout->fitHeightToContent = true;
    layout->controlChildWidth = true;
    for (int i = 0; i < rows; ++i) ButtonObj("row", c->transform(), {0, 0}, {400, 50}, &clicks);
    scroll->content = content;
    Begin();
    Frame();
  }
  float Offset() { return content->anchoredPosition().y; }
};

TEST(ScrollRect, DragAndWheelMoveTheContentWithinBounds) {
  ScrollScene s(10);  // 500 units of content in a 200-unit view
  s.Drag({540, 900}, {540, 1000});
  EXPECT_NEAR(s.Offset(), 100, 1e-3);
  EXPECT_EQ(s.clicks, 0);  // a drag is not a click
  s.Drag({540, 900}, {540, 1500});
  EXPECT_NEAR(s.Offset(), 300, 1e-3);  // the bottom row reaches the view's bottom, no further
  Input::PointerMove({540, 950});      // the wheel works on the view under the mouse
  Input::Scroll(1);                    // away from the user: back towards the top
  s.Frame();
  EXPECT_NEAR(s.Offset(), 300 - s.scroll->scrollSensitivity, 1e-3);
  s.Drag({540, 1000}, {540, 200});
  EXPECT_NEAR(s.Offset(), 0, 1e-3);
  s.Tap({540, 1040});
  EXPECT_EQ(s.clicks, 1);  // a tap on a row still clicks it
  // Rows scrolled out of the view take no hits.
  EXPECT_EQ(UiTree::Raycast(&s.scene, {540, 700}), nullptr);
}

TEST(ScrollRect, ShortContentStaysAtTheTop) {
  ScrollScene s(2);
  s.Drag({540, 1040}, {540, 900});
  EXPECT_NEAR(s.Offset(), 0, 1e-3);
  s.Drag({540, 1000}, {540, 1200});
  EXPECT_NEAR(s.Offset(), 0, 1e-3);
}

}  // namespace

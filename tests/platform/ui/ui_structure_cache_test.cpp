// The UI keeps what it works out from the scene's structure (the walk, the groups above a
// graphic or a button, a layout's children, where a rectangle's parent rectangle comes from)
// until the structure of the UI changes; what is not structure (positions, sizes, the groups'
// values) is followed as it changes: the layout and the hit boxes are kept only while none of
// what they are worked out from changes, and the tint of a button is its state's when it is
// read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/scene/box_collider_2d.h"
#include "platform/ui/grid_layout_group.h"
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

// Each change a kept layout depends on, made between two raycasts with no frame between them
// (and no change of structure): the second raycast finds the button where it is now.
TEST(UiStructureCache, AKeptLayoutFollowsEveryValueItIsWorkedOutFrom) {
  struct Case {
    const char* change;
    void (*apply)(UiTestScene&, GameObject* list, GameObject* holder);
    Vector2 hitNow;  // a point on the button after the change
  };
  // The button is the second row of a vertical list (rows 100 high, top edge at 960 + 300)
  // inside a holder at the canvas's centre: at first its centre is (540, 960 + 150).
  const Case cases[] = {
      {"the rectangle of a row above it",
       [](UiTestScene&, GameObject* list, GameObject*) {
         list->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>()->SetSizeDelta(
             {200, 300});
       },
       {540, 960 - 50}},
      {"the list's spacing",
       [](UiTestScene&, GameObject* list, GameObject*) {
         list->GetComponent<VerticalLayoutGroup>()->spacing = 200;
       },
       {540, 960 - 50}},
      {"the list's padding",
       [](UiTestScene&, GameObject* list, GameObject*) {
         list->GetComponent<VerticalLayoutGroup>()->padding.top = 200;
       },
       {540, 960 - 50}},
      {"the holder's Transform, moved from outside",
       [](UiTestScene&, GameObject*, GameObject* holder) {
         holder->transform()->SetLocalPosition({300, 0, 0});
       },
       {540 + 300, 960 + 150}},
      {"the holder's scale",
       [](UiTestScene&, GameObject*, GameObject* holder) {
         holder->transform()->SetLocalScale({2, 2, 1});
       },
       {540, 960 + 300}},
      {"the canvas's scaler",
       [](UiTestScene& ui, GameObject*, GameObject*) {
         ui.canvas->referenceResolution = {540, 960};
         ui.canvas->PlaceTransform();  // as the canvas's LateUpdate does
       },
       {540, 960 + 300}},
      {"the screen's size",
       [](UiTestScene& ui, GameObject*, GameObject*) {
         Screen::SetSize(2160, 3840);
         ui.canvas->PlaceTransform();
       },
       {1080, 1920 + 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    UiTestScene ui;
    GameObject* holder = ui.Ui("holder", nullptr, {0, 0}, {400, 600});
    GameObject* list = ui.Ui("list", holder->transform(), {0, 300}, {400, 600});
    list->GetComponent<RectTransform>()->SetPivot({0.5f, 1});
    list->AddComponent<VerticalLayoutGroup>()->controlChildWidth = true;
    ui.Ui("row0", list->transform(), {0, 0}, {200, 100});
    int clicks = 0;
    ui.ButtonObj("button", list->transform(), {0, 0}, {200, 100}, &clicks);
    ui.Begin();
    ui.Frame();
    ASSERT_EQ(HitAt(ui, {540, 960 + 150}), "button");
    ASSERT_EQ(HitAt(ui, {540, 960 + 150}), "button") << "asked again, from what was kept";
    const uint64_t structure = ui.scene.structureVersion();
    c.apply(ui, list, holder);
    ASSERT_EQ(ui.scene.structureVersion(), structure);
    EXPECT_EQ(HitAt(ui, c.hitNow), "button");
    if (!(c.hitNow == Vector2{540, 960 + 150})) {
      EXPECT_NE(HitAt(ui, {540, 960 + 150}), "button") << "not where it was";
    }
  }
}

TEST(UiStructureCache, AGridKeepsItsLayoutUntilItsCellsChange) {
  UiTestScene ui;
  GameObject* grid = ui.Ui("grid", nullptr, {0, 0}, {400, 400});
  auto* layout = grid->AddComponent<GridLayoutGroup>();
  layout->cellSize = {100, 100};
  layout->constraint = GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
  layout->constraintCount = 2;
  ui.ImageObj("a", grid->transform());
  ui.ImageObj("b", grid->transform());
  ui.Begin();
  // Two cells side by side from the top left corner (340, 1160).
  EXPECT_EQ(HitAt(ui, {340 + 150, 1160 - 50}), "b");
  layout->constraintCount = 1;  // one column: b goes below a
  EXPECT_EQ(HitAt(ui, {340 + 150, 1160 - 50}), "none");
  EXPECT_EQ(HitAt(ui, {340 + 50, 1160 - 150}), "b");
  layout->cellSize = {200, 200};
  EXPECT_EQ(HitAt(ui, {340 + 150, 1160 - 150}), "a");
}

// A raycast passes over the graphics whose kept box on screen cannot hold the point: on
// turned, scaled, flattened and edge-on rectangles it finds what testing every graphic finds,
// at points over the whole screen and along the rectangles' edges.
TEST(UiStructureCache, ARaycastFindsWhatTestingEveryGraphicFinds) {
  struct Case {
    const char* shape;
    Vector3 euler;
    Vector3 scale;
  };
  const Case cases[] = {
      {"turned", {0, 0, 30}, {1, 1, 1}},
      {"turned and stretched", {0, 0, -75}, {3, 0.25f, 1}},
      {"tilted out of the screen", {60, 0, 0}, {1, 1, 1}},
      {"edge-on", {0, 90, 0}, {1, 1, 1}},
      {"flattened to a line", {0, 0, 0}, {0, 1, 1}},
      {"mirrored", {0, 0, 10}, {-1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    UiTestScene ui;
    ui.ImageObj("under", nullptr, {0, 0}, {1080, 1920});
    Image* shape = ui.ImageObj("shape", nullptr, {40, -20}, {300, 120});
    shape->transform()->SetLocalEulerAngles(c.euler);
    shape->transform()->SetLocalScale(c.scale);
    ui.ImageObj("small", shape->transform(), {100, 30}, {10, 10});
    ui.Begin();
    auto everyGraphic = [&](Vector2 p) -> Graphic* {
      const std::vector<UiTree::Node>& nodes = UiTree::GraphicsInOrder(&ui.scene);
      for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (UiTree::TakesHit(*it, p)) return it->graphic;
      }
      return nullptr;
    };
    std::vector<Vector2> points;
    for (float x = 0; x <= 1080; x += 7.5f) {
      for (float y = 600; y <= 1320; y += 7.5f) points.push_back({x, y});
    }
    // Along the edges of both rectangles, just inside and just outside.
    for (Image* g : {shape, shape->transform()->GetChild(0)->gameObject()->GetComponent<Image>()}) {
      Vector3 corners[4];
      g->rectTransform()->GetWorldCorners(corners);
      for (int k = 0; k < 4; ++k) {
        const Vector3 a = corners[k], b = corners[(k + 1) % 4];
        for (float t = 0; t <= 1; t += 0.125f) {
          const Vector2 q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
          for (float d : {-0.01f, 0.0f, 0.01f}) points.push_back({q.x + d, q.y - d});
        }
      }
    }
    int onShape = 0;
    for (Vector2 p : points) {
      Graphic* expected = everyGraphic(p);
      onShape += expected == shape;
      ASSERT_EQ(UiTree::Raycast(&ui.scene, p), expected) << p.x << ", " << p.y;
    }
    if (c.scale.x != 0 && c.euler.y != 90) {
      EXPECT_GT(onShape, 0);
    }
  }
}

// A canvas is placed again at the next frame once anything it is placed from changes, below
// another object or at the top of the hierarchy: the screen's centre, with its scale.
TEST(UiStructureCache, ACanvasIsPlacedAgainWhenWhatItIsPlacedFromChanges) {
  struct Case {
    const char* change;
    void (*apply)(Canvas*, GameObject* holder);
    Vector2 centre;  // the screen's centre after it
    float scale;
  };
  const Case cases[] = {
      {"its holder moved",
       [](Canvas*, GameObject* holder) {
         holder->transform()->SetLocalPosition({70, -30, 0});
       },
       {540, 960},
       1},
      {"its holder scaled and turned",
       [](Canvas*, GameObject* holder) {
         holder->transform()->SetLocalScale({2, 0.5f, 1});
         holder->transform()->SetLocalEulerAngles({0, 0, 20});
       },
       {540, 960},
       1},
      {"itself moved",
       [](Canvas* c, GameObject*) {
         c->transform()->SetPosition({5, 5, 0});
       },
       {540, 960},
       1},
      {"the screen's size",
       [](Canvas*, GameObject*) { Screen::SetSize(540, 960); },
       {270, 480},
       0.5f},
      {"its scaler",
       [](Canvas* c, GameObject*) {
         c->referenceResolution = {2160, 3840};
       },
       {540, 960},
       0.5f},
      {"moved to the top",
       [](Canvas* c, GameObject*) { c->transform()->SetParent(nullptr); },
       {540, 960},
       1},
  };
  for (const bool parented : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.change) + (parented ? ", below an object" : ", at the top"));
      UiTestScene ui;
      GameObject* holder = ui.scene.CreateObject("holder");
      holder->transform()->SetLocalPosition({-200, 100, 0});
      GameObject* obj = ui.scene.CreateObject("inner", parented ? holder->transform() : nullptr);
      auto* canvas = obj->AddComponent<Canvas>();
      ui.Begin();
      ui.Frame();
      ui.Frame();
      ASSERT_NEAR(obj->transform()->position().x, 540, 1e-3);
      c.apply(canvas, holder);
      ui.Frame();
      const Vector3 at = obj->transform()->position();
      EXPECT_NEAR(at.x, c.centre.x, 1e-3);
      EXPECT_NEAR(at.y, c.centre.y, 1e-3);
      EXPECT_NEAR(obj->transform()->lossyScale().x, c.scale, 1e-5);
      EXPECT_NEAR(obj->transform()->lossyScale().y, c.scale, 1e-5);
    }
  }
}

// Objects of the game (a collider moving in and out of play) are no change of the UI's
// structure: what the UI keeps holds through them. A UI component is.
TEST(UiStructureCache, OnlyTheUiStructureRenewsWhatTheUiKeeps) {
  UiTestScene ui;
  ui.ImageObj("image", nullptr);
  ui.Begin();
  const uint64_t kept = UiStructureVersion(ui.scene);
  GameObject* bottle = ui.scene.CreateObject("bottle");
  auto* collider = bottle->AddComponent<BoxCollider2D>();
  collider->SetEnabled(false);
  bottle->SetActive(false);
  ui.scene.Destroy(bottle);
  ui.Frame();
  EXPECT_EQ(UiStructureVersion(ui.scene), kept);
  GameObject* under = ui.scene.CreateObject("plain", ui.canvasObj->transform());
  EXPECT_EQ(UiStructureVersion(ui.scene), kept) << "an object with no UI component";
  under->AddComponent<Image>();
  EXPECT_NE(UiStructureVersion(ui.scene), kept);
  const uint64_t withImage = UiStructureVersion(ui.scene);
  // Deactivating or moving an object counts for the UI components on it or below it.
  GameObject* outer = ui.scene.CreateObject("outer", ui.canvasObj->transform());
  under->transform()->SetParent(outer->transform(), false);
  EXPECT_NE(UiStructureVersion(ui.scene), withImage);
  const uint64_t moved = UiStructureVersion(ui.scene);
  outer->SetActive(false);
  EXPECT_NE(UiStructureVersion(ui.scene), moved);
  EXPECT_EQ(HitAt(ui, kCentre), "image");
}

// A button made once the scene runs, its target graphic given after it was added, as the UI
// builders do: the target takes the tint of the button's state from the button's first frame,
// and follows its state (its own flag, the groups above it) with no frame in between.
TEST(UiStructureCache, AButtonsTargetFollowsItsStateFromItsFirstFrame) {
  UiTestScene ui;
  GameObject* panel = ui.Ui("panel", nullptr);
  auto* group = panel->AddComponent<CanvasGroup>();
  ui.Begin();
  ui.Frame();
  Image* image = ui.ImageObj("button", panel->transform());
  auto* button = image->gameObject()->AddComponent<Button>();
  button->disabledColor = {0.5f, 0.5f, 0.5f, 0.25f};
  button->targetGraphic = image;
  button->interactable = false;
  ui.Frame();
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.25f);
  button->interactable = true;
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 1);
  group->interactable = false;
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.25f);
  group->interactable = true;
  button->SetEnabled(false);
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 0.25f) << "left with the tint of a disabled button";
  button->interactable = false;
  button->SetEnabled(true);
  button->interactable = true;
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 1);
  // A copy follows its own state, the original its own.
  GameObject* copy = ui.scene.Instantiate(image->gameObject(), panel->transform());
  auto* copied = copy->GetComponent<Button>();
  copied->interactable = false;
  EXPECT_FLOAT_EQ(copy->GetComponent<Image>()->EffectiveColor().a, 0.25f);
  EXPECT_FLOAT_EQ(image->EffectiveColor().a, 1);
}

}  // namespace

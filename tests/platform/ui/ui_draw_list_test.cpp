/*
 * Builds small UI scenes, runs UiDrawList::Collect on them and checks the flat list of draw items
 * it returns. Each test sets up its objects through UiTestScene, calls Begin, collects once and
 * then looks items up by object name. The expected values are in screen pixels measured from the
 * top left, while the scene places objects from the bottom left, so the expected y is the screen
 * height minus the object's top edge.
 */
#include "platform/ui/ui_draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_scene.h"

using namespace engine;

namespace {

// Keeps the list's order, so comparing the result checks the drawing order as well as which
// objects were listed.
std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
  std::vector<std::string> out;
  for (auto& i : items) out.push_back(i.object->name());
  return out;
}

// The pointer goes into the caller's vector, so that vector must outlive it and stay unchanged. It
// is null when no item has the name, which is why the tests assert it before reading fields.
const UiDrawItem* Item(const std::vector<UiDrawItem>& items, const std::string& name) {
  for (auto& i : items) {
    if (i.object->name() == name) return &i;
  }
  return nullptr;
}

void ExpectRect(const UiRect& want, const UiRect& got) {
  EXPECT_NEAR(want.x, got.x, 1e-2);
  EXPECT_NEAR(want.y, got.y, 1e-2);
  EXPECT_NEAR(want.width, got.width, 1e-2);
  EXPECT_NEAR(want.height, got.height, 1e-2);
}

TEST(UiDrawList, ListsVisibleGraphicsInDrawingOrderInRendererPixels) {
  UiTestScene ui;
  Image* panel = ui.ImageObj("panel", nullptr, {0, 300}, {200, 100});
  panel->sprite = "board";
  panel->color = {1, 0, 0, 1};
  panel->type = Image::Type::FILLED;
  // Beyond a full fill; the item is expected to hold 1.
  panel->fillAmount = 1.5f;
  Text* label = ui.Ui("label", panel->transform(), {0, 0}, {200, 100})->AddComponent<Text>();
  label->text = "Level 12";
  label->fontSize = 40;
  label->alignment = TextAnchor::MIDDLE_CENTER;
  Image* gone = ui.ImageObj("faded", nullptr);
  gone->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  ui.ImageObj("inactive", nullptr)->gameObject()->SetActive(false);
  GameObject* lowObj = ui.scene.CreateObject("LowCanvas");
  // Sorts below the main canvas, so "under" comes first in the list although it is created last.
  lowObj->AddComponent<Canvas>()->sortingOrder = -1;
  GameObject* under = ui.scene.CreateObject("under", lowObj->transform());
  under->AddComponent<RectTransform>();
  under->AddComponent<Image>();
  ui.Begin();

  std::vector<UiDrawItem> items = UiDrawList::Collect(&ui.scene);
  EXPECT_EQ(Names(items), (std::vector<std::string>{"under", "panel", "label"}));
  const UiDrawItem* p = Item(items, "panel");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->kind, UiDrawItem::Kind::IMAGE);
  // The panel's centre is at (540, 960 + 300), so its left edge is 540 - 100 = 440 and its top is
  // 1920 - 1260 - 50 = 610 from the top.
  ExpectRect({440, 1920 - 1260 - 50, 200, 100}, p->rect);  // origin top left
  EXPECT_EQ(p->sprite, "board");
  EXPECT_EQ(p->imageType, Image::Type::FILLED);
  EXPECT_FLOAT_EQ(p->fillAmount, 1.0f);
  EXPECT_EQ(p->color, (Color{1, 0, 0, 1}));
  const UiDrawItem* t = Item(items, "label");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->kind, UiDrawItem::Kind::TEXT);
  EXPECT_EQ(t->text, "Level 12");
  EXPECT_FLOAT_EQ(t->fontPixelSize, 40);
  EXPECT_EQ(t->outlineWidth, 0);
  EXPECT_EQ(t->caret, -1);
}

TEST(UiDrawList, ColourCarriesTintAndGroupAlphaAndScaleAndTurnShowInTheRectAndTheOutline) {
  UiTestScene ui(540, 960);  // canvas scale 0.5
  GameObject* view = ui.Ui("view", nullptr, {0, 0}, {1080, 1920});
  view->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Button* button = ui.ButtonObj("button", view->transform(), {0, 0}, {200, 100}, nullptr);
  button->interactable = false;
  Text* label = ui.Ui("label", button->transform(), {0, 0}, {200, 100})->AddComponent<Text>();
  label->fontSize = 40;
  label->outlineWidth = 4;
  label->outlineColor = {0.1f, 0.2f, 0.3f, 0.8f};
  button->transform()->SetLocalEulerAngles({0, 0, 30});
  // The label is a child of the button, so this scale reaches its font size and outline too.
  button->transform()->SetLocalScale({2, 2, 1});
  ui.Begin();
  std::vector<UiDrawItem> items = UiDrawList::Collect(&ui.scene);
  const UiDrawItem* b = Item(items, "button");
  ASSERT_TRUE(b);
  Color d = button->disabledColor;
  EXPECT_NEAR(b->color.r, d.r, 1e-5);
  EXPECT_NEAR(b->color.a, d.a * 0.5f, 1e-5);
  // 200x100 units x 2 x canvas 0.5 = 200x100 px around the screen centre, turned 30 degrees
  // counter-clockwise, which the renderer's clockwise angle gives as -30.
  ExpectRect({270 - 100, 480 - 50, 200, 100}, b->rect);
  EXPECT_NEAR(b->rotation, -30, 1e-3);
  const UiDrawItem* t = Item(items, "label");
  ASSERT_TRUE(t);
  // 40 units x 2 x canvas 0.5 = 40 px.
  EXPECT_NEAR(t->fontPixelSize, 40, 1e-3);
  // The outline grows with the label and fades with its groups, as its glyphs do.
  EXPECT_NEAR(t->outlineWidth, 4, 1e-3);
  EXPECT_NEAR(t->outlineColor.r, 0.1f, 1e-5);
  EXPECT_NEAR(t->outlineColor.b, 0.3f, 1e-5);
  // The button's tint goes to its target graphic, the image, so the label's outline takes only the
  // group's alpha: 0.8 x 0.5 = 0.4.
  EXPECT_NEAR(t->outlineColor.a, 0.8f * 0.5f, 1e-5);
}

TEST(UiDrawList, MasksGiveClipsAndTheFocusedFieldItsCaret) {
  UiTestScene ui;
  GameObject* viewport = ui.Ui("viewport", nullptr, {0, 0}, {400, 200});
  viewport->AddComponent<RectMask2D>();
  // Without a graphic of its own the viewport would have no item to check.
  viewport->AddComponent<Image>();
  ui.ImageObj("row", viewport->transform(), {0, 0}, {400, 600});
  Image* box = ui.ImageObj("field", nullptr, {0, 500}, {400, 80});
  auto* field = box->gameObject()->AddComponent<InputField>();
  Text* text = ui.Ui("Text", box->transform())->AddComponent<Text>();
  field->textComponent = text;
  field->SetContentType(InputField::ContentType::PASSWORD);
  ui.Begin();
  field->ActivateInputField();
  field->InsertText("abc");
  // Moves the caret from 3, after the inserted text, to 2.
  field->MoveCaretLeft();
  std::vector<UiDrawItem> items = UiDrawList::Collect(&ui.scene);
  const UiDrawItem* v = Item(items, "viewport");
  const UiDrawItem* r = Item(items, "row");
  ASSERT_TRUE(v && r);
  EXPECT_FALSE(v->clipped);  // a mask clips what is below it, not itself
  ASSERT_TRUE(r->clipped);
  // This is the viewport's rectangle, not the row's: left 540 - 200 = 340, top 1920 - 960 - 100 =
  // 860. The 600 high row would start at 660.
  ExpectRect({340, 860, 400, 200}, r->clip);
  const UiDrawItem* t = Item(items, "Text");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->text, "***");
  EXPECT_EQ(t->caret, 2);
}

}  // namespace

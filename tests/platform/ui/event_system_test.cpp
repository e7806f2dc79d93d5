/*
 * Checks how a pointer position becomes a hit, and a hit becomes a click, a tint or a focus. The
 * first tests query CanvasGroup::Of and UiTree::Raycast directly on a scene that has not begun;
 * the later ones call Begin, feed pointer events to Input and run a frame so that the event system
 * acts on them. Positions given to the scene's helpers are offsets from the parent's centre, while
 * taps and ray casts use screen pixels with the origin at the bottom left.
 */
#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tree.h"
#include "tests/platform/ui/ui_test_scene.h"

using namespace engine;

namespace {

// The middle of a 1080 x 1920 screen, where an object placed at offset (0, 0) on the canvas is
// centred.
const Vector2 kCentre{540, 960};

TEST(CanvasGroup, EffectiveValuesCombineDownTheHierarchy) {
  UiTestScene ui;
  GameObject* view = ui.Ui("view", nullptr);
  GameObject* panel = ui.Ui("panel", view->transform());
  GameObject* leaf = ui.Ui("leaf", panel->transform());
  auto* outer = view->AddComponent<CanvasGroup>();
  auto* inner = panel->AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  inner->alpha = 0.4f;
  inner->interactable = false;
  CanvasGroup::Effective e = CanvasGroup::Of(leaf);
  // Alphas multiply, 0.5 x 0.4 = 0.2, whereas one false flag anywhere up the chain makes the
  // combined flag false.
  EXPECT_NEAR(e.alpha, 0.2f, 1e-6);
  EXPECT_FALSE(e.interactable);
  EXPECT_TRUE(e.blocksRaycasts);

  outer->blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::Of(leaf).blocksRaycasts);
  // A group that ignores its parents cuts the chain there.
  inner->ignoreParentGroups = true;
  // The outer group's 0.5 and its false blocksRaycasts both drop out; interactable stays false
  // because that is the inner group's own value.
  e = CanvasGroup::Of(leaf);
  EXPECT_NEAR(e.alpha, 0.4f, 1e-6);
  EXPECT_TRUE(e.blocksRaycasts);
  EXPECT_FALSE(e.interactable);
  // A disabled group counts for nothing.
  inner->SetEnabled(false);
  // The disabled group's ignoreParentGroups lapses with its other values, so the outer group
  // counts again.
  e = CanvasGroup::Of(leaf);
  EXPECT_NEAR(e.alpha, 0.5f, 1e-6);
  EXPECT_TRUE(e.interactable);
  EXPECT_FALSE(e.blocksRaycasts);
  // The canvas object lies above both groups and has none of its own, which gives the neutral
  // alpha of 1.
  EXPECT_NEAR(CanvasGroup::Of(ui.canvasObj).alpha, 1.0f, 1e-6);
}

TEST(HitTest, HonoursRaycastTargetsGroupsActivityAndDrawingOrder) {
  UiTestScene ui;
  Image* back = ui.ImageObj("back", nullptr, {0, 0}, {400, 400});
  Image* front = ui.ImageObj("front", nullptr, {0, 0}, {200, 200});
  Image* label = ui.ImageObj("label", front->transform(), {0, 0}, {50, 50});

  auto hit = [&](Vector2 p) -> std::string {
    Graphic* g = UiTree::Raycast(&ui.scene, p);
    return g ? g->gameObject()->name() : "none";
  };
  EXPECT_EQ(hit(kCentre), "label");          // children above parents
  EXPECT_EQ(hit({540 + 60, 960}), "front");  // later siblings above earlier ones
  EXPECT_EQ(hit({540 + 150, 960}), "back");
  EXPECT_EQ(hit({540 + 250, 960}), "none");

  // The label lets the pointer through from here on, so the checks below are about front and back
  // alone.
  label->raycastTarget = false;
  EXPECT_EQ(hit(kCentre), "front");
  front->color.a = 0;  // fully transparent still takes hits
  EXPECT_EQ(hit(kCentre), "front");
  front->SetEnabled(false);
  EXPECT_EQ(hit(kCentre), "back");
  front->SetEnabled(true);
  front->gameObject()->SetActive(false);
  EXPECT_EQ(hit(kCentre), "back");
  front->gameObject()->SetActive(true);

  auto* group = front->gameObject()->AddComponent<CanvasGroup>();
  // A group on the object itself takes its graphic out of the hit test, although the image's
  // raycastTarget is still true.
  group->blocksRaycasts = false;
  EXPECT_EQ(hit(kCentre), "back");
  group->blocksRaycasts = true;
  EXPECT_EQ(hit(kCentre), "front");

  // Moving a sibling last puts it on top.
  back->transform()->SetAsLastSibling();
  EXPECT_EQ(hit(kCentre), "back");
}

TEST(HitTest, CanvasesStackBySortingOrderAndMasksClip) {
  UiTestScene ui;
  ui.ImageObj("low", nullptr, {0, 0}, {300, 300});
  GameObject* topObj = ui.scene.CreateObject("Overlay");
  auto* top = topObj->AddComponent<Canvas>();
  top->PlaceTransform();
  GameObject* popup = ui.scene.CreateObject("popup", topObj->transform());
  popup->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                            {100, 100});
  popup->AddComponent<Image>();
  auto name = [&](Vector2 p) {
    Graphic* g = UiTree::Raycast(&ui.scene, p);
    return g ? g->gameObject()->name() : std::string("none");
  };
  EXPECT_EQ(name(kCentre), "popup");  // equal orders: the later canvas is on top
  // Raising the first canvas to 5 beats the later one's creation order; 10 then puts the later one
  // back on top.
  ui.canvas->sortingOrder = 5;
  EXPECT_EQ(name(kCentre), "low");
  top->sortingOrder = 10;
  EXPECT_EQ(name(kCentre), "popup");

  // A viewport's mask hides the parts of its content outside it, for hits too.
  GameObject* viewport = ui.Ui("viewport", nullptr, {0, -500}, {200, 100});
  viewport->AddComponent<RectMask2D>();
  ui.ImageObj("row", viewport->transform(), {0, 0}, {200, 400});
  // The viewport spans y 410 to 510 and the row 260 to 660. The point at 580 is therefore inside
  // the row but outside the mask.
  EXPECT_EQ(name({540, 460}), "row");
  EXPECT_EQ(name({540, 460 + 120}), "none");
}

TEST(Click, NeedsPressAndReleaseOnTheSameInteractableButton) {
  UiTestScene ui;
  int a = 0, b = 0;
  Button* left = ui.ButtonObj("A", nullptr, {-200, 0}, {200, 200}, &a);
  ui.ButtonObj("B", nullptr, {200, 0}, {200, 200}, &b);
  ui.ImageObj("label", left->transform(), {0, 0}, {80, 40});  // a child graphic over the button
  ui.Begin();
  const Vector2 onA{340, 960}, onB{740, 960};

  ui.Tap(onA);
  EXPECT_EQ(a, 1);  // the hit on the child reaches the button above it
  // Each drag presses one button and releases on the other, so neither press is completed on the
  // button it began on.
  ui.Drag(onA, onB);
  ui.Drag(onB, onA);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  ui.Tap({540, 200});
  EXPECT_EQ(a + b, 1);

  left->interactable = false;
  ui.Tap(onA);
  EXPECT_EQ(a, 1);
  left->interactable = true;
  // The button's own flag is true again here; the group on the canvas alone blocks the tap.
  auto* group = ui.canvasObj->AddComponent<CanvasGroup>();
  group->interactable = false;
  ui.Tap(onA);
  EXPECT_EQ(a, 1);
  group->interactable = true;

  // Made not interactable while held: the release clicks nothing.
  Input::PointerDown(onA);
  // This frame lets the press be handled while the button is still interactable. Without it the
  // flag would already be false at the press, and the case of a held button would not be tested.
  ui.Frame();
  left->interactable = false;
  Input::PointerUp(onA);
  ui.Frame();
  EXPECT_EQ(a, 1);
  left->interactable = true;
  // The abandoned press leaves nothing behind: the next full tap counts once, from 1 to 2.
  ui.Tap(onA);
  EXPECT_EQ(a, 2);
}

TEST(Click, TintFollowsPressAndInteractable) {
  UiTestScene ui;
  Button* button = ui.ButtonObj("B", nullptr, {0, 0}, {200, 200}, nullptr);
  auto* img = static_cast<Image*>(button->targetGraphic.get());
  ui.Begin();
  Input::PointerDown(kCentre);
  ui.Frame();
  EXPECT_EQ(img->tint(), button->pressedColor);
  Input::PointerMove({540, 100});  // held, but off the button
  // The tint follows the pointer as well as the press: it returns to normal while the pointer is
  // still held down outside.
  ui.Frame();
  EXPECT_EQ(img->tint(), button->normalColor);
  Input::PointerUp({540, 100});
  ui.Frame();
  button->interactable = false;
  // The tint is read after a frame, as the event system and the button have then seen the new
  // flag.
  ui.Frame();
  EXPECT_EQ(img->tint(), button->disabledColor);
}

TEST(PointerOverUi, TrueOnlyOverGraphicsThatBlock) {
  UiTestScene ui;
  Image* panel = ui.ImageObj("panel", nullptr, {0, 0}, {200, 200});
  ui.Begin();
  Input::PointerDown(kCentre);
  ui.Frame();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
  // Pointer 3 never went down, so it is over nothing, even though pointer 0 is on the panel.
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
  panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  // No frame runs after the group is added; the answer has to reflect the current state of the
  // scene.
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  Input::PointerUp(kCentre);
  ui.Frame();
  Input::PointerDown({100, 100});
  ui.Frame();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST(Focus, PressFocusesAFieldAndAPressElsewhereEndsTheEdit) {
  UiTestScene ui;
  Image* box = ui.ImageObj("field", nullptr, {0, 300}, {400, 80});
  auto* field = box->gameObject()->AddComponent<InputField>();
  field->targetGraphic = box;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  ui.ImageObj("other", nullptr, {0, -300}, {400, 80});
  ui.Begin();
  // The field's centre is at y 960 + 300 = 1260 and the other image's at 660.
  ui.Tap({540, 1260});
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(InputField::focused(), field);
  field->InsertText("abc");
  ui.Tap({540, 660});
  EXPECT_FALSE(field->isFocused());
  // The other image is neither a button nor a field, yet pressing it ends the edit, with exactly
  // one event carrying the final text.
  EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
  field->interactable = false;
  ui.Tap({540, 1260});
  EXPECT_FALSE(field->isFocused());
}

}  // namespace

namespace {

// A tile component that counts its own clicks, as a shop tile or a list row would.
class Tile : public engine::Component {
  ENGINE_COMPONENT(Tile)
 public:
  int picked = 0;
  void Pick() { ++picked; }
};

TEST(Click, ClonedButtonsActOnTheirOwnClone) {
  UiTestScene ui;
  Button* button = ui.ButtonObj("Tile", nullptr, {-200, 0}, {150, 150}, nullptr);
  auto* tile = button->gameObject()->AddComponent<Tile>();
  Ref<Tile> ref = tile;
  // The listener reaches its tile through a Ref and not a raw pointer. The counts below show that
  // in the clone's copy of the listener this Ref leads to the clone's own Tile.
  button->onClick.AddListener([ref] {
    if (ref) ref->Pick();
  });
  // Given a component, Instantiate clones the whole object, button and rectangle included, and
  // returns the matching component of the clone.
  Tile* copy = ui.scene.Instantiate(tile, ui.canvasObj->transform());
  // Moved away from the original's place, so that each tap below can reach only one of the two.
  copy->GetComponent<RectTransform>()->SetAnchoredPosition({200, 0});
  ui.Begin();
  ui.Tap({740, 960});
  EXPECT_EQ(copy->picked, 1);
  EXPECT_EQ(tile->picked, 0);
  ui.Tap({340, 960});
  EXPECT_EQ(tile->picked, 1);
}

}  // namespace

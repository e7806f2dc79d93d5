/*
 * Presses buttons by name through EventSystem::ClickByName and checks both outcomes: a click that
 * acts like a real press, or a refusal that gives its reason in the result and in one log line.
 * Each test builds its scene, starts it with Begin and only then asks for a click. The counters
 * handed to ButtonObj show whether a handler ran, so a refusal is proved by an unchanged count as
 * well as by its text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/input_field.h"
#include "tests/platform/ui/ui_test_scene.h"

using namespace engine;
using ui_test::LogCapture;

namespace {

TEST(ClickByName, DeliversAPressAtTheButtonsCentre) {
  UiTestScene ui;
  int clicks = 0;
  GameObject* panel = ui.Ui("panel", nullptr, {200, -300}, {400, 400});
  ui.ButtonObj("Undo", panel->transform(), {50, 50}, {120, 120}, &clicks);
  Image* fieldBox = ui.ImageObj("field", nullptr, {0, 600}, {300, 80});
  auto* field = fieldBox->gameObject()->AddComponent<InputField>();
  ui.Begin();
  // Focused beforehand, so that the last check has a focus to lose.
  field->ActivateInputField();
  const engine::Result<> clicked = EventSystem::ClickByName("Undo");
  EXPECT_TRUE(clicked);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clicked.error(), "");
  // As a real press would, it took the focus from the field.
  EXPECT_FALSE(field->isFocused());
}

TEST(ClickByName, RefusesHiddenCoveredAndDisabledButtons) {
  UiTestScene ui;
  LogCapture log;
  int clicks = 0;
  GameObject* view = ui.Ui("view", nullptr, {0, 0}, {600, 600});
  auto* group = view->AddComponent<CanvasGroup>();
  Button* button = ui.ButtonObj("Play", view->transform(), {0, 0}, {200, 100}, &clicks);
  ui.Begin();

  auto* rt = button->GetComponent<RectTransform>();
  Image* cover = nullptr;  // made by the steps that need it
  // One way to make the button unpressable, how to undo it, and a part of the expected error. All
  // steps share one button, so reset has to restore whatever set changed or the next step would be
  // refused for the wrong reason.
  struct Step {
    const char* what;
    std::function<void()> set, reset;
    const char* reason;
  };
  const Step steps[] = {
      {"faded-out view", [&] { group->alpha = 0, group->blocksRaycasts = false; },
       [&] { group->alpha = 1, group->blocksRaycasts = true; }, "hidden"},
      {"faded out over another view",
       [&] {
         // Alpha stays 1 here, and the pointer passes through Play to the Backdrop behind it. The
         // reason must still be "hidden", not "covered by 'Backdrop'".
         group->blocksRaycasts = false;
         cover = ui.ImageObj("Backdrop", nullptr, {0, 0}, {800, 800});
         cover->transform()->SetAsFirstSibling();
       },
       [&] {
         group->blocksRaycasts = true;
         cover->gameObject()->SetActive(false);
       },
       "hidden"},
      {"inactive", [&] { button->gameObject()->SetActive(false); },
       [&] { button->gameObject()->SetActive(true); }, "not active"},
      {"not interactable", [&] { button->interactable = false; },
       [&] { button->interactable = true; }, "not interactable"},
      {"group not interactable", [&] { group->interactable = false; },
       [&] { group->interactable = true; }, "not interactable"},
      {"covered by a popup",
       [&] {
         // A new image is the last sibling and so lies above the view, unlike the Backdrop, which
         // was moved first.
         cover = ui.ImageObj("Popup", nullptr, {0, 0}, {800, 800});
       },
       [&] { cover->gameObject()->SetActive(false); }, "covered by 'Popup'"},
      {"off screen",
       [&] {
         rt->SetAnchoredPosition({2000, 0});
       },
       [&] {
         rt->SetAnchoredPosition({0, 0});
       },
       "off screen"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.set();
    log.lines.clear();
    const engine::Result<> refused = EventSystem::ClickByName("Play");
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error().find(step.reason), std::string::npos) << refused.error();
    // An ASSERT, because the next line indexes the list.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("click Play refused"), std::string::npos) << log.lines[0];
    EXPECT_EQ(clicks, 0);
    step.reset();
  }
  // With every step undone the same button works again, so no refusal left anything behind.
  EXPECT_TRUE(EventSystem::ClickByName("Play"));
  EXPECT_EQ(clicks, 1);
  const engine::Result<> none = EventSystem::ClickByName("Nothing");
  EXPECT_FALSE(none);
  EXPECT_NE(none.error().find("no button"), std::string::npos);
}

TEST(ClickByName, PicksTheVisibleOneOfTwoSameNamedButtons) {
  UiTestScene ui;
  int hidden = 0, shown = 0;
  GameObject* back = ui.Ui("back", nullptr, {0, 0}, {600, 600});
  // The first "Close" is active and interactable; only its group keeps the pointer off it, and
  // that must be enough to pass it over.
  back->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  ui.ButtonObj("Close", back->transform(), {0, 0}, {100, 100}, &hidden);
  ui.ButtonObj("Close", nullptr, {0, 400}, {100, 100}, &shown);
  ui.Begin();
  EXPECT_TRUE(EventSystem::ClickByName("Close"));
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(shown, 1);
}

}  // namespace

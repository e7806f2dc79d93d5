/*
 * Steps views through their fades on the virtual clock. ShowView and HideView move the alpha
 * gradually, while isShow and the two input flags change when a fade completes, so the checks sit
 * on either side of the 0.1 s fade time. The last test covers SplashScreen, which starts its own
 * fade after a delay.
 */
#include "screens/base_view.h"

#include <gtest/gtest.h>

#include "screens/splash_screen.h"
#include "screens_fixture.h"

namespace {

// The least a concrete view needs, so that the tests see the behaviour of BaseView alone.
class PlainView : public BaseView {
  ENGINE_COMPONENT(PlainView)
 public:
  void InitView() override {}
};

class BaseViewTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    view = MakeView<PlainView>("View", false);
    scene.Begin();
  }
  engine::CanvasGroup& group() { return *view->canvasGroup; }
  PlainView* view = nullptr;
};

TEST_F(BaseViewTest, ShowFadesInOverATenthAndOnlyThenTakesInput) {
  group().alpha = 0.7f;  // a show always starts from transparent
  view->ShowView();
  EXPECT_FLOAT_EQ(group().alpha, 0.0f);

  // Three frames of 1/60 s reach 0.05 s, half of the fade. The wide bounds around 0.5 leave room
  // for the shape of the curve.
  Run(0.05f);
  EXPECT_GT(group().alpha, 0.3f);
  EXPECT_LT(group().alpha, 0.7f);
  EXPECT_FALSE(group().interactable);
  EXPECT_FALSE(group().blocksRaycasts);
  EXPECT_FALSE(view->isShow);

  Run(0.06f);
  EXPECT_FLOAT_EQ(group().alpha, 1.0f);
  EXPECT_TRUE(group().interactable);
  EXPECT_TRUE(group().blocksRaycasts);
  EXPECT_TRUE(view->isShow);
}

TEST_F(BaseViewTest, HideFadesOutFromTheCurrentAlphaAndKeepsInputUntilTheEnd) {
  view->ShowView();
  Run(0.2f);
  view->HideView();
  Run(0.05f);
  EXPECT_GT(group().alpha, 0.3f);
  EXPECT_TRUE(group().interactable);
  EXPECT_TRUE(view->isShow);

  Run(0.06f);
  EXPECT_FLOAT_EQ(group().alpha, 0.0f);
  EXPECT_FALSE(group().interactable);
  EXPECT_FALSE(group().blocksRaycasts);
  EXPECT_FALSE(view->isShow);
}

TEST_F(BaseViewTest, TheFadeThatCompletesLastDecides) {
  view->ShowView();
  Run(0.05f);
  view->HideView();  // completes at 0.15 s, after the show's completion at 0.1 s
  // Whole frames bring the clock to about 0.133 s, past the end of the show and before the end of
  // the hide. Neither call cancels the other's fade.
  Run(0.07f);
  EXPECT_TRUE(view->isShow) << "the show completed first";
  Run(0.05f);
  EXPECT_FALSE(view->isShow);
  EXPECT_FLOAT_EQ(group().alpha, 0.0f);
  EXPECT_FALSE(group().interactable);
}

TEST_F(BaseViewTest, ShowWithTextOnAPlainViewIsAPlainShow) {
  view->ShowView(std::string("ignored"));
  Run(0.12f);
  EXPECT_TRUE(view->isShow);
  EXPECT_FLOAT_EQ(group().alpha, 1.0f);
}

TEST_F(BaseViewTest, ShowingAShownViewRestartsFromTransparent) {
  view->ShowView();
  Run(0.2f);
  view->ShowView();
  EXPECT_FLOAT_EQ(group().alpha, 0.0f);
  EXPECT_TRUE(group().interactable) << "input stays as it was during the new fade";
  Run(0.12f);
  EXPECT_FLOAT_EQ(group().alpha, 1.0f);
}

TEST_F(BaseViewTest, HidingAHiddenViewResetsItsInput) {
  group().interactable = true;  // a scene may start a hidden view with input on
  view->HideView();
  // The fade has to run to its end even though the alpha is already 0, because its completion
  // clears the flags.
  Run(0.12f);
  EXPECT_FLOAT_EQ(group().alpha, 0.0f);
  EXPECT_FALSE(group().interactable);
  EXPECT_FALSE(group().blocksRaycasts);
}

TEST_F(BaseViewTest, AViewIsNeverDeactivatedToHideIt) {
  view->ShowView();
  Run(0.2f);
  view->HideView();
  Run(0.2f);
  EXPECT_TRUE(view->gameObject()->activeSelf());
}

TEST_F(ScreensTest, SplashKeepsItsAlphaForASecondThenIsGoneAndClickThroughAtOneAndAHalf) {
  engine::GameObject* go = scene.CreateObject("Splash");
  auto* group = go->AddComponent<engine::CanvasGroup>();
  // Set by hand and not through MakeView, which would give 0 or 1: with 0.9 the test can tell that
  // the splash leaves its starting alpha alone.
  group->alpha = 0.9f;
  auto* splash = go->AddComponent<SplashScreen>();
  splash->canvasGroup = group;
  scene.Begin();

  Run(0.99f);
  EXPECT_FLOAT_EQ(group->alpha, 0.9f);
  EXPECT_TRUE(group->blocksRaycasts);
  // At 1.25 s the half-second fade is midway, near 0.45 if it runs evenly from 0.9.
  Run(0.26f);
  EXPECT_GT(group->alpha, 0.2f);
  EXPECT_LT(group->alpha, 0.7f);
  Run(0.27f);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_TRUE(go->activeSelf());
}

}  // namespace

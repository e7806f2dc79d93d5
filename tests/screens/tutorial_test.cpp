/*
 * Steps the tutorial one frame at a time and checks the hands, the guide text and whether its
 * object is still active. The first level's tutorial is driven by writing its step, as the game
 * would on a tap, and the second by a pointer press. Both end with the tutorial switching its own
 * object off.
 */
#include "screens/tutorial.h"

#include <gtest/gtest.h>

#include "platform/scene/input.h"
#include "platform/ui/text.h"
#include "screens_fixture.h"

namespace {

class TutorialTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The input state is static and outlives a test, so it is cleared here and again in TearDown.
    // A press left over would close the level two tutorial too early.
    engine::Input::Reset();
    tutorial = scene.CreateObject("Tutorial")->AddComponent<Tutorial>();
    hand1 = scene.CreateObject("Hand1", tutorial->transform());
    hand2 = scene.CreateObject("Hand2", tutorial->transform());
    text = scene.CreateObject("Text")->AddComponent<engine::Text>();
    tutorial->hand1 = hand1;
    tutorial->hand2 = hand2;
    tutorial->guideTxt = text;
  }
  void TearDown() override {
    engine::Input::Reset();
    ScreensTest::TearDown();
  }
  // Tests call PointerDown between frames. BeginFrame comes first, and the scene update after it
  // must see that press.
  void Frame() {
    engine::Input::BeginFrame();
    scene.Frame(FRAME);
  }
  bool Active() const { return tutorial->gameObject()->activeSelf(); }

  Tutorial* tutorial = nullptr;
  engine::GameObject* hand1 = nullptr;
  engine::GameObject* hand2 = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(TutorialTest, LevelOneFollowsTheStepAndGoesAwayWhenThePourStarts) {
  tutorial->step = 5;  // the step starts at 0 when the component first starts
  scene.Begin();
  Frame();
  EXPECT_EQ(tutorial->step, 0);
  EXPECT_TRUE(hand1->activeSelf());
  EXPECT_FALSE(hand2->activeSelf());
  EXPECT_EQ(text->text, "Click The First Bottle");

  tutorial->step = 1;
  Frame();
  EXPECT_FALSE(hand1->activeSelf());
  EXPECT_TRUE(hand2->activeSelf());
  EXPECT_EQ(text->text, "Click To Pour Water");

  tutorial->step = 2;
  Frame();
  EXPECT_FALSE(Active());

  // Activated again (a replay does not do it, a new launch does): the step is kept.
  tutorial->gameObject()->SetActive(true);
  // Start ran once already, so step stays at 2 and this one frame is enough to switch the object
  // off again.
  Frame();
  EXPECT_EQ(tutorial->step, 2);
  EXPECT_FALSE(Active());
}

TEST_F(TutorialTest, LevelTwoShowsTheRuleUntilTheFirstPressAnywhere) {
  tutorial->currentType = Tutorial::TYPE::TYPE2;
  scene.Begin();
  // Two frames without a press show that the rule does not go away by itself.
  Frame();
  Frame();
  EXPECT_TRUE(Active());
  EXPECT_FALSE(hand1->activeSelf());
  EXPECT_FALSE(hand2->activeSelf());
  EXPECT_EQ(text->text, "Only SAME COLOR Liquid can be poured on top of each other");

  engine::Input::PointerDown({10, 10});
  Frame();
  EXPECT_FALSE(Active());
}

}  // namespace

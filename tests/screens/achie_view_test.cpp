#include "screens/achie_view.h"

#include <gtest/gtest.h>

#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "platform/ui/rect_transform.h"
#include "screens/profile_view.h"
#include "screens/ui_manager.h"
#include "screens_fixture.h"

namespace {

class AchievementBoardTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    MakeAudio();
    game = MakeGame(11, 100);
    ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
    game->uiManager = ui;
    profile = MakeView<ProfileView>("ProfileView", false);
    ui->profileView = profile;
    popup = MakeView<AchieView>("AchieView", false);
    profile->achieView = popup;
    profile->achieDataList.resize(ProfileView::TRACKED_ENTRIES);
    for (int i = 0; i < ProfileView::TRACKED_ENTRIES; ++i) {
      AchievementData& d = profile->achieDataList[static_cast<size_t>(i)];
      d.achieID = i;
      d.maxValue = 10;
      d.currentValue = 10;
    }
    engine::Screen::SetSize(1080, 1920);
    camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 12;
    board = scene.CreateObject("AchieBoard");
    popup->achieBoard = board->AddComponent<engine::RectTransform>();
    scene.Begin();
  }
  float BoardY() const { return board->transform()->position().y; }

  GameManager* game = nullptr;
  UIManager* ui = nullptr;
  ProfileView* profile = nullptr;
  AchieView* popup = nullptr;
  engine::Camera* camera = nullptr;
  engine::GameObject* board = nullptr;
};

// The camera's size follows the level in play: a replay pressed while a milestone popup slides
// in builds the next level and may resize the camera between the two slides. The board must
// still come back to where it was.
TEST_F(AchievementBoardTest, TheBoardComesBackToRestWhenTheCameraChangesMidSequence) {
  float rest = BoardY();
  profile->UnlockAchie(4);
  Run(0.3f);  // the board is sliding in
  camera->orthographicSize = 13;
  Run(0.3f);
  EXPECT_LT(BoardY(), rest - 400.0f) << "the board has slid in";
  Run(1.8f);
  EXPECT_NEAR(BoardY(), rest, 0.5f);
}

// A second popup shown while the first is in: the board stays in, the popup stays shown, and
// both leave with the latest showing; the board comes back to where it was.
TEST_F(AchievementBoardTest, AShowingDuringAnotherKeepsTheBoardInUntilTheLatestLeaves) {
  const float rest = BoardY();
  const float in = rest - AchieView::SLIDE_UNITS * 1920.0f / 24.0f;
  profile->UnlockAchie(1);
  Run(1.0f);
  profile->CheckUnlockAchie(4);
  Run(0.5f);  // 1.5 s
  EXPECT_NEAR(BoardY(), in, 0.5f) << "the board does not slide a second time";
  Run(1.0f);  // 2.5 s: the first showing has ended
  EXPECT_TRUE(popup->isShow);
  EXPECT_NEAR(BoardY(), in, 0.5f);
  Run(1.0f);  // 3.5 s: the second has ended
  EXPECT_FALSE(popup->isShow);
  EXPECT_NEAR(BoardY(), rest, 0.5f);
}

}  // namespace

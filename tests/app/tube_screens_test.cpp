// The bottle with the real screens: the level-3 guided step that a bottle's return opens, and
// the skins of the screens' skin holder.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/game_object.h"
#include "platform/core/player_prefs.h"
#include "platform/scene/sprite_renderer.h"
#include "screens/bottle_skin_manager.h"
#include "screens/game_view.h"
#include "screens/screens_for_game.h"
#include "screens/ui_manager.h"
#include "tests/puzzle/tube_test_scene.h"

using tube_test::A;
using tube_test::TubeScene;

namespace {

// The preference is set before the bottle is made, because preparing the bottle is what reads it.
// Skins count from zero, so 2 picks the third entry of both lists, and the cover over hidden
// layers takes its sprite from the mask list too.
TEST(TubeControllerTest, SkinFromThePreferenceOnPreparation) {
  ScreensForGame link;
  TubeScene board;
  board.game->screens = &link;
  auto* skins = board.scene.CreateObject("Skins")->AddComponent<BottleSkinManager>();
  skins->tubeSkinList = {"Bottle0_Body", "Bottle1_Body", "Bottle2_Body"};
  skins->tubeMaskList = {"Bottle0_Mask", "Bottle1_Mask", "Bottle2_Mask"};
  board.game->bottleSkinManager = skins;
  engine::PlayerPrefs::SetInt("CurrentBottle", 2);
  TubeController* tube = board.Bottle(0, 0, {A});
  EXPECT_EQ(tube->bottleBodySR->sprite, "Bottle2_Body");
  EXPECT_EQ(tube->bottleMaskSR->sprite, "Bottle2_Mask");
  EXPECT_EQ(tube->bottleHideSR->sprite, "Bottle2_Mask");
  EXPECT_EQ(tube->bottleMaskSR->material, "Liquid") << "a skin change keeps the material";

  tube->ChangeSkin(1);
  EXPECT_EQ(tube->bottleBodySR->sprite, "Bottle1_Body");
  // The lists hold three entries, 0 to 2, so 3 is the first index past the end; body and mask both
  // stay on skin 1.
  tube->ChangeSkin(3);  // no such skin: nothing changes
  EXPECT_EQ(tube->bottleBodySR->sprite, "Bottle1_Body");
  EXPECT_EQ(tube->bottleMaskSR->sprite, "Bottle1_Mask");
}

// --- the booster tutorial of level 3 ---

struct TutorialCase {
  int level;
  // Length given to the undo list before the pour; the records are left at their defaults, since
  // the cases vary only how many there are.
  int undoRecords;
  bool finished;
  bool shown;
};

// Googletest calls this to describe a case in its output: the third case reads "level 3, 1
// records, done". The expected result is left out.
void PrintTo(const TutorialCase& c, std::ostream* os) {
  *os << "level " << c.level << ", " << c.undoRecords << " records" << (c.finished ? ", done" : "");
}

class BoosterTutorialTest : public testing::TestWithParam<TutorialCase> {};

TEST_P(BoosterTutorialTest, ShownAtTheEndOfAReturnOnLevel3AfterTheFirstMove) {
  const TutorialCase& c = GetParam();
  ScreensForGame link;
  TubeScene board;
  board.game->screens = &link;
  // The screens stay asleep under an inactive root; only the tutorial's object is looked at.
  engine::GameObject* ui = board.scene.CreateObject("UI");
  // Must come before the components are added, or they would wake on an active object.
  ui->SetActive(false);
  auto* screens = ui->AddComponent<UIManager>();
  auto* gameView = ui->AddComponent<GameView>();
  screens->gameView = gameView;
  engine::GameObject* tut = board.scene.CreateObject("BoosterTut");
  // Hidden at first, so that finding it active later proves the bottle's return opened it.
  tut->SetActive(false);
  gameView->boosterTut = tut;
  gameView->undoRemain = 1;  // the undo the guided step points to can be taken
  board.game->uiManager = screens;
  board.game->currentLv = c.level;
  board.game->undoElementsList.resize(static_cast<size_t>(c.undoRecords));
  board.game->finishFinalTut = c.finished;

  TubeController* target = board.Bottle(2, 0, {});
  TubeController* source = board.Bottle(-2, 0, {A});
  TubeScene::Pour(source, target);
  ASSERT_TRUE(board.RunUntil([&] { return source->currentState == BOTTLE_STATE::BACKING; }));
  EXPECT_FALSE(tut->activeSelf()) << "not before the return ends";
  // Runs on until the source is at rest again, which is when the guided step may appear.
  ASSERT_TRUE(board.Settle({source}));
  EXPECT_EQ(tut->activeSelf(), c.shown);
}

// The first case meets every condition. Each of the others changes one value of it (two records,
// tutorial already finished, level 4), and that alone must keep the step hidden.
INSTANTIATE_TEST_SUITE_P(Cases, BoosterTutorialTest,
                         testing::Values(TutorialCase{3, 1, false, true},
                                         TutorialCase{3, 2, false, false},
                                         TutorialCase{3, 1, true, false},
                                         TutorialCase{4, 1, false, false}));

}  // namespace

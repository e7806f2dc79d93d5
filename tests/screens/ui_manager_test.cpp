/*
 * Tests the UI manager and its views without the full scene: the fixture creates the views by hand
 * and gives them the labels and lists these tests touch. InitView is checked for carrying the
 * game's level, coins and stored undo count into the views, the popups for their sound, text and
 * fade, and ToggleSafeArea for its cycle. Sounds are read with Played, which returns what was
 * played since the previous call, so the order of those calls matters.
 */
#include "screens/ui_manager.h"

#include <gtest/gtest.h>

#include "screens/game_view.h"
#include "screens/profile_view.h"
#include "screens/safe_area.h"
#include "screens/shop_view.h"
#include "screens/warning_view.h"
#include "screens_fixture.h"

namespace {

// The scene creates the object that carries the label, so callers keep a plain pointer.
engine::Text* Label(engine::Scene& scene, const char* name) {
  return scene.CreateObject(name)->AddComponent<engine::Text>();
}

// Level 7 and 250 coins are the numbers that the label checks below look for.
class RegistryTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    MakeAudio();
    game = MakeGame(7, 250);
    ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
    game->uiManager = ui;
    ui->gameView = MakeView<GameView>("GameView", true);
    ui->shopView = MakeView<ShopView>("ShopView", false);
    ui->profileView = MakeView<ProfileView>("ProfileView", false);
    ui->warningView = MakeView<WarningView>("WarningView", false);
    ui->bonusLevelView = MakeView<WarningView>("LevelBonusView", false);
    ui->hintView = MakeView<WarningView>("HintView", false);
    ui->gameView->levelTxt = Label(scene, "LevelText");
    ui->gameView->coinTxt = Label(scene, "CoinText");
    ui->shopView->coinTxt = Label(scene, "ShopCoinText");
    ui->profileView->coinTxt = Label(scene, "ProfileCoinText");
    ui->warningView->warningTxt = Label(scene, "WarningText");
    ui->bonusLevelView->warningTxt = Label(scene, "BonusText");
    // A recognisable text set in advance, so that a panel which overwrites it is caught.
    ui->bonusLevelView->warningTxt->text = "fixed bonus text";
    // The profile needs its tracked entries to exist before InitView writes progress into them;
    // entry 1 is read back below.
    ui->profileView->achieDataList.resize(ProfileView::TRACKED_ENTRIES);
    scene.Begin();
  }
  GameManager* game = nullptr;
  UIManager* ui = nullptr;
};

TEST_F(RegistryTest, InitViewFillsTheGameScreenTheShopAndTheProfile) {
  // Stored before InitView, which is the call that copies the count into undoRemain.
  engine::PlayerPrefs::SetInt("Undo", 3);
  ui->InitView();
  EXPECT_EQ(ui->gameView->levelTxt->text, "Level 7");
  EXPECT_EQ(ui->gameView->coinTxt->text, "250");
  EXPECT_EQ(ui->gameView->undoRemain, 3);
  EXPECT_EQ(ui->shopView->coinTxt->text, "250");
  EXPECT_EQ(ui->profileView->coinTxt->text, "250");
  // Entry 1 receives the level, 7 here.
  EXPECT_EQ(ui->profileView->achieDataList[1].currentValue, 7);
}

TEST_F(RegistryTest, TheMessagePopupPlaysWaterSetsItsTextAndFadesInEveryTime) {
  ui->warningView->ShowView(std::string(WarningView::NO_ENOUGH_COINS));
  EXPECT_EQ(ui->warningView->warningTxt->text, "No Enough Coins");
  EXPECT_EQ(Played(), std::vector<std::string>{"waterFull"});
  // Long enough for the fade to finish, since isShow is expected to be set by then.
  Run(0.12f);
  EXPECT_TRUE(ui->warningView->isShow);

  // Shown again with a text: the fade restarts from transparent and the sound plays again.
  BaseView* popup = ui->warningView.get();
  // Called through the base type while the popup is already open: the popup's own behaviour must
  // still run, not a plain show.
  popup->ShowView(std::string("No Enough Coins"));
  EXPECT_FLOAT_EQ(ui->warningView->canvasGroup->alpha, 0.0f);
  // A single waterFull, because the earlier Played call already took the first one.
  EXPECT_EQ(Played(), std::vector<std::string>{"waterFull"});

  ui->warningView->HideView();
  EXPECT_EQ(Played(), std::vector<std::string>{"clickBtn"});
  Run(0.12f);
  EXPECT_FALSE(ui->warningView->isShow);
}

TEST_F(RegistryTest, TheFixedPanelsNeitherPlayWaterNorChangeTheirText) {
  game->currentCoin = 0;
  ui->gameView->ShowLevelBonusView();
  // No waterFull among the sounds: this panel is also a WarningView, but it is opened without a
  // message, which leaves both the sound and the text out.
  EXPECT_EQ(Played(), (std::vector<std::string>{"clickBtn", "cat"}));
  Run(0.12f);
  EXPECT_TRUE(ui->bonusLevelView->isShow);
  EXPECT_EQ(ui->bonusLevelView->warningTxt->text, "fixed bonus text");
}

TEST_F(RegistryTest, SafeAreaCyclesFromTheSecondDevice) {
  ui->Sims = {"A", "B", "C"};
  std::vector<int> chosen;
  for (int i = 0; i < 4; ++i) {
    ui->ToggleSafeArea();
    chosen.push_back(ui->SimIdx);
  }
  // The index starts at 0 and moves on before a device is chosen, so the first toggle gives 1.
  // After 2 it wraps to 0, and the fourth toggle ends on 1, which is "B".
  EXPECT_EQ(chosen, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(SafeArea::SimulatedDevice(), "B");

  ui->Sims.clear();
  ui->ToggleSafeArea();  // nothing to choose from: no change, no fault
  EXPECT_EQ(ui->SimIdx, 1);
}

}  // namespace

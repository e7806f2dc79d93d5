/*
 * Exercises the in-game screen: its labels, the paid undo and hint boosters, the guided undo step
 * on level 3 and the way into the shop. The fixture starts with 399 coins, one short of the 400
 * that either booster costs, so a test gets a refusal first and raises the balance to see the
 * purchase. GameView reads its undo steps from the preferences in InitView, so a test stores
 * "Undo" before calling it. No level is loaded, hence there is never a move to take back.
 */
#include "screens/game_view.h"

#include <gtest/gtest.h>

#include "screens/shop_view.h"
#include "screens/ui_manager.h"
#include "screens/warning_view.h"
#include "screens_fixture.h"

namespace {

class GameViewTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    MakeAudio();
    game = MakeGame(12, 399);
    ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
    game->uiManager = ui;
    view = MakeView<GameView>("GameView", true);
    ui->gameView = view;
    ui->warningView = MakeView<WarningView>("WarningView", false);
    // A refusal writes its text here, and ExpectMessage reads it back.
    ui->warningView->warningTxt = Text("WarningText");
    ui->hintView = MakeView<WarningView>("HintView", false);
    view->levelTxt = Text("LevelText");
    view->coinTxt = Text("CoinText");
    view->remainUndoTxt = Text("UndoCount");
    view->undoDes = scene.CreateObject("UndoDes");
    view->undoRWIcon = scene.CreateObject("UndoPrice");
    view->hintRWIcon = scene.CreateObject("HintPrice");
    view->booster = scene.CreateObject("Booster");
    view->boosterMask = scene.CreateObject("BoosterMask");
    view->boosterTut = scene.CreateObject("BoosterTut");
    view->replayBtn = scene.CreateObject("ReplayButton")->AddComponent<engine::Button>();
    view->hintBtn = scene.CreateObject("HintButton")->AddComponent<engine::Button>();
    scene.Begin();
  }
  engine::Text* Text(const char* name) {
    return scene.CreateObject(name)->AddComponent<engine::Text>();
  }
  bool UndoCountShown() const { return view->remainUndoTxt->gameObject()->activeSelf(); }
  // Expects the refusal for lack of coins. The text is there at once, but isShow follows only
  // after the 0.1 s fade, so this helper also moves the clock on by 0.12 s.
  void ExpectMessage() {
    EXPECT_EQ(ui->warningView->warningTxt->text, "No Enough Coins");
    Run(0.12f);
    EXPECT_TRUE(ui->warningView->isShow);
  }

  GameManager* game = nullptr;
  UIManager* ui = nullptr;
  GameView* view = nullptr;
};

TEST_F(GameViewTest, InitViewShowsLevelCoinsAndTheStoredUndoSteps) {
  engine::PlayerPrefs::SetInt("Undo", 3);
  view->InitView();
  EXPECT_EQ(view->levelTxt->text, "Level 12");
  EXPECT_EQ(view->coinTxt->text, "399");
  EXPECT_EQ(view->remainUndoTxt->text, "3");
  EXPECT_TRUE(UndoCountShown());
  EXPECT_FALSE(view->undoDes->activeSelf());
  EXPECT_FALSE(view->undoRWIcon->activeSelf());

  // Zero steps swap the display: the count disappears, and the description and the price icon take
  // its place.
  engine::PlayerPrefs::SetInt("Undo", 0);
  view->InitView();
  EXPECT_FALSE(UndoCountShown());
  EXPECT_TRUE(view->undoDes->activeSelf());
  EXPECT_TRUE(view->undoRWIcon->activeSelf());
}

TEST_F(GameViewTest, UndoWithoutStepsRefillsForFourHundredOrShowsTheMessage) {
  engine::PlayerPrefs::SetInt("Undo", 0);
  view->InitView();
  view->Undo();
  ExpectMessage();
  // A refused purchase must leave the balance whole, with nothing deducted in part.
  EXPECT_EQ(game->currentCoin, 399);
  EXPECT_EQ(view->undoRemain, 0);

  game->currentCoin = 400;
  view->Undo();
  EXPECT_EQ(game->currentCoin, 0);
  // The new balance is stored at once, so a purchase is not lost if the game ends right after it.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Coin"), 0);
  // The refill gives six steps and the same press uses none of them, as there is no move to undo.
  EXPECT_EQ(view->undoRemain, 6);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Undo"), 6);
  EXPECT_EQ(view->remainUndoTxt->text, "6");
  EXPECT_TRUE(UndoCountShown());
  EXPECT_FALSE(view->undoDes->activeSelf());
}

TEST_F(GameViewTest, UndoWithStepsButNoMoveSpendsNothing) {
  engine::PlayerPrefs::SetInt("Undo", 3);
  view->InitView();
  view->Undo();
  EXPECT_EQ(view->undoRemain, 3);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Undo"), 3);
  // The button clicks even when there is nothing to undo. An exact match also rules out any
  // further sound.
  EXPECT_EQ(Played(), std::vector<std::string>{"clickBtn"});
}

TEST_F(GameViewTest, TheHintPanelCostsFourHundredOncePerRun) {
  view->ShowHintView();
  ExpectMessage();
  // The refusal must not set the flag, or the next press would open the panel for free.
  EXPECT_FALSE(view->unlockHintView);

  game->currentCoin = 400;
  view->ShowHintView();
  EXPECT_EQ(game->currentCoin, 0);
  EXPECT_TRUE(view->unlockHintView);
  EXPECT_FALSE(view->hintRWIcon->activeSelf());
  Run(0.12f);
  EXPECT_TRUE(ui->hintView->isShow);

  // Hidden first, so that isShow drops to false and the later true can only come from the second
  // ShowHintView().
  ui->hintView->HideView();
  Run(0.12f);
  view->ShowHintView();  // free from now on, also with no coins
  Run(0.12f);
  EXPECT_TRUE(ui->hintView->isShow);
  EXPECT_EQ(game->currentCoin, 0);
}

TEST_F(GameViewTest, TheLevelThreeGuidedStepClosesOnTheFirstUndoThatIsNotRefused) {
  game->currentLv = 3;
  engine::PlayerPrefs::SetInt("Undo", 0);
  view->InitView();
  // Objects are created active. Switching these off first makes the checks below prove that
  // ShowTutorial() turned them on.
  view->HideBooster();
  view->boosterMask->SetActive(false);
  view->boosterTut->SetActive(false);
  game->currentCoin = 400;  // enough to buy the undo it points to
  view->ShowTutorial();
  // Lowered only after the step has opened, since ShowTutorial() would not open it with 399 coins
  // and no undo left. The next press is then refused.
  game->currentCoin = 399;
  EXPECT_TRUE(view->booster->activeSelf());
  EXPECT_TRUE(view->boosterMask->activeSelf());
  EXPECT_TRUE(view->boosterTut->activeSelf());
  // While the step is open the other two buttons are locked, which leaves undo as the way forward.
  EXPECT_FALSE(view->replayBtn->interactable);
  EXPECT_FALSE(view->hintBtn->interactable);

  view->Undo();  // 399 coins and no step: refused, the step stays open
  EXPECT_TRUE(view->boosterMask->activeSelf());
  EXPECT_FALSE(game->finishFinalTut);

  game->currentCoin = 400;
  // With 400 coins the press buys a refill. That counts as accepted, so the step closes and
  // finishFinalTut is set, although no move was undone.
  view->Undo();
  EXPECT_FALSE(view->boosterMask->activeSelf());
  EXPECT_FALSE(view->boosterTut->activeSelf());
  EXPECT_TRUE(view->replayBtn->interactable);
  EXPECT_TRUE(view->hintBtn->interactable);
  EXPECT_TRUE(view->booster->activeSelf()) << "the booster panel stays";
  EXPECT_TRUE(game->finishFinalTut);
}

// With no step left and too few coins to buy more, the guided step would never close and
// would cover the bottles for good; it does not open.
TEST_F(GameViewTest, TheGuidedStepDoesNotOpenWhenItsUndoCannotBeTaken) {
  game->currentLv = 3;
  engine::PlayerPrefs::SetInt("Undo", 0);
  view->InitView();
  view->boosterMask->SetActive(false);
  view->boosterTut->SetActive(false);
  view->ShowTutorial();
  EXPECT_FALSE(view->boosterMask->activeSelf());
  EXPECT_FALSE(view->boosterTut->activeSelf());
  EXPECT_TRUE(view->replayBtn->interactable);
  EXPECT_FALSE(game->finishFinalTut) << "it may still open later, once the undo can be taken";
  engine::PlayerPrefs::SetInt("Undo", 1);
  // The view works from its own undoRemain, so the stored 1 takes effect only through InitView().
  // One step is enough to open the guide, even with 399 coins.
  view->InitView();
  view->ShowTutorial();
  EXPECT_TRUE(view->boosterMask->activeSelf());
}

TEST_F(GameViewTest, TheShopOpensThroughItsOwnShowAndClosesWithAClick) {
  auto* shop = MakeView<ShopView>("ShopView", false);
  ui->shopView = shop;
  view->ShowShop();
  Run(0.12f);
  EXPECT_TRUE(shop->isShow);
  EXPECT_EQ(Played(), std::vector<std::string>{"clickBtn"});
  shop->HideView();
  Run(0.12f);
  EXPECT_FALSE(shop->isShow);
  // Played() emptied the list after the opening click, so this one click comes from closing the
  // shop.
  EXPECT_EQ(Played(), std::vector<std::string>{"clickBtn"});
}

}  // namespace

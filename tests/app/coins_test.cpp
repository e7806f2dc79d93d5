/*
 * Drives a game scene from stored preferences and checks the coins in three places: the balance in
 * memory, the labels of two screens and the stored "Coin" value. A payment moves them together at
 * once. A gain is stored at once, while the labels climb for a second and the balance in memory
 * takes the gain when that second ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "game_test_scene.h"
#include "platform/core/transform.h"
#include "screens/game_view.h"
#include "screens/shop_view.h"
#include "screens/ui_manager.h"

using engine::PlayerPrefs;
using game_test::GameScene;

namespace {

std::string GameLabel(const GameScene& g) { return g.game->uiManager->gameView->coinTxt->text; }
std::string ShopLabel(const GameScene& g) { return g.game->uiManager->shopView->coinTxt->text; }

}  // namespace

TEST(Coins, PaymentShowsAndStoresAtOnce) {
  GameScene g({{"Start", 1}, {"Coin", 400}});
  g.game->SubCoin(400);
  EXPECT_EQ(g.game->currentCoin, 0);
  EXPECT_EQ(GameLabel(g), "0");
  EXPECT_EQ(ShopLabel(g), "0");
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
}

TEST(Coins, GainCountsUpOverOneSecondAndIsStoredFromTheStart) {
  GameScene g({{"Start", 1}, {"Coin", 100}});
  engine::Transform* shopIcon = g.game->uiManager->shopView->coinIconInBoard.get();
  g.game->AddCoin(20);
  // Closing the game now loses nothing: the gain is already stored.
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 120);
  // The shop's coin icon is enlarged while the count runs and is back at 1 when it ends.
  EXPECT_EQ(shopIcon->localScale().x, 1.25f);
  g.Seconds(0.5f);
  EXPECT_EQ(g.game->currentCoin, 100);
  const int shown = std::stoi(GameLabel(g));
  EXPECT_GT(shown, 100);
  EXPECT_LT(shown, 120);
  EXPECT_EQ(ShopLabel(g), GameLabel(g));
  g.Seconds(0.55f);
  EXPECT_EQ(g.game->currentCoin, 120);
  EXPECT_EQ(GameLabel(g), "120");
  EXPECT_EQ(ShopLabel(g), "120");
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 120);
  EXPECT_FLOAT_EQ(shopIcon->localScale().x, 1.0f);
}

TEST(Coins, OverlappingGainsAndAPaymentAddUp) {
  GameScene g({{"Start", 1}, {"Coin", 500}});
  g.game->AddCoin(20);
  g.game->AddCoin(250);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 770);
  g.Seconds(0.3f);
  // A payment during the count-up is taken from the balance without the gains.
  g.game->SubCoin(400);
  EXPECT_EQ(g.game->currentCoin, 100);
  // The stored value already holds both gains, so it falls from 770 to 370 while the balance in
  // memory falls from 500 to 100.
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 370);
  g.Seconds(1.0f);
  EXPECT_EQ(g.game->currentCoin, 370);
  EXPECT_EQ(GameLabel(g), "370");
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 370);
}

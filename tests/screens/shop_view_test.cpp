// The shop on the scene's own tiles (app/screens_scene.cpp, the shipped configuration) with a
// game controller that never starts: tabs, ownership and selection, unlocking, the draw, and
// what a selection changes behind the screen.
#include "screens/shop_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/screens_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/scene/screen.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "puzzle/level_generator.h"
#include "screens/bg_manager.h"
#include "screens/bottle_skin_manager.h"
#include "screens/ui_manager.h"
#include "screens/warning_view.h"
#include "screens_fixture.h"

namespace {

using engine::PlayerPrefs;

constexpr int kTabs = ShopView::TAB_COUNT;
const char* const kPrefix[kTabs] = {"Bottle", "Wall", "Palette"};
const char* const kSelection[kTabs] = {"CurrentBottle", "CurrentWall", "CurrentPalette"};

// Ten palettes of twelve colours, each of its own: colour k of palette p is (p/10, k/12, 0.5).
std::vector<ColorConfig> Palettes() {
  std::vector<ColorConfig> out(10);
  for (int p = 0; p < 10; ++p) {
    for (int k = 0; k < 12; ++k)
      out[static_cast<size_t>(p)].colorList.push_back({p / 10.0f, k / 12.0f, 0.5f, 1});
  }
  return out;
}

class ShopViewTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
    engine::Random::InitState(7);
  }

  // Builds the screens and starts the game's side of them as the game start does: with the
  // given preferences stored first (item 0 of each tab owned unless `firstRun` is false).
  void Start(std::map<std::string, int> prefs = {}, int coins = 1000, bool firstRun = true) {
    if (firstRun) {
      for (const char* p : kPrefix) PlayerPrefs::SetInt(std::string(p) + "0", 1);
    }
    for (const auto& [key, value] : prefs) PlayerPrefs::SetInt(key, value);
    refs = BuildScreens(scene, Palettes());
    game = MakeGame(12, coins);
    game->uiManager = refs.uiManager;
    game->bgManager = refs.bgManager;
    game->bottleSkinManager = refs.bottleSkinManager;
    builder = scene.CreateObject("LevelGenerator")->AddComponent<LevelGenerator>();
    builder->colorConfig = Palettes();
    builder->currentColorConfig = builder->colorConfig[0];
    game->levelGen = builder;
    shop = refs.uiManager->shopView.get();
    scene.Begin();
    refs.uiManager->InitView();
    Run(1.6f);  // the splash has gone
    Played();
  }
  void Open() {
    Click("ShopButton");
    Played();
  }
  bool Click(const std::string& name) {
    const engine::Result<> clicked = engine::EventSystem::ClickByName(name);
    const bool ok = clicked.ok();
    EXPECT_TRUE(ok) << name << ": " << clicked.error();
    Run(0.15f);
    return ok;
  }
  void ClickTab(int tab) {
    const char* names[kTabs] = {"ShopTabBottles", "ShopTabWalls", "ShopTabPalettes"};
    Click(names[tab]);
  }
  ItemShopUI* Tile(int i) { return shop->itemShopUIList.at(static_cast<size_t>(i)).get(); }
  bool Locked(int i) {
    return Tile(i)->itemLock->activeSelf() && Tile(i)->itemLockMask->activeSelf();
  }
  // The look of each tile: 'S' selected, 'o' owned, 'x' locked (and nothing else is shown).
  std::string Looks() {
    std::string out;
    for (int i = 0; i < shop->totalItem; ++i) {
      ItemShopUI* t = Tile(i);
      const std::string& frame = t->strokeImage->sprite;
      const std::string& mark = t->selectIcon->sprite;
      char c = '?';
      if (frame == shop->strokeSelect && mark == shop->selectSpr) c = 'S';
      if (frame == shop->strokeNormal && mark == shop->unSelectSpr && !Locked(i)) c = 'o';
      if (frame == shop->strokeLockSpr && mark == shop->unSelectSpr && Locked(i)) c = 'x';
      out += c;
    }
    return out;
  }
  int Owned(int tab) {
    int n = 0;
    for (int i = 0; i < shop->totalItem; ++i)
      n += PlayerPrefs::GetInt(kPrefix[tab] + std::to_string(i));
    return n;
  }

  ScreensRefs refs;
  GameManager* game = nullptr;
  LevelGenerator* builder = nullptr;
  ShopView* shop = nullptr;
};

TEST_F(ShopViewTest, FirstRunOwnsAndSelectsItemZeroOfEachTabAndLocksTheRest) {
  Start();
  EXPECT_EQ(shop->totalItem, 10);
  ASSERT_EQ(shop->itemShopUIList.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Tile(i)->itemID, i);
    EXPECT_EQ(Tile(i)->gameObject()->name(), "ShopItem" + std::to_string(i));
  }
  EXPECT_EQ(shop->currentTab, 0);
  EXPECT_EQ(Looks(), "Sxxxxxxxxx");
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentBottle", -1), 0);
  // The start-up made no sound of its own.
  Run(0.5f);
  EXPECT_TRUE(Played().empty());

  Open();
  const std::string icons[kTabs] = {"Bottle3_Body", "WallIcon3", "PaletteIcon:"};
  for (int tab : {1, 2, 0}) {
    SCOPED_TRACE(tab);
    ClickTab(tab);
    EXPECT_EQ(shop->currentTab, tab);
    EXPECT_EQ(Looks(), "Sxxxxxxxxx");
    EXPECT_EQ(PlayerPrefs::GetInt(kSelection[tab], -1), 0);
    EXPECT_EQ(Tile(3)->itemIcon->sprite.rfind(icons[tab], 0), 0u) << Tile(3)->itemIcon->sprite;
    EXPECT_EQ(Tile(3)->itemIcon->rectTransform()->sizeDelta(),
              shop->itemSize[static_cast<size_t>(tab)]);
    // Only palette tiles show their name.
    EXPECT_EQ(Tile(3)->itemTxt->gameObject()->activeSelf(), tab == 2);
    for (int t = 0; t < kTabs; ++t) {
      EXPECT_EQ(shop->shopTab[static_cast<size_t>(t)].isSelect, t == tab);
      EXPECT_EQ(shop->shopTab[static_cast<size_t>(t)].SelectTab->color.a, t == tab ? 1.0f : 0.0f);
      EXPECT_EQ(shop->shopTab[static_cast<size_t>(t)].SelectContent->activeSelf(), t == tab);
      EXPECT_EQ(shop->shopTab[static_cast<size_t>(t)].UnSelectTab->activeSelf(), t != tab);
    }
  }
  EXPECT_EQ(Tile(3)->itemTxt->text, "Candy");
  // Switching tabs clicks twice (the tab, then the selection shown again); the tab already
  // selected only clicks.
  Played();
  ClickTab(0);
  EXPECT_EQ(Played(), (std::vector<std::string>{"clickBtn"}));
  ClickTab(1);
  EXPECT_EQ(Played(), (std::vector<std::string>{"clickBtn", "clickBtn"}));
}

TEST_F(ShopViewTest, TheSelectedFrameTakesItsOwnLargerSize) {
  Start({{"Wall4", 1}});
  Open();
  ClickTab(1);
  auto size = [&](int i) { return Tile(i)->strokeImage->rectTransform()->sizeDelta(); };
  EXPECT_EQ(size(0), (engine::Vector2{180, 332}));
  EXPECT_EQ(size(4), (engine::Vector2{168, 320}));
  EXPECT_EQ(size(5), (engine::Vector2{168, 320}));
  Click("ShopItem4");
  EXPECT_EQ(size(0), (engine::Vector2{168, 320}));
  EXPECT_EQ(size(4), (engine::Vector2{180, 332}));
}

TEST_F(ShopViewTest, UnlockingCostsFourHundredAndKeepsTheSelection) {
  struct Case {
    const char* name;
    int coins;
    bool allOwned;
    int coinsAfter;
    int ownedAfter;
    bool message;
  };
  const Case cases[] = {
      {"399 coins: the message, nothing else", 399, false, 399, 2, true},
      {"exactly 400: one more item, no coins left", 400, false, 0, 3, false},
      {"every item owned: nothing charged", 5000, true, 5000, 10, false},
  };
  Start({}, 0);
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 1; i < 10; ++i)
      PlayerPrefs::SetInt("Wall" + std::to_string(i), c.allOwned || i == 6);
    PlayerPrefs::SetInt("CurrentWall", 6);
    PlayerPrefs::SetInt("Coin", c.coins);
    game->currentCoin = c.coins;
    ClickTab(0);
    ClickTab(1);  // the wall tiles as the store has them now
    Played();
    const std::string before = Looks();
    Click("ShopUnlockButton");
    EXPECT_EQ(game->currentCoin, c.coinsAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), c.coinsAfter);
    EXPECT_EQ(Owned(1), c.ownedAfter);
    // The selection stays on wall 6, also on the tiles, and is not applied.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentWall"), 6);
    const std::string after = Looks();
    EXPECT_EQ(after[6], 'S');
    EXPECT_EQ(std::count(after.begin(), after.end(), 'S'), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), 'x'), 10 - c.ownedAfter);
    EXPECT_EQ(refs.bgManager->bgSpr->sprite, "Wall0");
    if (c.message) {
      EXPECT_TRUE(refs.uiManager->warningView->isShow);
      EXPECT_EQ(refs.uiManager->warningView->warningTxt->text, "No Enough Coins");
      EXPECT_EQ(after, before);
      EXPECT_EQ(Played(), (std::vector<std::string>{"waterFull"}));
      Click("WarningOkButton");
    } else {
      EXPECT_FALSE(refs.uiManager->warningView->isShow);
      EXPECT_EQ(Played(), (std::vector<std::string>{"waterFull", "clickBtn"}));
    }
  }
}

TEST_F(ShopViewTest, TheDrawReachesEveryLockedWallAndNoOwnedOne) {
  // Walls 0 and 3 owned: each unlock makes one of the eight others owned, each about as
  // often as the others.
  Start({{"Wall3", 1}, {"CurrentWall", 3}}, 400 * 800);
  Open();
  ClickTab(1);
  std::map<int, int> drawn;
  for (int round = 0; round < 800; ++round) {
    shop->UnlockItem();
    int got = -1;
    for (int i = 0; i < 10; ++i) {
      if (i == 0 || i == 3) {
        ASSERT_EQ(PlayerPrefs::GetInt("Wall" + std::to_string(i)), 1);
        continue;
      }
      if (PlayerPrefs::GetInt("Wall" + std::to_string(i)) == 1) {
        ASSERT_EQ(got, -1) << "two walls unlocked at once";
        got = i;
        PlayerPrefs::SetInt("Wall" + std::to_string(i), 0);
      }
    }
    ASSERT_NE(got, -1);
    ++drawn[got];
  }
  EXPECT_EQ(drawn.size(), 8u);
  for (auto [wall, n] : drawn) {
    EXPECT_NE(wall, 0);
    EXPECT_NE(wall, 3);
    EXPECT_GT(n, 60) << "wall " << wall;  // 100 expected
  }
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentWall"), 3);
}

TEST_F(ShopViewTest, TappingATileSelectsAnOwnedItemAtOnceAndIgnoresALockedOne) {
  Start({{"Bottle2", 1}, {"Wall2", 1}, {"Palette2", 1}});
  Open();
  for (int tab = 0; tab < kTabs; ++tab) {
    SCOPED_TRACE(tab);
    ClickTab(tab);
    Played();
    // A locked tile: nothing at all.
    Click("ShopItem5");
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(PlayerPrefs::GetInt(kSelection[tab]), 0);
    EXPECT_EQ(Looks(), "Sxoxxxxxxx");
    // An owned one: selected, stored, with the click.
    Click("ShopItem2");
    EXPECT_EQ(Played(), (std::vector<std::string>{"clickBtn"}));
    EXPECT_EQ(PlayerPrefs::GetInt(kSelection[tab]), 2);
    EXPECT_EQ(Looks(), "oxSxxxxxxx");
  }
  // Applied to the game behind the screen: the wall shown, the palette in use.
  EXPECT_EQ(refs.bgManager->bgSpr->sprite, "Wall2");
  EXPECT_EQ(builder->currentColorConfig.colorList, builder->colorConfig[2].colorList);
  // The shop opens again on the tab it showed last.
  Click("ShopCloseButton");
  Open();
  EXPECT_EQ(shop->currentTab, 2);
  EXPECT_EQ(Looks(), "oxSxxxxxxx");
}

TEST_F(ShopViewTest, AStoredSelectionOutsideTheItemsFallsBackToItemZero) {
  Start({{"CurrentBottle", 10}, {"CurrentWall", -1}, {"CurrentPalette", 400}});
  Open();
  for (int tab : {0, 1, 2}) {
    SCOPED_TRACE(tab);
    if (tab) ClickTab(tab);
    EXPECT_EQ(shop->currentItem.get(), Tile(0));
    EXPECT_EQ(Looks(), "Sxxxxxxxxx");
    EXPECT_EQ(PlayerPrefs::GetInt(kSelection[tab]), 0);
  }
  EXPECT_TRUE(Logged("CurrentBottle 10 names no shop item; item 0 is used"));
  EXPECT_TRUE(Logged("CurrentWall -1 names no shop item; item 0 is used"));
  EXPECT_TRUE(Logged("CurrentPalette 400 names no shop item; item 0 is used"));
}

}  // namespace

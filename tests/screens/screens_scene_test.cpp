/*
 * Builds the screens with BuildScreens, runs them past the splash, and checks what a player would
 * meet: which views are open, how the sounds are wired, and where taps land. The fixture links a
 * game controller to the UI manager before scene.Begin(), so handlers that need coins or a level
 * find one. Tests act through Click, which presses a button by object name and lets the scene run
 * on, and look at the result through Shown, which reads the same view state the first test
 * compares whole.
 */
#include "app/screens_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/scene/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "screens/bg_manager.h"
#include "screens/bottle_skin_manager.h"
#include "screens/game_view.h"
#include "screens/profile_view.h"
#include "screens/shop_view.h"
#include "screens/ui_manager.h"
#include "screens_fixture.h"

namespace {

// The screens part of the real scene, built from the shipped configuration, with a game
// controller that never starts.
class ScreensSceneTest : public ScreensTest {
 protected:
  // MakeGame takes the level and the coins, here level 1 with 200 coins. The tests set currentCoin
  // themselves where the amount decides the outcome.
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
    refs = BuildScreens(scene);
    game = MakeGame(1, 200);
    game->uiManager = refs.uiManager;
    scene.Begin();
    Run(1.6f);  // the splash has gone
  }
  // A failed click is reported with the button's name but does not end the test, so later steps
  // still run. The 0.15 s afterwards gives the view time to finish opening or closing before its
  // state is read.
  bool Click(const char* name) {
    const engine::Result<> clicked = engine::EventSystem::ClickByName(name);
    const bool ok = clicked.ok();
    EXPECT_TRUE(ok) << name << ": " << clicked.error();
    Run(0.15f);
    return ok;
  }
  // get<bool>() throws on a value that is not a boolean, so such a field fails the test instead of
  // reading as closed.
  bool Shown(const char* field) { return ScreensViewState(refs.uiManager)[field].get<bool>(); }

  ScreensRefs refs;
  GameManager* game = nullptr;
};

TEST_F(ScreensSceneTest, EveryPartIsBuiltAndOnlyTheGameScreenIsShown) {
  // An assertion rather than an expectation, because the lines below dereference uiManager.
  ASSERT_NE(refs.uiManager, nullptr);
  // The parts have unrelated types, and a braced list in a range-for needs one element type, hence
  // the casts to void*.
  for (auto* part : {static_cast<void*>(refs.audioManager), static_cast<void*>(refs.bgManager),
                     static_cast<void*>(refs.bottleSkinManager),
                     static_cast<void*>(refs.getCoinVfx), static_cast<void*>(refs.coinTarget),
                     static_cast<void*>(refs.tutorial), static_cast<void*>(refs.eventSystem)}) {
    EXPECT_NE(part, nullptr);
  }
  // ordered_json keeps insertion order, so the text comparison below also fixes the order of the
  // views. Adding, renaming or moving a view means changing the expected string.
  nlohmann::ordered_json views = ScreensViewState(refs.uiManager);
  EXPECT_EQ(views.dump(),
            R"({"gameView":true,"finishView":false,"shopView":false,"warningView":false,)"
            R"("bonusLevelView":false,"hintView":false,"profileView":false})");
  EXPECT_EQ(refs.uiManager->profileView->achieDataList.size(), 11u);
  EXPECT_EQ(refs.bgManager->bgSpr->sprite, "Wall0");
  EXPECT_EQ(refs.bottleSkinManager->tubeSkinList.size(),
            refs.bottleSkinManager->tubeMaskList.size());
}

TEST_F(ScreensSceneTest, EachSoundIsItsOwnObjectNamedAfterItsField) {
  AudioManager* audio = refs.audioManager;
  EXPECT_EQ(AudioManager::instance.get(), audio);
  // Pairs a name with a pointer to member, so one loop can read a different AudioManager field on
  // each pass.
  struct Named {
    const char* name;
    engine::Ref<engine::AudioSource> AudioManager::*field;
  };
  for (Named n :
       {Named{"waterShortFall1", &AudioManager::waterShortFall1},
        Named{"waterLongFall2", &AudioManager::waterLongFall2},
        Named{"waterFull", &AudioManager::waterFull},
        Named{"bottleSelect", &AudioManager::bottleSelect},
        Named{"clickBtn", &AudioManager::clickBtn}, Named{"gameWin", &AudioManager::gameWin},
        Named{"backgroundMusic", &AudioManager::backgroundMusic}}) {
    engine::AudioSource* source = (audio->*n.field).get();
    ASSERT_NE(source, nullptr) << n.name;
    EXPECT_EQ(source->gameObject()->name(), n.name);
    // For example, clickBtn must play the clip "Sounds/clickBtn".
    EXPECT_EQ(source->clip, std::string("Sounds/") + n.name);
  }
  // The music source stays out of soundList, so code that walks the list leaves the music alone.
  // The 11 entries counted below are therefore effects without it.
  for (auto& s : audio->soundList) EXPECT_NE(s.get(), audio->backgroundMusic.get());
  EXPECT_EQ(audio->soundList.size(), 11u);
  EXPECT_TRUE(audio->backgroundMusic->loop);
}

// One long walk through the buttons: each view is closed again before the next part begins, so an
// open view does not carry over into the following checks.
TEST_F(ScreensSceneTest, TheNamedButtonsReachTheirHandlers) {
  Click("ShopButton");
  EXPECT_TRUE(Shown("shopView"));
  Click("ShopCloseButton");
  EXPECT_FALSE(Shown("shopView"));

  Click("ProfileButton");
  EXPECT_TRUE(Shown("profileView"));
  EXPECT_EQ(refs.uiManager->profileView->achievementItemList.size(), 11u);
  Click("SoundButton");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Music"), 1);
  Click("HapticButton");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Haptic"), 1);
  // One tap has to do two things here: close the profile and open the shop in its place.
  Click("ProfileShopButton");
  EXPECT_FALSE(Shown("profileView"));
  EXPECT_TRUE(Shown("shopView"));
  Click("ShopCloseButton");

  Click("LevelBonusButton");
  EXPECT_TRUE(Shown("bonusLevelView"));
  Click("LevelBonusOkButton");
  EXPECT_FALSE(Shown("bonusLevelView"));

  // The booster panel is hidden below level 4; the scene assembly shows it.
  refs.uiManager->gameView->ShowBooster();
  // The same button leads to two different views depending on the coins: 100 are too few and bring
  // up the warning, 400 are enough for the hint.
  game->currentCoin = 100;
  Click("HintButton");
  EXPECT_TRUE(Shown("warningView"));
  Click("WarningOkButton");
  EXPECT_FALSE(Shown("warningView"));
  game->currentCoin = 400;
  Click("HintButton");
  EXPECT_TRUE(Shown("hintView"));
  Click("HintOkButton");
  EXPECT_FALSE(Shown("hintView"));
}

TEST_F(ScreensSceneTest, LabelsDoNotKeepTapsFromTheBottles) {
  // The middle of the screen, where the bottles stand, is free of UI hits while only the
  // game screen is shown.
  EXPECT_EQ(engine::EventSystem::RaycastAt({540, 960}), nullptr);
  EXPECT_EQ(engine::EventSystem::RaycastAt({540, 1300}), nullptr);
  // This hit shows that the raycast does find UI, so the two null results above mean free space
  // and not a raycast that finds nothing anywhere.
  EXPECT_NE(engine::EventSystem::RaycastAt({150, 1820}), nullptr) << "the profile button";
}

}  // namespace

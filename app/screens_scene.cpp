#include "app/screens_scene.h"

#include <nlohmann/json.hpp>

#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_builder.h"
#include "screens/achie_view_scene.h"
#include "screens/audio_manager_scene.h"
#include "screens/bg_manager_scene.h"
#include "screens/coin_fx_target.h"
#include "screens/finish_view.h"
#include "screens/finish_view_scene.h"
#include "screens/game_view.h"
#include "screens/game_view_scene.h"
#include "screens/get_coin_vfx_scene.h"
#include "screens/profile_view.h"
#include "screens/profile_view_scene.h"
#include "screens/screens_look.h"
#include "screens/shop_view.h"
#include "screens/shop_view_scene.h"
#include "screens/splash_screen_scene.h"
#include "screens/tutorial_scene.h"
#include "screens/ui_manager.h"
#include "screens/warning_view.h"
#include "screens/warning_view_scene.h"

ScreensRefs BuildScreens(engine::Scene& scene, const std::vector<ColorConfig>& palettes) {
  const nlohmann::json cfg = ReadScreensConfig();
  const engine::ConfigValue root(cfg, kScreensConfigFile);
  engine::UiBuilder ui = ScreensUi(scene, cfg);
  engine::ui::InstallSpriteSizes(root["spriteSizes"]);

  ScreensRefs refs;
  refs.eventSystem = scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  refs.bgManager = BuildWall(scene, root);
  refs.bottleSkinManager = BuildBottleSkins(scene, root);
  refs.audioManager = BuildAudioManager(scene, root);
  refs.coinTarget = scene.CreateObject("CoinTarget")->AddComponent<CoinFXTarget>();
  refs.getCoinVfx = BuildCoinFly(scene, root, refs.coinTarget);
  refs.tutorial = BuildTutorial(ui, root);

  engine::Canvas* canvas =
      ui.MakeCanvas("Canvas", nullptr, root["canvas"]["sortingOrder"].Int(kSortingOrder, 10));
  engine::Transform* screens = canvas->transform();
  // Drawing order: later views lie on top of earlier ones.
  GameView* gameView = BuildGameView(ui, screens);
  ShopView* shopView =
      BuildShopView(ui, root, screens, refs.bgManager, refs.bottleSkinManager, palettes);
  ProfileView* profileView = BuildProfileView(ui, root, screens, nullptr);
  FinishView* finishView = BuildFinishView(ui, root, screens);
  profileView->achieView = BuildAchieView(ui, screens);
  WarningView* bonusLevelView = BuildWarningView(ui, root, screens, "LevelBonusView");
  WarningView* hintView = BuildWarningView(ui, root, screens, "HintView");
  WarningView* warningView = BuildWarningView(ui, root, screens, "WarningView");
  BuildSplashScreen(ui, root);

  auto* registry = scene.CreateObject("UIManager")->AddComponent<UIManager>();
  registry->gameView = gameView;
  registry->finishView = finishView;
  registry->shopView = shopView;
  registry->warningView = warningView;
  registry->bonusLevelView = bonusLevelView;
  registry->hintView = hintView;
  registry->profileView = profileView;
  registry->Sims = engine::ui::Texts(root["safeAreaDevices"].json());
  refs.uiManager = registry;
  return refs;
}

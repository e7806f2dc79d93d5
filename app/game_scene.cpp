#include "app/game_scene.h"

#include "ads/ads_for_game.h"
#include "ads/ads_scene.h"
#include "app/screens_scene.h"
#include "deposit/coin_pack_store.h"
#include "deposit/credit_card_scene.h"
#include "deposit/deposit_panel_scene.h"
#include "deposit/deposit_scene.h"
#include "deposit/pay_center_http_manager.h"
#include "deposit/pending_orders.h"
#include "netkit/kit/kit_scene.h"
#include "netkit/kit/random_center.h"
#include "netkit/transport/http_manager.h"
#include "platform/ads_sdk/placeholder_stage.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/scene/camera.h"
#include "puzzle/game_manager.h"
#include "puzzle/game_manager_state.h"
#include "puzzle/level_generator.h"
#include "puzzle/level_generator1_scene.h"
#include "puzzle/level_generator_scene.h"
#include "puzzle/tube_controller.h"
#include "puzzle/tube_controller_scene.h"
#include "screens/ad_placeholder_view.h"
#include "screens/ad_placeholder_view_scene.h"
#include "screens/bg_manager.h"
#include "screens/bottle_skin_manager.h"
#include "screens/coin_fx_target.h"
#include "screens/get_coin_vfx.h"
#include "screens/screens_for_game.h"
#include "screens/sounds_for_game.h"
#include "screens/tutorial.h"
#include "screens/ui_manager.h"

void BuildGameScene(engine::Scene& scene) {
  const LevelLayout layout = ReadLevelLayout();

  engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
  engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = layout.cameraSize;

  engine::GameObject* gameObject = scene.CreateObject("GameManager");
  GameManager* game = gameObject->AddComponent<GameManager>();

  LevelGenerator* builder = BuildLevelGenerator(scene, layout);
  if (engine::GameObject* bottleTemplate = BuildBottleTemplate(scene)) {
    builder->tubeInPrefab = bottleTemplate->GetComponent<TubeController>();
  }
  game->levelGen = builder;
  BuildLevelGenerator1(scene);

  // The screens part: canvas, views, audio, coin effect, tutorial, event system.
  ScreensRefs screens = BuildScreens(scene, builder->colorConfig);
  // Advertising: the front and its two placeholder networks, whose stage the placeholders'
  // view draws.
  AdsObjects ads = BuildAds(scene);
  AdPlaceholderView* adView = BuildAdPlaceholderView(scene, ads.elements);
  adView->stage = ads.stage;
  ads.stage->SetPresenter(adView);
  game->uiManager = screens.uiManager;
  game->tutorial = screens.tutorial;
  game->getCoinVfx = screens.getCoinVfx;
  game->bgManager = screens.bgManager;
  game->bottleSkinManager = screens.bottleSkinManager;
  builder->coinTarget = screens.coinTarget;
  // What the game controller, the bottles and the level builder call of the screens, sounds
  // and advertising. The three hold nothing: each call finds the screens of the scene.
  static ScreensForGame screensForGame;
  static SoundsForGame soundsForGame;
  static AdsForGame adsForGame;
  game->screens = &screensForGame;
  game->sounds = &soundsForGame;
  game->ads = &adsForGame;

  // The client kit: settings object, waiting indicator and the game-server client.
  netkit::BuildKitObjects(scene);
  // The kit's front to the engine's random generator, made with the settings object: it seeds
  // the generator once, from the clock's millisecond, before the game's first draw, so that
  // the shop's "Unlock Random" differs between installs. (The user id and the order ids come
  // from the cryptographic source, not from it.)
  netkit::RandomCenter::Instance();
  scene.CreateObject("HttpManager")->AddComponent<netkit::HttpManager>();
  // The deposit module: the payment-center client, the pending orders, the payment web view, the
  // deposit panel, the card form and the coin packs.
  scene.CreateObject("PayCenterHttpManager")->AddComponent<deposit::PayCenterHttpManager>();
  scene.CreateObject("PendingOrders")->AddComponent<deposit::PendingOrders>();
  deposit::WebViewCanvas* payment = deposit::BuildWebViewCanvas(scene);
  deposit::DepositInfoUI* panel = deposit::BuildDepositInfoUI(scene, payment);
  deposit::BuildCreditCardUI(scene, panel, payment);
  scene.CreateObject("CoinPackStore")->AddComponent<deposit::CoinPackStore>();
}

void AppendGameState(nlohmann::ordered_json& dump) {
  if (!AppendGameManagerState(dump)) return;
  dump["views"] = ScreensViewState(GameManager::instance->uiManager.get());
  netkit::AppendKitState(dump);
}

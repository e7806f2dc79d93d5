#include <gtest/gtest.h>

#include "ads/ads_control.h"
#include "platform/haptics/haptic_patterns.h"
#include "screens/bg_manager.h"
#include "screens/coin_fx_target.h"
#include "screens/game_view.h"
#include "screens/get_coin_vfx.h"
#include "screens/shop_view.h"
#include "screens/ui_manager.h"
#include "screens/warning_view.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "screens_fixture.h"

namespace {

class AdsTest : public ScreensTest {
 protected:
  AdsControl* MakeAds(AdsControl::ADS_TYPE type) {
    auto* ads = scene.CreateObject("AdsControl")->AddComponent<AdsControl>();
    ads->currentAdsType = type;
    ads->androidVideoAdUnitId = "inter";
    ads->androidVideoRWAdUnitId = "rewarded";
    return ads;
  }
};

TEST_F(AdsTest, StartSwitchesAdvertisingOffSoTheInterstitialRuleDoesNothing) {
  AdsControl* ads = MakeAds(AdsControl::ADS_TYPE::MEDIATION);
  scene.Begin();
  EXPECT_EQ(AdsControl::Instance(), ads);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("removeAds"), 1);
  EXPECT_EQ(ads->adVideoRWUnitId, "rewarded");
  EXPECT_EQ(ads->adVideoUnitId, "inter");
  for (int i = 0; i < 4; ++i) ads->ShowInterstital();
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ShowAds"));
  ads->ShowBannerAd();
  ads->HideBannerAd();
  EXPECT_TRUE(logLines.empty()) << "no banner exists: nothing to show, hide or log";
}

TEST_F(AdsTest, InterstitialRuleAttemptsOncePerThreeCallsWithTheSwitchOff) {
  AdsControl* ads = MakeAds(AdsControl::ADS_TYPE::MEDIATION);
  ads->adVideoUnitId = "inter";
  std::vector<int> stored;
  for (int i = 0; i < 3; ++i) {
    ads->ShowInterstital();
    stored.push_back(engine::PlayerPrefs::GetInt("ShowAds"));
  }
  EXPECT_EQ(stored, (std::vector<int>{1, 2, 0}));
  EXPECT_TRUE(Logged("Showing Ad: inter"));

  logLines.clear();
  engine::PlayerPrefs::SetInt("ShowAds", 7);
  ads->currentAdsType = AdsControl::ADS_TYPE::PRIMARY;
  ads->ShowInterstital();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ShowAds"), 0);
  EXPECT_TRUE(logLines.empty()) << "PRIMARY holds no interstitial: nothing shows or logs";
}

TEST_F(AdsTest, ACompletedRewardedVideoReloadsGrantsOnceThenReloadsTheInterstitialUnit) {
  AdsControl* ads = MakeAds(AdsControl::ADS_TYPE::VIDEO);
  ads->adVideoUnitId = "inter";
  ads->adVideoRWUnitId = "rewarded";
  std::vector<std::string> order;
  ads->PlayVideoRWAd([&](const std::string& id, VideoShowCompletionState) {
    order.push_back("grant " + id);
  });
  EXPECT_TRUE(Logged("rewarded")) << "the stand-in says that no video is ready";
  logLines.clear();

  ads->OnVideoAdShowComplete("rewarded", VideoShowCompletionState::SKIPPED);
  ads->OnVideoAdShowComplete("other", VideoShowCompletionState::COMPLETED);
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(logLines.empty());

  ads->OnVideoAdShowComplete("rewarded", VideoShowCompletionState::COMPLETED);
  ASSERT_EQ(order, std::vector<std::string>{"grant rewarded"});
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_EQ(logLines[0].text, "Loading Ad: rewarded");

  logLines.clear();
  ads->OnVideoAdShowComplete("inter", VideoShowCompletionState::COMPLETED);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_EQ(logLines[0].text, "Loading Ad: inter");
  EXPECT_EQ(order.size(), 1u);
}

TEST_F(AdsTest, ASecondAdsControlDestroysItself) {
  AdsControl* first = MakeAds(AdsControl::ADS_TYPE::PRIMARY);
  AdsControl* second = MakeAds(AdsControl::ADS_TYPE::PRIMARY);
  engine::Ref<engine::GameObject> b = second->gameObject();
  scene.Begin();
  scene.Frame(FRAME);
  EXPECT_EQ(AdsControl::Instance(), first);
  EXPECT_FALSE(b);
}

TEST_F(AdsTest, ARewardedAdThatIsNotReadyIsAnErrorWhenAskedForDirectly) {
  AdsControl* ads = MakeAds(AdsControl::ADS_TYPE::PRIMARY);
  bool granted = false;
  ads->ShowRewardAd([&](const Reward&) { granted = true; });
  EXPECT_FALSE(granted);
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_EQ(logLines[0].level, engine::LogLevel::ERROR);
  EXPECT_EQ(logLines[0].text, "Rewarded ad is not ready yet.");
}

// The HUD's and the shop's video buttons, by network choice.
class RewardButtonsTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    MakeAudio();
    game = MakeGame(5, 100);
    ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
    game->uiManager = ui;
    ui->gameView = MakeView<GameView>("GameView", true);
    ui->shopView = MakeView<ShopView>("ShopView", false);
    ui->hintView = MakeView<WarningView>("HintView", false);
    hintIcon = scene.CreateObject("HintPrice");
    ui->gameView->hintRWIcon = hintIcon;
  }
  GameManager* game = nullptr;
  UIManager* ui = nullptr;
  engine::GameObject* hintIcon = nullptr;
};

TEST_F(RewardButtonsTest, PrimaryWithoutAReadyAdOnlyClicks) {
  AdsControl* ads = MakeAds(AdsControl::ADS_TYPE::PRIMARY);
  scene.Begin();
  logLines.clear();
  bool replaced = false;
  ads->OnRewardAdsComplete = [&](const std::string&, VideoShowCompletionState) { replaced = true; };
  ui->gameView->WatchAds();
  ui->shopView->WatchAds();
  EXPECT_EQ(Played(), (std::vector<std::string>{"clickBtn", "clickBtn"}));
  EXPECT_TRUE(logLines.empty());
  ads->OnVideoAdShowComplete("rewarded", VideoShowCompletionState::COMPLETED);
  EXPECT_TRUE(replaced) << "no video was asked for, so the old callback stays";
}

TEST_F(RewardButtonsTest, VideoCompletionsGrantTheRewardOfTheLatestButton) {
  AdsControl* ads = MakeAds(AdsControl::ADS_TYPE::MEDIATION);
  scene.Begin();
  // First from the shop, completed: 250 coins through the count-up.
  ui->shopView->WatchAds();
  ads->OnVideoAdShowComplete("rewarded", VideoShowCompletionState::COMPLETED);
  Run(1.1f);
  EXPECT_EQ(game->currentCoin, 350);

  // Then the hint button: a skipped showing grants nothing; a completed one opens the panel.
  ui->gameView->WatchAds();
  ads->OnVideoAdShowComplete("rewarded", VideoShowCompletionState::SKIPPED);
  Run(0.2f);
  EXPECT_FALSE(ui->hintView->isShow);
  ads->OnVideoAdShowComplete("rewarded", VideoShowCompletionState::COMPLETED);
  Run(0.2f);
  EXPECT_TRUE(ui->hintView->isShow);
  EXPECT_TRUE(ui->gameView->unlockHintView);
  EXPECT_FALSE(hintIcon->activeSelf());
  EXPECT_EQ(game->currentCoin, 350) << "the hint reward is no coins";
}

TEST_F(ScreensTest, WallShowsTheChosenSpriteAndKeepsItForAnUnknownIndex) {
  engine::GameObject* go = scene.CreateObject("Wall");
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  auto* bg = go->AddComponent<BGManager>();
  bg->bgList = {"Wall0", "Wall1", "Wall2"};
  bg->bgSpr = sr;
  bg->SetBG(2);
  EXPECT_EQ(sr->sprite, "Wall2");
  bg->SetBG(3);
  bg->SetBG(-1);
  EXPECT_EQ(sr->sprite, "Wall2");
  EXPECT_TRUE(Logged("No wall 3"));
}

TEST_F(ScreensTest, CoinTargetSitsBelowAndLeftOfTheTopRightCorner) {
  engine::Screen::SetSize(1080, 1920);
  auto* camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();
  camera->orthographicSize = 12;
  auto* target = scene.CreateObject("CoinTarget")->AddComponent<CoinFXTarget>();
  scene.Begin();
  target->UpdatePos();
  engine::Vector3 corner = camera->ScreenToWorldPoint({1080, 1920, 0});
  engine::Vector3 p = target->transform()->position();
  EXPECT_NEAR(p.x, corner.x - 2.5f, 1e-4);
  EXPECT_NEAR(p.y, corner.y - 1.0f, 1e-4);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
}

TEST_F(ScreensTest, CoinsSetOffOneAfterAnotherAndVanishAtTheLastWaypoint) {
  engine::GameObject* root = scene.CreateObject("CoinFly");
  auto* vfx = root->AddComponent<GetCoinVfx>();
  engine::GameObject* start = scene.CreateObject("Start");
  engine::GameObject* end = scene.CreateObject("End");
  end->transform()->SetPosition({3, 4, 0});
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* go = scene.CreateObject("Coin" + std::to_string(i), root->transform());
    auto* coin = go->AddComponent<FlyCoin>();
    coin->path = {start->transform(), end->transform()};
    go->SetActive(false);
    vfx->coinObjectList.push_back(coin);
  }
  scene.Begin();
  vfx->StartCoroutine(vfx->SpawnCoinVfxIE());
  EXPECT_TRUE(vfx->coinObjectList[0]->gameObject()->activeSelf());
  EXPECT_FALSE(vfx->coinObjectList[1]->gameObject()->activeSelf());
  Run(0.29f);
  EXPECT_FALSE(vfx->coinObjectList[4]->gameObject()->activeSelf());
  Run(0.03f);
  EXPECT_TRUE(vfx->coinObjectList[4]->gameObject()->activeSelf()) << "the fifth leaves at 0.3 s";
  Run(0.6f);  // 5 units at 20 units per second
  for (auto& coin : vfx->coinObjectList) {
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_TRUE(coin->stopFly);
  }
}

}  // namespace

// The rewarded-video buttons of the in-level screen (the hint panel) and of the shop (250
// coins) on scripted networks: the network each choice asks, and a reward paid exactly once
// for a showing that earns it, never for one that does not.
#include <gtest/gtest.h>

#include <functional>

#include "ads_fixture.h"
#include "screens/game_view.h"
#include "screens/shop_view.h"
#include "screens/ui_manager.h"
#include "screens/warning_view.h"

namespace {

using engine::ads::AdError;
using engine::ads::VideoShowError;

// The hint panel, counting how often it is opened.
class CountingPanel : public WarningView {
  ENGINE_COMPONENT(CountingPanel)
 public:
  // Counts calls, not whether the panel is visible, so a second payment while the panel is already
  // open still shows up in the total.
  int openings = 0;
  void ShowView() override {
    ++openings;
    WarningView::ShowView();
  }
};

class RewardRoutesTest : public AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    MakeAudio();
    game = MakeGame(5, 100);
    ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
    game->uiManager = ui;
    ui->gameView = MakeView<GameView>("GameView", true);
    ui->shopView = MakeView<ShopView>("ShopView", false);
    hintView = MakeView<CountingPanel>("HintView", false);
    ui->hintView = hintView;
    hintIcon = scene.CreateObject("HintPrice");
    ui->gameView->hintRWIcon = hintIcon;
  }

  // The two routes: the button, and how many rewards it has paid so far.
  struct Route {
    const char* name;
    std::function<void(RewardRoutesTest&)> press;
    // A running total over the whole test, not the result of one press. The fixture lives on
    // through every case, so callers read it before and after a press and compare the difference.
    std::function<int(RewardRoutesTest&)> paid;
  };
  static std::vector<Route> Routes() {
    // The shop's rewards are worked out from the coins: (350 - 100) / 250 = 1. The result is a
    // whole number, so a balance still counting up and short of 350 reads as 0; Settle has to run
    // first.
    return {
        {"hint", [](RewardRoutesTest& t) { t.ui->gameView->WatchAds(); },
         [](RewardRoutesTest& t) { return t.hintView->openings; }},
        {"shop", [](RewardRoutesTest& t) { t.ui->shopView->WatchAds(); },
         [](RewardRoutesTest& t) { return (t.game->currentCoin - 100) / ShopView::VIDEO_REWARD; }}};
  }
  // Frames for the answers and the count-up of the coins.
  void Settle() {
    Frames(4);
    Run(1.2f);
  }

  GameManager* game = nullptr;
  UIManager* ui = nullptr;
  engine::GameObject* hintIcon = nullptr;
  CountingPanel* hintView = nullptr;
};

// What the video network reports of a showing, and how many rewards that makes.
TEST_F(RewardRoutesTest, TheVideoNetworkPaysOnceForACompletedShowingOfTheRewardedUnit) {
  const struct {
    const char* what;
    std::function<void(ads_fakes::ScriptedVideoNetwork&)> report;
    int paid;
  } cases[] = {
      {"completed", [](auto& v) { v.CompleteShow(kRewarded, State::COMPLETED); }, 1},
      {"skipped", [](auto& v) { v.CompleteShow(kRewarded, State::SKIPPED); }, 0},
      {"unknown", [](auto& v) { v.CompleteShow(kRewarded, State::UNKNOWN); }, 0},
      {"completed twice",
       [](auto& v) {
         // The first completion uses up the pending reward, so the repeated report finds nothing
         // left to pay.
         v.CompleteShow(kRewarded, State::COMPLETED);
         v.CompleteShow(kRewarded, State::COMPLETED);
       },
       1},
      {"skipped, then completed late",
       [](auto& v) {
         v.CompleteShow(kRewarded, State::SKIPPED);
         v.CompleteShow(kRewarded, State::COMPLETED);
       },
       0},
      {"another unit, then its own",
       [](auto& v) {
         // The pending reward belongs to kRewarded, so completions of other units leave it alone
         // and the total is 1 rather than 3.
         v.CompleteShow(kInter, State::COMPLETED);
         v.CompleteShow("nobody's", State::COMPLETED);
         v.CompleteShow(kRewarded, State::COMPLETED);
       },
       1},
  };
  MakeAds(ADS_TYPE::VIDEO);
  Begin();
  InitializeVideo();
  // Leaves each showing open after the press, so the case's own report decides how it ends.
  video->finishShows = false;
  for (const Route& route : Routes()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(route.name) + ", " + c.what);
      const int before = route.paid(*this);
      route.press(*this);
      EXPECT_EQ(video->showCalls.back(), kRewarded);
      c.report(*video);
      Settle();
      EXPECT_EQ(route.paid(*this) - before, c.paid);
    }
    // A showing that fails pays nothing, and neither does a completion after it.
    video->showFailures[kRewarded] = {VideoShowError::NOT_READY, "Not loaded."};
    const int before = route.paid(*this);
    route.press(*this);
    // The failure has to reach AdsControl before the completion is sent; otherwise the completion
    // would meet a reward that is still pending.
    Settle();
    video->CompleteShow(kRewarded, State::COMPLETED);
    Settle();
    EXPECT_EQ(route.paid(*this), before) << route.name;
    video->showFailures.clear();
  }
  EXPECT_TRUE(ui->gameView->unlockHintView);
  EXPECT_FALSE(hintIcon->activeSelf());
}

TEST_F(RewardRoutesTest, TheFirstNetworkPaysOnceForARewardEarnedBeforeItsAdCloses) {
  const struct {
    const char* what;
    std::function<void(ads_fakes::ScriptedRewardedAd&)> report;
    int paid;
  } cases[] = {
      {"earned, then closed",
       [](auto& ad) {
         ad.EarnReward();
         ad.Close();
       },
       1},
      {"earned twice",
       [](auto& ad) {
         // Two reward reports within one showing count as one, even though the ad is still open at
         // the second.
         ad.EarnReward();
         ad.EarnReward();
         ad.Close();
       },
       1},
      {"closed early", [](auto& ad) { ad.Close(); }, 0},
      {"closed, then earned late",
       [](auto& ad) {
         ad.Close();
         ad.EarnReward();
       },
       0},
  };
  MakeAds(ADS_TYPE::PRIMARY);
  Begin();
  for (const Route& route : Routes()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(route.name) + ", " + c.what);
      // A closed ad is destroyed, so every case loads its own and takes the newest entry of
      // rewardedAds.
      LoadRewarded();
      auto ad = primary->rewardedAds.back();
      ad->finishShows = false;
      const int before = route.paid(*this);
      route.press(*this);
      ASSERT_EQ(ad->showCalls, 1);
      c.report(*ad);
      Settle();
      EXPECT_EQ(route.paid(*this) - before, c.paid);
      EXPECT_TRUE(ad->destroyed) << "a closed ad is let go and the next one asked for";
    }
    // An ad that fails to open stays held and pays nothing.
    LoadRewarded();
    auto ad = primary->rewardedAds.back();
    ad->showFailure = AdError{6, "The ad could not be shown."};
    const int before = route.paid(*this);
    route.press(*this);
    Settle();
    ad->EarnReward();
    Settle();
    EXPECT_EQ(route.paid(*this), before) << route.name;
    EXPECT_FALSE(ad->destroyed);
  }
}

TEST_F(RewardRoutesTest, EachNetworkChoiceAsksItsNetworkOrOnlyClicks) {
  const struct {
    // Read from the rows: 0 asks only the first network, 1 only the video network even with a
    // first-network ad ready, 2 prefers the first network and falls back to the video one, and 3
    // asks neither.
    int type;
    bool rewardedReady;
    bool primaryShows;
    bool videoShows;
  } cases[] = {
      {0, false, false, false}, {0, true, true, false},  {1, false, false, true},
      {1, true, false, true},   {2, false, false, true}, {2, true, true, false},
      {3, true, false, false},
  };
  AdsControl* control = MakeAds(ADS_TYPE::PRIMARY);
  Begin();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type * 2 + c.rewardedReady);
    control->currentAdsType = static_cast<ADS_TYPE>(c.type);
    LoadRewarded();
    auto ad = primary->rewardedAds.back();
    // Readiness is set by hand after the load, so a held ad that cannot be shown is tested as
    // well.
    ad->canShow = c.rewardedReady;
    ad->finishShows = false;
    video->showCalls.clear();
    // Both calls throw away what loading and earlier rows left behind, so the checks below see
    // this press alone.
    Played();
    Lines();
    ui->shopView->WatchAds();
    EXPECT_EQ(Played(), std::vector<std::string>{"clickBtn"});
    EXPECT_EQ(ad->showCalls == 1, c.primaryShows);
    EXPECT_EQ(video->showCalls.size() == 1, c.videoShows);
    if (c.primaryShows) {
      EXPECT_EQ(Lines(), Strings{"Showing rewarded ad."});
    } else {
      EXPECT_TRUE(Lines().empty()) << "nothing ready: nothing is logged";
    }
    control->DestroyRewardAd();
  }
}

TEST_F(RewardRoutesTest, TwoVideosInARowPayTheShopThenOpenTheHintWithoutCoins) {
  MakeAds(ADS_TYPE::MEDIATION);
  Begin();
  // This test loads no rewarded ad of the first network, so MEDIATION goes to the video network,
  // whose showings finish by themselves while finishShows keeps its default.
  InitializeVideo();
  ui->shopView->WatchAds();
  Settle();
  EXPECT_EQ(game->currentCoin, 350);
  EXPECT_EQ(hintView->openings, 0);
  // The second press must replace what the first one asked to be paid. Were the shop's reward
  // still in place, the balance would end at 350 + 250 = 600 and the panel would stay shut.
  ui->gameView->WatchAds();
  Settle();
  EXPECT_EQ(hintView->openings, 1);
  EXPECT_EQ(game->currentCoin, 350) << "the hint's reward is no coins";
  EXPECT_EQ(video->showCalls, (Strings{kRewarded, kRewarded}));
}

// A real network opens its showing a moment after it is asked, so a double tap on a rewarded
// button asks twice. The reward belongs to the showing the player watches: a second request
// that the network refuses (already showing) changes nothing of the first, and one that it
// shows as well pays for itself.
TEST_F(RewardRoutesTest, ADoubleRequestPaysTheShowingThePlayerWatched) {
  MakeAds(ADS_TYPE::VIDEO);
  Begin();
  InitializeVideo();
  for (auto* delivery : {&video->delivery, &primary->delivery}) {
    delivery->timing = ads_fakes::ScriptedDelivery::Timing::LATER;
  }
  scene.AddFrameHook([this] {
    video->delivery.DeliverPending();
    primary->delivery.DeliverPending();
  });
  video->finishShows = false;
  for (const Route& route : Routes()) {
    for (bool refused : {true, false}) {
      SCOPED_TRACE(std::string(route.name) + (refused ? ", video refused" : ", video shown"));
      ads->currentAdsType = ADS_TYPE::VIDEO;
      const std::size_t first = video->showCalls.size();
      const int before = route.paid(*this);
      route.press(*this);
      Frames(1);
      if (refused) video->showFailures[kRewarded] = {VideoShowError::ALREADY_SHOWING, "Showing."};
      route.press(*this);
      ASSERT_EQ(video->showCalls.size(), first + 2);
      Settle();
      video->showFailures.clear();
      video->CompleteShowing(first, kRewarded, State::COMPLETED);
      Settle();
      EXPECT_EQ(route.paid(*this) - before, 1);
      if (!refused) {
        video->CompleteShowing(first + 1, kRewarded, State::COMPLETED);
        Settle();
        EXPECT_EQ(route.paid(*this) - before, 2);
      }
    }
    {
      SCOPED_TRACE(std::string(route.name) + ", first network");
      ads->currentAdsType = ADS_TYPE::PRIMARY;
      LoadRewarded();
      Frames(2);
      auto ad = primary->rewardedAds.back();
      ad->finishShows = false;
      const int before = route.paid(*this);
      route.press(*this);
      Frames(1);
      // The network still reports the ad ready until its showing opens, and refuses to show it
      // a second time.
      ad->canShow = true;
      ad->showFailure = AdError{8, "The ad is already showing."};
      route.press(*this);
      Settle();
      ad->showFailure.reset();
      ad->EarnRewardOf(0);
      ad->Close();
      Settle();
      EXPECT_EQ(route.paid(*this) - before, 1);
    }
  }
}

}  // namespace

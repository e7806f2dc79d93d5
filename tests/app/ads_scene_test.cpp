// Advertising in the real scene: assets/config/ads.json read into the front and the two
// placeholder networks (with every bad value logged and replaced), the placeholder panel and
// banner strip the game draws, and the banner by level and by the profile screen.
#include "ads/ads_scene.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "ads/ads_config.h"
#include "ads/ads_control.h"
#include "game_test_scene.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"
#include "screens/ad_placeholder_view.h"
#include "screens/game_view.h"
#include "screens/ui_manager.h"
#include "screens/warning_view.h"

using engine::LogLevel;
using engine::PlayerPrefs;
using game_test::GameScene;
using nlohmann::json;
namespace sdk = engine::ads;

namespace {

// Log lines caught while a configuration is read.
struct Caught {
  // Takes over the log's sink while the object lives. Only warnings are kept, and nothing is
  // passed on to the previous sink. The sink holds this object's address, so the object has to
  // stay where it was built.
  Caught() {
    previous = engine::Log::SetSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::WARNING) lines.emplace_back(text);
    });
  }
  // Putting the old sink back keeps later tests from logging into a dead object. Nested catchers
  // have to end in reverse order.
  ~Caught() { engine::Log::SetSink(previous); }
  std::vector<std::string> lines;
  engine::Log::Sink previous;
};

// A row that leaves a field out expects its default (0.5, 2, 5 or 30), so it also shows that one
// bad value leaves its neighbours alone. The limits differ by field: 0 is accepted for
// initializeSeconds but refused for rewardedSeconds.
TEST(AdsConfig, EveryBadNumberIsLoggedWithItsNameAndTheValueUsedInstead) {
  const struct {
    const char* section;
    const char* line;  // empty: accepted
    double initialize, load, interstitial, rewarded;
  } cases[] = {
      {R"({"initializeSeconds": 0, "loadSeconds": 600, "interstitialSeconds": 0.1, )"
       R"("rewardedSeconds": 12.5})",
       "", 0, 600, 0.1, 12.5},
      {R"({"loadSeconds": -1})", "config/ads.json net.loadSeconds: -1 out of range, using 2", 0.5,
       2, 5, 30},
      {R"({"rewardedSeconds": 0})", "config/ads.json net.rewardedSeconds: 0 out of range, using 30",
       0.5, 2, 5, 30},
      {R"({"initializeSeconds": 61.5e1})",
       "config/ads.json net.initializeSeconds: 615 out of range, using 0.5", 0.5, 2, 5, 30},
      {R"({"loadSeconds": "2"})", "config/ads.json net.loadSeconds: not a number, using 2", 0.5, 2,
       5, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    Caught caught;
    sdk::PlaceholderSettings s = ReadPlaceholderSettings(json::parse(c.section), "net");
    // The whole list is compared, so a second warning fails the row just as a wrong one does.
    // 61.5e1 is logged as 615: the message shows the parsed number, not the text in the section.
    EXPECT_EQ(caught.lines, std::string(c.line).empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.line});
    EXPECT_DOUBLE_EQ(s.initializeSeconds, c.initialize);
    EXPECT_DOUBLE_EQ(s.loadSeconds, c.load);
    EXPECT_DOUBLE_EQ(s.interstitialSeconds, c.interstitial);
    EXPECT_DOUBLE_EQ(s.rewardedSeconds, c.rewarded);
  }
}

// JSON text cannot spell infinity or NaN, so the section is built in code. NaN is the harder case:
// it compares false with both limits, so a check that only asks "too small or too large?" would
// let it through.
TEST(AdsConfig, SecondsThatAreNotFiniteAreRefused) {
  Caught caught;
  json section = {{"rewardedSeconds", std::numeric_limits<double>::infinity()},
                  {"loadSeconds", std::numeric_limits<double>::quiet_NaN()}};
  sdk::PlaceholderSettings s = ReadPlaceholderSettings(section, "net");
  EXPECT_DOUBLE_EQ(s.rewardedSeconds, 30);
  EXPECT_DOUBLE_EQ(s.loadSeconds, 2);
  EXPECT_EQ(caught.lines, (std::vector<std::string>{
                              "config/ads.json net.loadSeconds: nan out of range, using 2",
                              "config/ads.json net.rewardedSeconds: inf out of range, using 30"}));
}

TEST(AdsConfig, NamesFailuresUnitsAndTheNetworkChoice) {
  Caught caught;
  sdk::VideoPlaceholderSettings video =
      ReadVideoPlaceholderSettings(json::parse(R"({"failure": "SHOW_FAILS", "supported": false,
                      "units": {"a": "REWARDED", "b": "INTERSTITIAL", "c": "BANNER", "d": 1}})"),
                                   "video");
  EXPECT_EQ(video.failure, sdk::PlaceholderFailure::SHOW_FAILS);
  EXPECT_FALSE(video.supported);
  // Units c (an unknown kind) and d (a number) are absent from the map, not entered under some
  // default kind, and each costs one warning.
  EXPECT_EQ(video.units,
            (std::map<std::string, sdk::PlaceholderKind>{
                {"a", sdk::PlaceholderKind::REWARDED}, {"b", sdk::PlaceholderKind::INTERSTITIAL}}));
  EXPECT_EQ(
      caught.lines,
      (std::vector<std::string>{
          "ads: video.units.c = \"BANNER\" is neither INTERSTITIAL nor REWARDED; the unit is left "
          "out",
          "ads: video.units.d = 1 is neither INTERSTITIAL nor REWARDED; the unit is left out"}));
  // The same catcher is still listening, so the unit warnings have to go before the next read is
  // checked.
  caught.lines.clear();
  sdk::PlaceholderSettings primary =
      ReadPlaceholderSettings(json::parse(R"({"failure": "SOMETIMES"})"), "primary");
  EXPECT_EQ(primary.failure, sdk::PlaceholderFailure::NONE);
  EXPECT_EQ(caught.lines, std::vector<std::string>{
                              "ads: primary.failure = \"SOMETIMES\" is none of NONE, NEVER_READY, "
                              "LOAD_FAILS, SHOW_FAILS; NONE is used"});

  // Every 32-bit choice is one (3 chooses no network); anything else keeps the one there.
  const struct {
    // Raw JSON text, pasted into the section below, so that the type of the value is tested as
    // well: 2.0 is a fraction type and "1" in quotes a string, and both are refused. 2147483648
    // and -2147483649 lie one step outside the 32-bit range.
    const char* value;
    int type;
    bool warned;
  } choices[] = {{"3", 3, false},         {"-1", -1, false}, {"2147483647", 2147483647, false},
                 {"2147483648", 2, true}, {"2.0", 2, true},  {"\"1\"", 2, true},
                 {"-2147483649", 2, true}};
  for (const auto& c : choices) {
    SCOPED_TRACE(c.value);
    caught.lines.clear();
    engine::Scene scene;
    auto* control = scene.CreateObject("AdsControl")->AddComponent<AdsControl>();
    // This is the choice numbered 2, the type the refused rows expect to find unchanged.
    control->currentAdsType = AdsControl::ADS_TYPE::MEDIATION;
    ReadAdsControlSettings(
        json::parse(std::string(R"({"testMode": "yes", "Android_RW_Key": 5, "currentAdsType": )") +
                    c.value + "}"),
        *control);
    EXPECT_EQ(static_cast<int>(control->currentAdsType), c.type);
    EXPECT_FALSE(control->testMode);
    // The text given for testMode and the number given for Android_RW_Key cost two warnings in
    // each row; a refused choice adds the third.
    EXPECT_EQ(caught.lines.size(), c.warned ? 3u : 2u);
  }
}

// The shipped configuration: both networks initialise and have their rewarded units ready
// within a few seconds; advertising (banner, interstitial) stays switched off.
TEST(AdsScene, TheShippedPlaceholdersAreReadyAfterTheirLoadDelay) {
  GameScene g;
  EXPECT_EQ(PlayerPrefs::GetInt("removeAds"), 1);
  AdsControl* ads = AdsControl::Instance();
  ASSERT_TRUE(ads);
  EXPECT_EQ(ads->currentAdsType, AdsControl::ADS_TYPE::MEDIATION);
  EXPECT_EQ(ads->adVideoRWUnitId, "Rewarded_Android");
  // Checked before any seconds are run, so the ready state below is known to come from the delay
  // and not from construction.
  EXPECT_FALSE(AdsState()["video"]["initialized"].get<bool>());
  g.Seconds(3);
  // Comparing the dump as text pins the names and order of its keys as well as their values, so a
  // new or moved key has to be entered here too.
  EXPECT_EQ(AdsState().dump(),
            R"({"showing":false,"bannerShown":false,"fullScreen":null,)"
            R"("primary":{"initialized":true,"ready":{"Rewarded_Primary_Android":true},)"
            R"("showingUnit":""},)"
            R"("video":{"initialized":true,"ready":{"Interstitial_Android":true,)"
            R"("Rewarded_Android":true},)"
            R"("showingUnit":""},"rewardPending":false})");
  EXPECT_TRUE(ads->IsRewardedVideoAvailable());
  // removeAds is 1, so three seconds of play have created no banner, although both networks are
  // initialised.
  EXPECT_FALSE(ads->bannerView);
  EXPECT_FALSE(g.Logged(LogLevel::ERROR, "ad"));
}

// Plays level 4 with both networks ready and presses the real buttons by name, so each test goes
// from a click through the networks to the panel and the reward.
class AdPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 100 coins given here are the base of the sum checked after the shop's video: 100 + 250 =
    // 350.
    g = game_test::PlayLevel(4, {{0, 0}, {0, 0}, {1, 1}}, {}, {{"Coin", 100}});
    view = g->scene->FindObjectOfType<AdPlaceholderView>(true);
    ASSERT_TRUE(view);
    g->Seconds(3);  // both networks ready
  }
  // Runs one frame after the click so that its effects can be looked at. A failed ASSERT leaves
  // only this helper: the test goes on, and later checks may fail as a result.
  void Click(const char* name) {
    const engine::Result<> clicked = engine::EventSystem::ClickByName(name);
    ASSERT_TRUE(clicked) << name << ": " << clicked.error();
    g->Frame();
  }
  bool HintShown() const { return g->game->uiManager->hintView->isShow; }

  std::unique_ptr<GameScene> g;
  // Points into g's scene, so it is valid only while g lives.
  AdPlaceholderView* view = nullptr;
};

TEST_F(AdPanelTest, TheRewardedPlaceholderCountsDownAndClosingItEarlyEarnsNothing) {
  EXPECT_FALSE(view->panel->activeSelf());
  Click("HintVideoButton");
  g->Frame();
  ASSERT_TRUE(view->panel->activeSelf());
  EXPECT_EQ(view->titleTxt->text, "Stand-in for a rewarded ad");
  EXPECT_EQ(view->noteTxt->text, "Watch to the end to earn the reward");
  g->Seconds(15);
  // 15 of 30 seconds is 0.5. The tolerance of 0.01 stands for 0.3 s, which leaves room for the
  // frames run before the wait.
  EXPECT_NEAR(view->progressBar->fillAmount, 0.5f, 0.01f);
  EXPECT_EQ(view->countdownTxt->text, "Reward in 15 s");
  EXPECT_FALSE(engine::EventSystem::ClickByName("HintButton")) << "the panel covers the game";
  json state = AdsState();
  EXPECT_TRUE(state["showing"].get<bool>());
  EXPECT_EQ(state["fullScreen"]["kind"], "REWARDED");
  EXPECT_TRUE(state["rewardPending"].get<bool>());

  Click("AdCloseButton");
  // The second gives a wrongly paid reward time to open the hint panel before the checks below.
  g->Seconds(1);
  EXPECT_FALSE(view->panel->activeSelf());
  EXPECT_FALSE(HintShown());
  EXPECT_FALSE(g->game->uiManager->gameView->unlockHintView);
  // Closing early has to drop the pending reward as well as withhold it, or it would still be
  // waiting after the ad is gone.
  EXPECT_FALSE(AdsState()["rewardPending"].get<bool>());
}

TEST_F(AdPanelTest, EachNetworksVideoWatchedToTheEndPaysItsButton) {
  // The first network's rewarded ad (ready under MEDIATION) opens the hint panel.
  Click("HintVideoButton");
  // Brackets the end of the 30-second video: at 29 s nothing may be paid yet, and the two seconds
  // after it pass the end.
  g->Seconds(29);
  EXPECT_FALSE(HintShown());
  g->Seconds(2);
  EXPECT_FALSE(view->panel->activeSelf()) << "the placeholder closes itself at the end";
  EXPECT_TRUE(HintShown());
  Click("HintOkButton");
  g->Seconds(1);

  // The video network's rewarded video pays the shop's 250 coins; the coins that the first
  // video did not pay for are still there.
  AdsControl::Instance()->currentAdsType = AdsControl::ADS_TYPE::VIDEO;
  Click("ShopButton");
  g->Seconds(1);
  Click("ShopVideoButton");
  g->Frame();
  EXPECT_EQ(view->titleTxt->text, "Stand-in for a rewarded video ad");
  // 30 seconds of video, with the rest for the coins to count up to their new total.
  g->Seconds(32);
  // Had the hint's video paid coins too, the sum would be higher than 100 + 250.
  EXPECT_EQ(g->game->currentCoin, 350);
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 350);
  // The video network's units: loaded at start-up, then again after the completed showing.
  int interstitialLoads = 0;
  // Each comparison adds 1 for an exact match and 0 otherwise, so this counts the log lines that
  // name the unit.
  for (const auto& [level, text] : g->logged)
    interstitialLoads += text == "Loading Ad: Interstitial_Android";
  // A third load would mean that the first network's showing had also reloaded the video network's
  // units.
  EXPECT_EQ(interstitialLoads, 2);
}

// With advertising switched on by hand (start-up switches it off on every launch), the banner
// strip follows the level and the profile screen.
TEST(AdsScene, TheBannerStripFollowsTheLevelAndTheProfileScreen) {
  GameScene g({{"Start", 1}, {"CurrentLevel", 2}});
  // Start-up sets removeAds while the scene is built, so the key can only be deleted afterwards,
  // and it has to go before the banner's ad arrives.
  PlayerPrefs::DeleteKey("removeAds");
  AdPlaceholderView* view = g.scene->FindObjectOfType<AdPlaceholderView>(true);
  ASSERT_TRUE(view);
  // Each call also checks that the strip on screen and the reported state agree, so every look at
  // the banner below tests both.
  auto shown = [&] {
    bool strip = view->banner->activeSelf();
    EXPECT_EQ(strip, AdsState()["bannerShown"].get<bool>());
    return strip;
  };
  g.Seconds(3);
  EXPECT_TRUE(shown()) << "a banner shows when its ad arrives, also on level 2";
  EXPECT_EQ(view->bannerTxt->text, "Stand-in for a banner ad");
  // Replaying starts level 2 again, and that start applies the level rule that the ad's arrival
  // did not.
  g.game->ReplayGame();
  EXPECT_FALSE(shown()) << "hidden below level 3";
  // Sets the level by hand, so that NextLevel works from level 3 without any level being won.
  g.game->currentLv = 3;
  g.game->NextLevel();
  EXPECT_TRUE(shown());
  g.Seconds(1);
  engine::Result<> clicked = engine::EventSystem::ClickByName("ProfileButton");
  ASSERT_TRUE(clicked) << clicked.error();
  // Half a second for the profile to open, and the same again below for it to close, before the
  // strip is looked at.
  g.Seconds(0.5f);
  EXPECT_FALSE(shown()) << "hidden while the profile is open";
  clicked = engine::EventSystem::ClickByName("ProfileCloseButton");
  ASSERT_TRUE(clicked) << clicked.error();
  g.Seconds(0.5f);
  // No level is started in between: closing the profile alone brings the strip back.
  EXPECT_TRUE(shown());
}

}  // namespace

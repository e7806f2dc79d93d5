/*
 * Runs the placeholder primary network on the fixture's virtual clock and compares what its
 * callbacks said with what the stage shows. A test pumps the network from the scene, asks for
 * something, lets frames pass and then empties the event list with TakeEvents, so each comparison
 * covers the time since the last one. Calls such as Show and Hide change the stage at once, while
 * the ads' events are read after a later frame and carry "~" because they come off the main
 * thread. The waits follow the network's timings: 0.5 s to initialise, 2 s to load, 30 s for a
 * rewarded ad and 5 s for an interstitial.
 */
#include "platform/ads_sdk/placeholder_primary_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/placeholder_video_network.h"
#include "tests/platform/ads_sdk/placeholder_fixture.h"

using namespace engine::ads;
using Strings = std::vector<std::string>;

namespace {

PlaceholderSettings With(PlaceholderFailure failure) {
  PlaceholderSettings s;
  s.failure = failure;
  return s;
}

// The handlers set here capture the fixture and write through Note, which takes the lock, because
// they run off the main thread while the test reads the list on it.
class PrimaryNetworkTest : public PlaceholderFixture {
 protected:
  // Subscribes every event of an ad, writing it down as "<tag> <event>".
  void Listen(AdEventHandlers& ad, const std::string& tag) {
    ad.onPaid = [this, tag](const AdValue& v) {
      Note(tag + " paid " + std::to_string(v.value) + " " + v.currencyCode);
    };
    ad.onImpressionRecorded = [this, tag] { Note(tag + " impression"); };
    ad.onClicked = [this, tag] { Note(tag + " clicked"); };
    ad.onFullScreenContentOpened = [this, tag] { Note(tag + " opened"); };
    ad.onFullScreenContentClosed = [this, tag] { Note(tag + " closed"); };
  }
  void ListenFullScreen(FullScreenAd& ad, const std::string& tag) {
    Listen(ad, tag);
    ad.onFullScreenContentFailed = [this, tag](const AdError& e) {
      Note(tag + " failed to open: " + e.ToString());
    };
  }

  // Loads a rewarded ad (2 s) and returns it.
  std::shared_ptr<RewardedAd> LoadRewarded(PlaceholderPrimaryNetwork& net,
                                           const std::string& unit) {
    // The callback writes to this local by reference, so the answer has to come during the
    // Seconds(2) below. A load that fails or stays silent leaves it null, which callers check
    // where it matters.
    std::shared_ptr<RewardedAd> loaded;
    net.LoadRewardedAd(unit, AdRequest{},
                       [&loaded](std::shared_ptr<RewardedAd> ad, std::optional<AdError>) {
                         loaded = std::move(ad);
                       });
    Seconds(2);
    // Handlers go on after the load, so a test sees the ad's events from its showing onwards.
    if (loaded) ListenFullScreen(*loaded, "rewarded");
    return loaded;
  }
  RewardedAd::RewardCallback NoteReward() {
    // The amount is cut to an int to print without decimals: type "reward" and amount 1 become
    // "reward reward 1".
    return
        [this](const Reward& r) { Note("reward " + r.type + " " + std::to_string(int(r.amount))); };
  }
};

TEST_F(PrimaryNetworkTest, InitialisesFromItsThreadAndItsExecutorRunsOnTheMainThreadNextFrame) {
  PlaceholderPrimaryNetwork net({}, stage);
  Pump(net);
  net.SetIosAppPauseOnBackground(true);
  EXPECT_TRUE(net.iosAppPauseOnBackground());
  net.Initialize([this, &net](const InitializationStatus&) {
    Note("init complete");
    // Called from inside the callback, off the main thread; the follow-up's line without "~" shows
    // that it changed threads.
    net.RunOnMainThread(
        [this] { Note("follow-up in frame " + std::to_string(engine::Time::frameCount())); });
  });
  // 0.4 s and then 0.1 s bracket the 0.5 s that initialisation takes: silent before, answered at
  // the end.
  Seconds(0.4);
  EXPECT_FALSE(net.State().initialized);
  EXPECT_TRUE(TakeEvents().empty());
  Seconds(0.1);
  // Read straight after the frame that brought the answer, so the follow-up is due in exactly
  // frame + 1.
  int frame = engine::Time::frameCount();
  EXPECT_TRUE(net.State().initialized);
  EXPECT_EQ(TakeEvents(), Strings{"~init complete"});
  Frames(1);
  EXPECT_EQ(TakeEvents(), Strings{"follow-up in frame " + std::to_string(frame + 1)});
}

TEST_F(PrimaryNetworkTest, ABannerAppearsWhenItsAdLoadsAndIsHiddenShownAndDestroyedOnTheStage) {
  PlaceholderPrimaryNetwork net({}, stage);
  Pump(net);
  std::shared_ptr<BannerView> banner =
      net.CreateBannerView("ban", AdSize::Banner(), AdPosition::BOTTOM);
  Listen(*banner, "banner");
  banner->onLoaded = [this] { Note("banner loaded"); };
  banner->onLoadFailed = [this](const AdError& e) { Note("banner load failed " + e.ToString()); };
  banner->LoadAd(AdRequest{});
  Seconds(1.9);
  EXPECT_FALSE(stage.bannerShown());
  // at() throws for a missing key, so this also checks that the unit is listed before its ad has
  // loaded.
  EXPECT_FALSE(net.State().ready.at("ban"));
  Seconds(0.1);
  EXPECT_TRUE(stage.bannerShown());
  EXPECT_EQ(stage.banner()->unitId, "ban");
  EXPECT_EQ(stage.banner()->position, AdPosition::BOTTOM);
  EXPECT_EQ(stage.banner()->size.height, 50);
  EXPECT_EQ(stage.banner()->title, "Stand-in for a banner ad");
  EXPECT_TRUE(net.State().ready.at("ban"));
  EXPECT_FALSE(banner->ResponseDescription().empty());
  // The load makes the banner appear without a call to Show, and a frame later the list holds the
  // load, the impression and the payment in that order.
  Frames(1);
  EXPECT_EQ(TakeEvents(), (Strings{"~banner loaded", "~banner impression", "~banner paid 0 USD"}));

  // Hiding and showing the same loaded ad changes the stage but earns no second impression or
  // payment.
  banner->Hide();
  EXPECT_FALSE(stage.bannerShown());
  banner->Show();
  EXPECT_TRUE(stage.bannerShown());
  Frames(1);
  EXPECT_TRUE(TakeEvents().empty()) << "one impression per loaded ad";

  // A banner hidden before its next ad arrives stays hidden until shown.
  banner->Hide();
  banner->LoadAd(AdRequest{});
  Seconds(2.1);
  EXPECT_FALSE(stage.bannerShown());
  // The new ad has loaded but nobody has seen it, so its impression and payment wait for the Show
  // below.
  EXPECT_EQ(TakeEvents(), Strings{"~banner loaded"});
  banner->Show();
  Frames(1);
  EXPECT_EQ(TakeEvents(), (Strings{"~banner impression", "~banner paid 0 USD"}));

  banner->Destroy();
  EXPECT_FALSE(stage.bannerShown());
  EXPECT_FALSE(net.State().ready.at("ban"));
  // Both calls come after Destroy, and the 3 s that follow are longer than a load takes, so a late
  // answer would be caught.
  banner->LoadAd(AdRequest{});
  banner->Show();
  Seconds(3);
  EXPECT_FALSE(stage.bannerShown());
  EXPECT_TRUE(TakeEvents().empty()) << "a destroyed banner is silent";
  // Three appearances and three removals: the first load and Hide, Show and the second Hide, then
  // Show and Destroy. The load made while hidden and the calls after Destroy add no entry.
  EXPECT_EQ(presenter.calls, (Strings{"banner ban", "banner hidden", "banner ban", "banner hidden",
                                      "banner ban", "banner hidden"}));
}

TEST_F(PrimaryNetworkTest, ARewardedAdGrantsItsRewardAtTheEndAndNothingWhenClosedEarly) {
  PlaceholderPrimaryNetwork net({}, stage);
  Pump(net);
  std::shared_ptr<RewardedAd> ad = LoadRewarded(net, "rw");
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->CanShowAd());
  EXPECT_EQ(ad->ResponseDescription(), "placeholder ad for unit rw, no network reached");
  EXPECT_TRUE(net.State().ready.at("rw"));

  ad->Show(NoteReward());
  // The stage is taken inside Show, before a frame has passed; the events follow in the next
  // frame.
  ASSERT_TRUE(stage.showing());
  EXPECT_EQ(stage.fullScreen()->kind, PlaceholderKind::REWARDED);
  EXPECT_EQ(stage.fullScreen()->duration, 30);
  EXPECT_EQ(net.State().showingUnit, "rw");
  EXPECT_FALSE(ad->CanShowAd()) << "an ad is shown once";
  Frames(1);
  EXPECT_EQ(TakeEvents(),
            (Strings{"~rewarded opened", "~rewarded impression", "~rewarded paid 0 USD"}));
  // With the frame already run, this reaches about 29.92 s of the 30, so nothing may have ended
  // yet; the 0.1 s below carries it to about 30.02 s.
  Seconds(29.9);
  EXPECT_TRUE(TakeEvents().empty());
  Seconds(0.1);
  EXPECT_FALSE(stage.showing());
  // The reward comes before the close, so a game that resumes on the close already has it.
  EXPECT_EQ(TakeEvents(), (Strings{"~reward reward 1", "~rewarded closed"}));
  EXPECT_EQ(net.State().showingUnit, "");

  // Shown again: it cannot open.
  ad->Show(NoteReward());
  Frames(1);
  EXPECT_EQ(TakeEvents(),
            Strings{"~rewarded failed to open: Code: 4, Message: The ad has already been shown."});

  std::shared_ptr<RewardedAd> next = LoadRewarded(net, "rw");
  next->Show(NoteReward());
  // Closed after 3 s, then watched for 40 s more, past the 30 s mark, to show that the reward does
  // not turn up at the time the ad would have ended.
  Seconds(3);
  stage.RequestClose();
  Seconds(40);
  EXPECT_EQ(TakeEvents(), (Strings{"~rewarded opened", "~rewarded impression",
                                   "~rewarded paid 0 USD", "~rewarded closed"}));
}

TEST_F(PrimaryNetworkTest, AnInterstitialRunsItsShorterTimeAndNoTwoPlaceholdersShareTheStage) {
  PlaceholderPrimaryNetwork net({}, stage);
  VideoPlaceholderSettings videoSettings;
  videoSettings.units = {{"video", PlaceholderKind::REWARDED}};
  PlaceholderVideoNetwork video(videoSettings, stage);
  Pump(net);
  Pump(video);
  std::shared_ptr<InterstitialAd> inter;
  net.LoadInterstitialAd("int", AdRequest{},
                         [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
                           EXPECT_FALSE(error);
                           inter = std::move(ad);
                         });
  // The 2 s inside LoadRewarded also serve the interstitial requested just before, so both ads are
  // ready after one wait.
  std::shared_ptr<RewardedAd> rewarded = LoadRewarded(net, "rw");
  ASSERT_TRUE(inter && rewarded);
  ListenFullScreen(*inter, "inter");
  inter->Show();
  EXPECT_EQ(stage.fullScreen()->kind, PlaceholderKind::INTERSTITIAL);
  EXPECT_EQ(stage.fullScreen()->title, "Stand-in for an interstitial ad");
  // The interstitial holds the stage, so this showing is refused with code 5 and the rewarded ad
  // is not spent; it is used again further down.
  rewarded->Show(NoteReward());
  Frames(1);
  EXPECT_EQ(TakeEvents(),
            (Strings{"~inter opened", "~inter impression", "~inter paid 0 USD",
                     "~rewarded failed to open: Code: 5, Message: Another ad is showing."}));
  EXPECT_TRUE(rewarded->CanShowAd()) << "an ad that could not open stays as it was";
  Seconds(5);
  EXPECT_FALSE(stage.showing());
  EXPECT_EQ(TakeEvents(), Strings{"~inter closed"});

  // The video network's placeholder keeps the first network's out too, and the reverse.
  struct Quiet : VideoInitializationListener, VideoLoadListener, VideoShowListener {
    void OnInitializationComplete() override {}
    void OnInitializationFailed(VideoInitializationError, const std::string&) override {}
    void OnVideoAdLoaded(const std::string&) override {}
    void OnVideoAdFailedToLoad(const std::string&, VideoLoadError, const std::string&) override {}
    void OnVideoAdShowFailure(const std::string&, VideoShowError, const std::string&) override {}
    void OnVideoAdShowStart(const std::string&) override {}
    void OnVideoAdShowClick(const std::string&) override {}
    void OnVideoAdShowComplete(const std::string&, VideoShowCompletionState) override {}
  };
  // Its empty answers keep the video network out of the event list, which then holds just what the
  // first network says.
  auto quiet = std::make_shared<Quiet>();
  video.Initialize("g", false, quiet);
  // The video network refuses loads until it is initialised, so this wait has to come before Load.
  Seconds(0.5);
  video.Load("video", quiet);
  Seconds(2);
  video.Show("video", quiet);
  ASSERT_TRUE(stage.showing());
  rewarded->Show(NoteReward());
  Frames(1);
  EXPECT_EQ(TakeEvents(),
            Strings{"~rewarded failed to open: Code: 5, Message: Another ad is showing."});
  // The stage is shared but the state is not: the network that opened the placeholder names its
  // unit, and the refused one names none.
  EXPECT_EQ(video.State().showingUnit, "video");
  EXPECT_EQ(net.State().showingUnit, "");
}

TEST_F(PrimaryNetworkTest, ConfiguredFailuresAnswerLoadsAndShowingsAsSet) {
  struct Case {
    PlaceholderFailure failure;
    // Answers in the order the loads are requested below: interstitial, rewarded, banner. The
    // first two have no "~" because the local note does not look at the thread.
    Strings afterLoad;
    Strings afterShow;  // when an ad was handed out
  };
  const std::vector<Case> cases = {
      {PlaceholderFailure::NEVER_READY, {}, {}},
      {PlaceholderFailure::LOAD_FAILS,
       {"interstitial error Code: 3, Message: No fill.",
        "rewarded error Code: 3, Message: No fill.",
        "~banner load failed Code: 3, Message: No fill."},
       {}},
      {PlaceholderFailure::SHOW_FAILS,
       {"interstitial ad", "rewarded ad", "~banner loaded"},
       {"~rewarded failed to open: Code: 6, Message: The ad could not be shown."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.failure));
    // A scene for each case, because the pump hook refers to a network that dies with the case; in
    // the fixture's scene the hook would outlive it.
    engine::Scene caseScene;
    PlaceholderPrimaryNetwork net(With(c.failure), stage);
    caseScene.AddFrameHook([&net] { net.Pump(); });
    caseScene.Begin();
    auto seconds = [&](double s) {
      // Rounded to whole frames, so 10 s is 600 frames.
      for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) caseScene.Frame(1 / 60.f);
    };
    std::shared_ptr<RewardedAd> rewarded;
    auto note = [this](const char* format, bool ad, const std::optional<AdError>& error) {
      // Written on the test's side of the answer: the load callback's thread does not matter here.
      std::lock_guard lock(mutex);
      events.push_back(std::string(format) + (ad ? " ad" : "") +
                       (error ? " error " + error->ToString() : ""));
    };
    net.LoadInterstitialAd("int", {},
                           [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> e) {
                             note("interstitial", ad != nullptr, e);
                           });
    net.LoadRewardedAd("rw", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
      note("rewarded", ad != nullptr, e);
      rewarded = std::move(ad);
    });
    auto banner = net.CreateBannerView("ban", AdSize::Banner(), AdPosition::BOTTOM);
    banner->onLoaded = [this] { Note("banner loaded"); };
    banner->onLoadFailed = [this](const AdError& e) { Note("banner load failed " + e.ToString()); };
    banner->LoadAd({});
    // Five times the 2 s a load takes, so silence here means that NEVER_READY does not answer late
    // either.
    seconds(10);
    Strings afterLoad = TakeEvents();
    std::erase_if(afterLoad,
                  [](const std::string& e) { return e.find("impression") != std::string::npos; });
    EXPECT_EQ(afterLoad, c.afterLoad);
    // SHOW_FAILS stops the full-screen ad but not the banner, which appears as soon as it loads.
    EXPECT_EQ(stage.bannerShown(), c.failure == PlaceholderFailure::SHOW_FAILS);
    // The ad is null for NEVER_READY and LOAD_FAILS, so afterShow is compared for SHOW_FAILS
    // alone.
    if (rewarded) {
      ListenFullScreen(*rewarded, "rewarded");
      rewarded->Show(NoteReward());
      EXPECT_FALSE(stage.showing());
      // Longer than the 30 s of a rewarded ad, so a reward or close after the failed opening would
      // be seen.
      seconds(40);
      EXPECT_EQ(TakeEvents(), c.afterShow);
      EXPECT_TRUE(rewarded->CanShowAd()) << "a showing that failed leaves the ad held and ready";
    }
    // The stage is shared by the cases, so the banner goes before the next case looks at
    // bannerShown.
    banner->Destroy();
  }

  // An empty unit id is refused whatever the settings.
  PlaceholderPrimaryNetwork net({}, stage);
  Pump(net);
  std::optional<AdError> error;
  net.LoadRewardedAd("", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
    EXPECT_FALSE(ad);
    error = e;
  });
  // One frame is enough: the refusal does not wait out the 2 s of a load.
  Frames(1);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->ToString(), "Code: 1, Message: Invalid request: no ad unit id.");
}

TEST_F(PrimaryNetworkTest, ADestroyedAdIsSilentAndAnAdOutlivingItsNetworkDoesNothing) {
  // Held by pointer so that the test can destroy the network while its ads are still held.
  auto net = std::make_unique<PlaceholderPrimaryNetwork>(PlaceholderSettings{}, stage);
  Pump(*net);
  std::shared_ptr<RewardedAd> ad = LoadRewarded(*net, "rw");
  ad->Show(NoteReward());
  Frames(1);
  // Drops the opening events, so the check after Destroy sees just what follows it.
  TakeEvents();
  ad->Destroy();  // while in front: the placeholder goes, and no reward or close follows
  EXPECT_FALSE(stage.showing());
  EXPECT_FALSE(ad->CanShowAd());
  // Runs past the 30 s end of the destroyed ad, where its reward and close would have come.
  Seconds(31);
  EXPECT_TRUE(TakeEvents().empty());

  std::shared_ptr<RewardedAd> kept = LoadRewarded(*net, "rw");
  std::shared_ptr<BannerView> banner =
      net->CreateBannerView("ban", AdSize::Banner(), AdPosition::BOTTOM);
  banner->LoadAd({});
  Seconds(2);
  kept->Show(NoteReward());
  EXPECT_TRUE(stage.showing());
  EXPECT_TRUE(stage.bannerShown());
  // The hook refers to the network, so it has to leave the scene before the reset; a later frame
  // would pump a destroyed object.
  scene.RemoveHook(1);
  net.reset();  // what it had in front goes with it
  EXPECT_FALSE(stage.showing());
  EXPECT_FALSE(stage.bannerShown());
  // The ad and the banner are still held by the test, and calling them without their network must
  // neither crash nor touch the stage.
  kept->Show(NoteReward());
  banner->Show();
  banner->LoadAd({});
  EXPECT_FALSE(stage.showing());
  EXPECT_FALSE(stage.bannerShown());
}

}  // namespace

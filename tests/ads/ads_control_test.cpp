// AdsControl on scripted networks: start-up and the advertising switch, the deployment's first
// calls, the banner, the first network's interstitial and rewarded ad with their load answers
// and events, the interstitial rule, the video network's listener, and the thread every
// answer is heard on.
#include <gtest/gtest.h>

#include <thread>

#include "ads_fixture.h"

namespace {

using ads_fakes::LoadAnswer;
using ads_fakes::ScriptedDelivery;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::ads::AdError;
using engine::ads::AdPosition;
using engine::ads::AdValue;
using engine::ads::BannerView;
using engine::ads::FullScreenAd;
using engine::ads::VideoInitializationError;
using engine::ads::VideoLoadError;
using engine::ads::VideoShowError;

// Adds nothing to AdsFixture; it gives these tests a suite name of their own.
class AdsControlTest : public AdsFixture {};

TEST_F(AdsControlTest, StartUpInitialisesTheFirstNetworkAndSwitchesBannerAndInterstitialOff) {
  // Begin without an argument starts with advertising switched off, which is why removeAds reads 1
  // below and neither a banner nor an interstitial is requested.
  AdsControl* control = MakeAds(ADS_TYPE::MEDIATION);
  Begin();
  EXPECT_EQ(AdsControl::Instance(), control);
  EXPECT_TRUE(primary->iosAppPauseOnBackground);
  EXPECT_EQ(primary->initializeCalls, 1);
  EXPECT_EQ(primary->mainThreadActions, 1) << "the follow-up goes through the executor";
  EXPECT_EQ(PlayerPrefs::GetInt("removeAds"), 1);
  EXPECT_EQ(control->adVideoUnitId, kInter);
  EXPECT_EQ(control->adVideoRWUnitId, kRewarded);
  // Lines returns what was logged since its last call and empties the log, so each later check
  // sees only new lines.
  EXPECT_EQ(Lines(), Strings{"Initialization complete."});
  EXPECT_TRUE(primary->banners.empty());
  EXPECT_TRUE(primary->interstitialLoads.empty());
  EXPECT_TRUE(primary->rewardedLoads.empty()) << "the first rewarded load is the deployment's";
  EXPECT_TRUE(video->initializeCalls.empty()) << "so is the video network's initialisation";

  // Four calls are one more than the three that lead to an attempt when advertising is on, so both
  // a kept count and a showing would be noticed.
  for (int i = 0; i < 4; ++i) control->ShowInterstital();
  EXPECT_FALSE(PlayerPrefs::HasKey("ShowAds"));
  control->ShowBannerAd();
  control->HideBannerAd();
  control->DestroyBannerAd();
  EXPECT_TRUE(Lines().empty()) << "no banner exists: nothing to show, hide or log";
  EXPECT_TRUE(video->showCalls.empty());
}

TEST_F(AdsControlTest, TheDeploymentsFirstCallsMakeBothNetworksRewardedAdsReady) {
  AdsControl* control = MakeAds(ADS_TYPE::MEDIATION);
  // These two switches add the first rewarded load and the video network's initialisation to
  // start-up; the previous test leaves them alone and finds neither.
  control->loadRewardAdAfterInitialization = true;
  control->initializeVideoAdsAtStart = true;
  Begin();
  EXPECT_EQ(primary->rewardedLoads, Strings{"primary-rewarded"});
  ASSERT_EQ(video->initializeCalls.size(), 1u);
  EXPECT_EQ(video->initializeCalls[0].gameId, "game");
  EXPECT_TRUE(video->initializeCalls[0].testMode);
  EXPECT_EQ(control->videoGameId, "game");
  EXPECT_EQ(video->loadCalls, (Strings{kInter, kRewarded}));
  EXPECT_TRUE(control->IsRewardedVideoAvailable());
  // The load requests are all logged before the first load answer, because an answer is heard only
  // in a later frame than the request.
  EXPECT_EQ(Lines(), (Strings{"Initialization complete.", "Video ads initialization complete.",
                              "Loading Ad: inter", "Loading Ad: rewarded", "Loading rewarded ad.",
                              "Ad Loaded: inter", "Ad Loaded: rewarded",
                              "Rewarded ad loaded with response : scripted response"}));

  // Once initialised, or on a device the network does not support, it is not initialised again.
  control->InitializeVideoAds();
  // Cleared so that missing support alone can stop the next call; left at true, it would be
  // refused for the same reason as the call before.
  video->initialized = false;
  video->supported = false;
  control->InitializeVideoAds();
  EXPECT_EQ(video->initializeCalls.size(), 1u);
}

TEST_F(AdsControlTest, WithAdvertisingOnTheBannerShowsAtTheBottomWhenItsAdArrives) {
  AdsControl* control = MakeAds(ADS_TYPE::PRIMARY);
  Begin(/*advertisingOff=*/false);
  ASSERT_EQ(primary->banners.size(), 1u);
  const auto& banner = *primary->banners[0];
  EXPECT_EQ(banner.unitId, "banner");
  EXPECT_EQ(banner.size.width, 320);
  EXPECT_EQ(banner.size.height, 50);
  EXPECT_EQ(banner.position, AdPosition::BOTTOM);
  EXPECT_EQ(primary->interstitialLoads, Strings{"primary-inter"});
  // The banner is created and its ad requested first; "Showing banner view." appears only after
  // the load answer has been heard.
  EXPECT_EQ(Lines(),
            (Strings{"Initialization complete.", "Creating banner view.", "Banner view created.",
                     "Loading banner ad.", "Loading interstitial ad.",
                     "Banner view loaded an ad with response : scripted banner response",
                     "Showing banner view.",
                     "Interstitial ad loaded with response : scripted response"}));
  EXPECT_TRUE(banner.visible);
  EXPECT_TRUE(control->interstitialAd);

  // An ad that arrives after HideBannerAd shows the banner all the same.
  control->HideBannerAd();
  EXPECT_FALSE(banner.visible);
  // A new load on the existing banner: its answer, heard one frame later, makes the banner visible
  // again.
  control->LoadBannerAd();
  Frames(1);
  EXPECT_TRUE(banner.visible);
  EXPECT_EQ(primary->banners.size(), 1u) << "the banner is reused";
  // Empties the log, so that the six events raised next can be counted alone.
  Lines();

  // The other events only log.
  primary->banners[0]->Raise(&BannerView::onLoadFailed, AdError{3, "No fill."});
  primary->banners[0]->Raise(&BannerView::onPaid, AdValue{1500, "EUR"});
  primary->banners[0]->Raise(&BannerView::onImpressionRecorded);
  primary->banners[0]->Raise(&BannerView::onClicked);
  primary->banners[0]->Raise(&BannerView::onFullScreenContentOpened);
  primary->banners[0]->Raise(&BannerView::onFullScreenContentClosed);
  EXPECT_TRUE(logLines.empty()) << "heard on the main thread, in the next frame";
  Frames(1);
  ASSERT_EQ(logLines.size(), 6u);
  // Events are heard in the order they were raised, so index 0 is the failed load, which is logged
  // as an error.
  EXPECT_EQ(logLines[0].level, LogLevel::ERROR);
  EXPECT_EQ(Lines(),
            (Strings{"Banner view failed to load an ad with error : Code: 3, Message: No fill.",
                     "Banner view paid 1500 EUR.", "Banner view recorded an impression.",
                     "Banner view was clicked.", "Banner view full screen content opened.",
                     "Banner view full screen content closed."}));

  // Switched off again: hidden and destroyed; an event already on its way is dropped.
  primary->banners[0]->Raise(&BannerView::onLoaded);
  // No frame has run since onLoaded was raised, so that event is still waiting when the banner is
  // destroyed.
  control->RemoveAds();
  Frames(1);
  // Had the waiting event been heard, its "Banner view loaded" line would stand here as a third
  // entry.
  EXPECT_EQ(Lines(), (Strings{"Hiding banner view.", "Destroying banner view."}));
  EXPECT_TRUE(banner.destroyed);
  EXPECT_FALSE(control->bannerView);
}

// Runs the three possible load answers (an ad, an error, neither) through both full-screen formats
// of the first network, checking the line, its level and whether an ad is held afterwards.
TEST_F(AdsControlTest, FullScreenLoadAnswersAreLoggedAndOnlyAnAdIsHeld) {
  const struct {
    LoadAnswer answer;
    bool held;
    const char* interstitialLine;
    const char* rewardedLine;
  } cases[] = {
      {LoadAnswer::AD, true, "Interstitial ad loaded with response : scripted response",
       "Rewarded ad loaded with response : scripted response"},
      {LoadAnswer::ERROR, false,
       "Interstitial ad failed to load an ad with error : Code: 3, Message: No fill.",
       "Rewarded ad failed to load an ad with error : Code: 3, Message: No fill."},
      {LoadAnswer::NEITHER, false,
       "Unexpected error: Interstitial load event fired with null ad and null error.",
       "Unexpected error: Rewarded load event fired with null ad and null error."},
  };
  AdsControl* control = MakeAds(ADS_TYPE::PRIMARY);
  Begin();
  Lines();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    primary->interstitialAnswer = c.answer;
    primary->rewardedAnswer = c.answer;
    // Both ads are dropped before each case. Otherwise the ad held from the first case could make
    // the error case look as if it had delivered one.
    control->DestroyInterstitialAd();
    control->DestroyRewardAd();
    // Discards whatever the two calls above logged, so that the count of four below covers the
    // loads only.
    Lines();
    LoadInterstitial();
    LoadRewarded();
    const LogLevel level = c.held ? LogLevel::INFO : LogLevel::ERROR;
    // Each load logs a request and an answer, so the answers are at indexes 1 and 3.
    ASSERT_EQ(logLines.size(), 4u);
    EXPECT_EQ(logLines[1].level, level);
    EXPECT_EQ(logLines[3].level, level);
    EXPECT_EQ(Lines(), (Strings{"Loading interstitial ad.", c.interstitialLine,
                                "Loading rewarded ad.", c.rewardedLine}));
    EXPECT_EQ(static_cast<bool>(control->interstitialAd), c.held);
    EXPECT_EQ(control->IsRewardedVideoAvailable(), c.held);
  }
}

TEST_F(AdsControlTest, AClosedInterstitialIsReplacedAndOneThatFailsToOpenStaysHeld) {
  AdsControl* control = MakeAds(ADS_TYPE::PRIMARY);
  Begin();
  LoadInterstitial();
  // Kept so that this very ad can be recognised later, when the control should hold a different
  // one.
  auto first = primary->interstitials.back();
  first->showFailure = AdError{6, "The ad could not be shown."};
  control->ShowInterstitialAd();
  Frames(1);
  Strings lines = Lines();
  // Only the last line is compared, because the log still holds the lines of start-up and of the
  // load.
  EXPECT_EQ(lines.back(),
            "Interstitial ad failed to open full screen content with error : Code: 6, Message: The "
            "ad could not be shown.");
  // A failed opening neither destroys nor replaces the ad, unlike the closing further down.
  EXPECT_EQ(control->interstitialAd, first);

  // The scripted failure is removed and the ad made showable, so the second attempt runs through
  // to its closing.
  first->showFailure.reset();
  first->canShow = true;
  control->ShowInterstitialAd();
  // Two frames are needed: the first hears the events of the showing, whose closing requests a new
  // ad, and the second hears the answer to that request.
  Frames(2);
  EXPECT_EQ(Lines(),
            (Strings{"Showing interstitial ad.", "Interstitial ad full screen content opened.",
                     "Interstitial ad recorded an impression.",
                     "Interstitial ad full screen content closed.", "Destroying interstitial ad.",
                     "Loading interstitial ad.",
                     "Interstitial ad loaded with response : scripted response"}));
  EXPECT_TRUE(first->destroyed);
  EXPECT_NE(control->interstitialAd, first);

  // A spent or missing interstitial is not ready.
  primary->interstitials.back()->canShow = false;
  control->ShowInterstitialAd();
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_EQ(logLines[0].level, LogLevel::ERROR);
  EXPECT_EQ(Lines(), Strings{"Interstitial ad is not ready yet."});
}

// The interstitial rule after each level, by network choice, with advertising switched on,
// then with it switched off.
TEST_F(AdsControlTest, TheInterstitialRuleTriesOncePerThreeLevelsByTheNetworkChoice) {
  // Type 0 uses only the first network and type 1 only the video network. Type 2 takes the first
  // network's ad when it is ready and the video otherwise, and type 3 shows neither. Six calls at
  // one attempt in three give the 2 in the table.
  const struct {
    int type;
    bool interstitialReady;
    int interstitialShows;  // over six calls
    int videoShows;
  } cases[] = {
      {0, false, 0, 0}, {0, true, 2, 0}, {1, false, 0, 2}, {1, true, 0, 2},
      {2, false, 0, 2}, {2, true, 2, 0}, {3, true, 0, 0},
  };
  AdsControl* control = MakeAds(ADS_TYPE::PRIMARY);
  primary->interstitialAnswer = LoadAnswer::AD;
  Begin(/*advertisingOff=*/false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    control->currentAdsType = static_cast<ADS_TYPE>(c.type);
    // Each case starts its count from nothing, so the sequence of stored values is the same for
    // all of them.
    PlayerPrefs::DeleteKey("ShowAds");
    video->showCalls.clear();
    int shown = 0;
    Strings stored;
    for (int level = 0; level < 6; ++level) {
      // Each level gets a new interstitial, so that a showing in one level cannot change what the
      // next one finds. The old ad goes first, so the one configured below is the one the control
      // holds.
      control->DestroyInterstitialAd();
      LoadInterstitial();
      auto interstitial = primary->interstitials.back();
      interstitial->canShow = c.interstitialReady;
      interstitial->finishShows = false;
      Lines();
      control->ShowInterstital();
      // Recorded after the call, so the list holds the count that each level leaves behind.
      stored.push_back(std::to_string(PlayerPrefs::GetInt("ShowAds")));
      shown += interstitial->showCalls;
      // Lines of a video showing are the only ones allowed. The rule does not log "Showing
      // interstitial ad." as ShowInterstitialAd does.
      for (const std::string& line : Lines()) EXPECT_EQ(line, "Showing Ad: inter");
    }
    // The third call resets the count even when nothing could be shown, as with type 0 and no
    // ready ad; the next attempt is then three calls away again.
    EXPECT_EQ(stored, (Strings{"1", "2", "0", "1", "2", "0"}));
    EXPECT_EQ(shown, c.interstitialShows);
    EXPECT_EQ(static_cast<int>(video->showCalls.size()), c.videoShows);
  }

  // A stored count above 2 leads straight to an attempt.
  PlayerPrefs::SetInt("ShowAds", 7);
  control->currentAdsType = ADS_TYPE::VIDEO;
  video->showCalls.clear();
  control->ShowInterstital();
  // The count goes from 7 to 0 in a single call, without stepping to 8 or waiting for a multiple
  // of three.
  EXPECT_EQ(PlayerPrefs::GetInt("ShowAds"), 0);
  EXPECT_EQ(video->showCalls, Strings{kInter});

  // Switched off, the rule neither counts nor shows.
  control->RemoveAds();
  PlayerPrefs::DeleteKey("ShowAds");
  for (int level = 0; level < 6; ++level) control->ShowInterstital();
  EXPECT_FALSE(PlayerPrefs::HasKey("ShowAds"));
  // Six calls would have made two more attempts with advertising on; the list still holds just the
  // showing from before the switch.
  EXPECT_EQ(video->showCalls, Strings{kInter});
}

// Fails the video network at its three stages, initialising, loading and showing, and checks that
// each log line carries the error's name and message.
TEST_F(AdsControlTest, TheVideoNetworksFailuresAreLoggedWithTheErrorsName) {
  AdsControl* control = MakeAds(ADS_TYPE::VIDEO);
  video->initializeFailure = ads_fakes::VideoFailure<VideoInitializationError>{
      VideoInitializationError::NOT_SUPPORTED, "Not on this device."};
  Begin();
  Lines();
  control->InitializeVideoAds();
  Frames(1);
  EXPECT_EQ(Lines(),
            Strings{"Video ads initialization failed: NOT_SUPPORTED - Not on this device."});

  // Set by hand, so that loading and showing can be tried although the initialisation above
  // failed.
  video->initialized = true;
  // Failures are scripted per unit id, so these two concern the rewarded unit alone.
  video->loadFailures[kRewarded] = {VideoLoadError::NO_FILL, "Nothing to show."};
  video->showFailures[kRewarded] = {VideoShowError::NOT_READY, "Not loaded."};
  control->LoadVideoRWAd();
  bool called = false;
  // The callback exists to prove that it is not called: a showing that fails must pay nothing.
  control->PlayVideoRWAd([&](const std::string&, State) { called = true; });
  Frames(1);
  EXPECT_EQ(Lines(), (Strings{"Loading Ad: rewarded",
                              "Error loading Ad Unit: rewarded - NO_FILL - Nothing to show.",
                              "Error showing Ad Unit rewarded: NOT_READY - Not loaded."}));
  EXPECT_FALSE(called);
  EXPECT_EQ(video->loadCalls, Strings{kRewarded}) << "nothing is retried or reloaded";
  EXPECT_FALSE(control->rewardPending()) << "the failed showing waits for nothing";
}

TEST_F(AdsControlTest, ACompletedShowingReloadsItsUnitAndOnlyTheRewardedOnePaysBetween) {
  AdsControl* control = MakeAds(ADS_TYPE::VIDEO);
  Begin();
  InitializeVideo();
  // Initialising has already loaded both units, so those calls are cleared to leave only the
  // reloads that the showings cause.
  video->loadCalls.clear();
  Lines();
  Strings order;
  control->PlayVideoRWAd([&](const std::string& id, State) {
    order.push_back("grant " + id);
    // Reading the log inside the grant shows what had happened by then: its last line is the
    // reload request, so the reload comes before the payment.
    order.push_back(Lines().back());
  });
  Frames(1);
  EXPECT_EQ(order, (Strings{"grant rewarded", "Loading Ad: rewarded"}));
  EXPECT_EQ(video->loadCalls, Strings{kRewarded}) << "the caller's own reload is the caller's";

  // The interstitial video of the rule reloads its own unit and pays nobody.
  order.clear();
  video->loadCalls.clear();
  // This showing takes no callback, and the empty order list proves that the callback of the
  // earlier rewarded showing is not called again.
  control->ShowVideoAd();
  Frames(1);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(video->loadCalls, Strings{kInter});

  // A skipped or unknown outcome reloads nothing.
  for (State outcome : {State::SKIPPED, State::UNKNOWN}) {
    // Both kinds of video are shown for each outcome, so neither a payment nor a reload may come
    // from either of them.
    video->showOutcome = outcome;
    video->loadCalls.clear();
    control->PlayVideoRWAd([&](const std::string&, State) { order.push_back("paid"); });
    control->ShowVideoAd();
    Frames(1);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(video->loadCalls.empty());
  }
}

// With one id for both videos, a completed showing triggers the reload of the rewarded unit before
// the grant and that of the interstitial unit after it. The callback's own LoadVideoAd falls
// between them, which makes three loads around one payment.
TEST_F(AdsControlTest, OneUnitForBothVideosIsLoadedThreeTimesAroundOneGrant) {
  AdsControl* control = MakeAds(ADS_TYPE::VIDEO);
  // Set before Begin, so that start-up already sees the same id for both videos.
  control->androidVideoAdUnitId = kRewarded;
  Begin();
  InitializeVideo();
  Lines();
  int grants = 0;
  control->PlayVideoRWAd([&](const std::string&, State) {
    ++grants;
    // Logged as a marker, so that the loads before and after the payment can be told apart in the
    // expected lines.
    engine::Log::Info("grant");
    AdsControl::Instance()->LoadVideoAd();  // as every caller's callback does
  });
  Frames(1);
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(Lines(), (Strings{"Loading Ad: rewarded", "grant", "Loading Ad: rewarded",
                              "Loading Ad: rewarded"}));
}

// Every answer of either network is heard on the main thread, in a frame after it was
// delivered, whether the network delivers inside the call, in a later frame, or from a thread
// of its own.
TEST_F(AdsControlTest, AnswersReachTheGameOnTheMainThreadHoweverTheyAreDelivered) {
  // Two timings, each from the calling thread and from another one, make four deliveries; the
  // expectations below are the same for all of them.
  const struct {
    ScriptedDelivery::Timing timing;
    bool fromOtherThread;
  } deliveries[] = {{ScriptedDelivery::Timing::AT_ONCE, false},
                    {ScriptedDelivery::Timing::AT_ONCE, true},
                    {ScriptedDelivery::Timing::LATER, false},
                    {ScriptedDelivery::Timing::LATER, true}};
  AdsControl* control = MakeAds(ADS_TYPE::VIDEO);
  Begin();
  InitializeVideo();
  // ShowRewardAd needs an ad that is already held, so the first round gets one here and later
  // rounds use the reload of the round before.
  LoadRewarded();
  const std::thread::id main = std::this_thread::get_id();
  for (const auto& d : deliveries) {
    SCOPED_TRACE(static_cast<int>(d.timing) * 2 + d.fromOtherThread);
    // Both networks get the same delivery, so a round never mixes two ways of answering.
    for (auto* delivery : {&primary->delivery, &video->delivery}) {
      delivery->timing = d.timing;
      delivery->fromOtherThread = d.fromOtherThread;
    }
    // Belongs to one round, and the callbacks refer to it, so both must have run before the round
    // ends.
    std::vector<std::thread::id> heard;
    control->PlayVideoRWAd(
        [&](const std::string&, State) { heard.push_back(std::this_thread::get_id()); });
    control->ShowRewardAd(
        [&](const AdsControl::Reward&) { heard.push_back(std::this_thread::get_id()); });
    // Hands over the answers held back by the later timing. Even then nothing may be heard until a
    // frame runs.
    primary->delivery.DeliverPending();
    video->delivery.DeliverPending();
    EXPECT_TRUE(heard.empty()) << "nothing touches the game inside the network's call";
    Frames(1);
    // One entry per network, each with the main thread's id; a second payment from either would
    // make the list longer.
    EXPECT_EQ(heard, (std::vector<std::thread::id>{main, main}));
    // The reloads that the showings asked for.
    primary->delivery.DeliverPending();
    video->delivery.DeliverPending();
    // Deliveries and frames alternate because a reload is requested in one frame, answered by the
    // network after it and heard in a further frame.
    Frames(2);
    primary->delivery.DeliverPending();
    Frames(1);
    // An assertion rather than an expectation, since the next round cannot show a rewarded ad
    // unless one is held.
    ASSERT_TRUE(control->IsRewardedVideoAvailable());
  }
}

TEST_F(AdsControlTest, ASecondAdsControlDestroysItself) {
  AdsControl* first = MakeAds(ADS_TYPE::PRIMARY);
  AdsControl* second = MakeAds(ADS_TYPE::PRIMARY);
  // A Ref turns false once its object is destroyed, which the plain pointer could not show.
  engine::Ref<engine::GameObject> b = second->gameObject();
  scene.Begin();
  scene.Frame(FRAME);
  // The control made first stays registered, and the later one gives way without replacing it.
  EXPECT_EQ(AdsControl::Instance(), first);
  EXPECT_FALSE(b);
  EXPECT_EQ(primary->initializeCalls, 1) << "only the registered one starts";
}

}  // namespace

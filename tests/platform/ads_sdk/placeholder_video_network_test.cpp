/*
 * Takes the placeholder video network through initialising, loading and showing on the virtual
 * clock, and checks its answers, the stage and the calls the presenter received. One Listener
 * hears the three kinds of answer and writes them into the fixture's list in order of arrival. The
 * order of calls matters: a load before initialisation has completed fails, and so does a showing
 * of a unit that is not ready. A showing covers the stage inside the call, while its answers come
 * later from another thread.
 */
#include "platform/ads_sdk/placeholder_video_network.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/ads_sdk/placeholder_fixture.h"

using namespace engine::ads;
using Strings = std::vector<std::string>;

namespace {

// Writes down every answer of the video network through the fixture.
class Listener : public VideoInitializationListener,
                 public VideoLoadListener,
                 public VideoShowListener {
 public:
  explicit Listener(PlaceholderFixture* f) : f_(f) {}
  void OnInitializationComplete() override { f_->Note("init complete"); }
  void OnInitializationFailed(VideoInitializationError e, const std::string& m) override {
    f_->Note("init failed " + std::string(Name(e)) + " " + m);
  }
  void OnVideoAdLoaded(const std::string& unit) override { f_->Note("loaded " + unit); }
  void OnVideoAdFailedToLoad(const std::string& unit, VideoLoadError e,
                             const std::string& m) override {
    f_->Note("load failed " + unit + " " + std::string(Name(e)) + " " + m);
  }
  void OnVideoAdShowFailure(const std::string& unit, VideoShowError e,
                            const std::string& m) override {
    f_->Note("show failed " + unit + " " + std::string(Name(e)) + " " + m);
  }
  void OnVideoAdShowStart(const std::string& unit) override { f_->Note("start " + unit); }
  void OnVideoAdShowClick(const std::string& unit) override { f_->Note("click " + unit); }
  void OnVideoAdShowComplete(const std::string& unit, VideoShowCompletionState s) override {
    f_->Note("complete " + unit + " " + std::string(Name(s)));
  }

 private:
  // Not owned: the fixture has to outlive the calls made to this listener.
  PlaceholderFixture* f_;
};

// The kind given to a unit decides its length: 30 s for "rw" and 5 s for "inter".
VideoPlaceholderSettings TwoUnits(PlaceholderFailure failure = PlaceholderFailure::NONE) {
  VideoPlaceholderSettings s;
  s.units = {{"rw", PlaceholderKind::REWARDED}, {"inter", PlaceholderKind::INTERSTITIAL}};
  s.failure = failure;
  return s;
}

class VideoNetworkTest : public PlaceholderFixture {
 protected:
  std::shared_ptr<Listener> listener = std::make_shared<Listener>(this);

  // Initialises (0.5 s) and loads the unit (2 s) so that it is ready.
  void Ready(PlaceholderVideoNetwork& net, const std::string& unit) {
    net.Initialize("game-1", true, listener);
    Seconds(0.5);
    net.Load(unit, listener);
    Seconds(2);
    // ASSERT_TRUE leaves just this helper, so the calling test goes on even when the unit is not
    // ready.
    ASSERT_TRUE(net.State().ready.at(unit));
    // Drops the initialisation and load answers, so a test's first comparison starts at its
    // showing.
    TakeEvents();
  }
};

TEST_F(VideoNetworkTest, ARewardedVideoInitialisesLoadsAndPlaysToItsEndOnTheVirtualClock) {
  PlaceholderVideoNetwork net(TwoUnits(), stage);
  Pump(net);
  EXPECT_TRUE(net.IsSupported());
  net.Initialize("game-1", true, listener);
  Frames(1);
  EXPECT_FALSE(net.IsInitialized());
  EXPECT_TRUE(TakeEvents().empty()) << "nothing answers inside the call or at once";
  Seconds(0.5);
  EXPECT_TRUE(net.IsInitialized());
  EXPECT_EQ(net.gameId(), "game-1");
  EXPECT_TRUE(net.testMode());
  // Every answer comes from the network's own thread ("~").
  EXPECT_EQ(TakeEvents(), Strings{"~init complete"});

  net.Load("rw", listener);
  // 1.9 s and then 0.1 s bracket the 2 s load: no answer and not ready before, both at the end.
  Seconds(1.9);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_FALSE(net.State().ready.at("rw"));
  Seconds(0.1);
  EXPECT_EQ(TakeEvents(), Strings{"~loaded rw"});
  PlaceholderNetworkState state = net.State();
  EXPECT_TRUE(state.initialized);
  // The whole map is compared, so a unit that was not loaded must be listed too, as false.
  EXPECT_EQ(state.ready, (std::map<std::string, bool>{{"inter", false}, {"rw", true}}));

  net.Show("rw", listener);
  ASSERT_TRUE(stage.showing()) << "the placeholder covers the game at once";
  EXPECT_EQ(stage.fullScreen()->kind, PlaceholderKind::REWARDED);
  EXPECT_EQ(stage.fullScreen()->title, "Stand-in for a rewarded video ad");
  EXPECT_EQ(net.State().showingUnit, "rw");
  EXPECT_FALSE(net.State().ready.at("rw")) << "a showing spends the unit";
  Frames(1);
  EXPECT_EQ(TakeEvents(), Strings{"~start rw"});

  Seconds(10);
  // One frame and 10 s make about 10.02 s: progress is 0.334, and the 19.98 s left are rounded up
  // to 20.
  EXPECT_NEAR(stage.progress(), 1 / 3.0, 0.01);
  EXPECT_EQ(stage.secondsLeft(), 20);
  // Brings the showing to about 29.92 s, just short of its end; the next 0.1 s takes it past 30.
  Seconds(19.9);
  EXPECT_TRUE(stage.showing());
  EXPECT_TRUE(TakeEvents().empty());
  Seconds(0.1);
  EXPECT_FALSE(stage.showing()) << "the placeholder closes itself at the end";
  EXPECT_EQ(TakeEvents(), Strings{"~complete rw COMPLETED"});
  EXPECT_EQ(net.State().showingUnit, "");
  Seconds(5);
  EXPECT_TRUE(TakeEvents().empty()) << "one completion per showing";

  // The presenter saw the panel open, count down each second and close.
  ASSERT_EQ(presenter.calls.size(), 32u);  // open, 30 down to 1, close
  EXPECT_EQ(presenter.calls.front(), "open REWARDED Stand-in for a rewarded video ad 30");
  EXPECT_EQ(presenter.calls[1], "update 0.00 30");
  // An update is recorded once for each second shown. After 1 s, 1/30 prints as 0.03 with 29 left;
  // after 29 s, 29/30 prints as 0.97 with 1 left.
  EXPECT_EQ(presenter.calls[2], "update 0.03 29");
  EXPECT_EQ(presenter.calls[presenter.calls.size() - 2], "update 0.97 1");
  EXPECT_EQ(presenter.calls.back(), "close");
}

TEST_F(VideoNetworkTest, ClosingEarlySkipsAndTheInterstitialUnitRunsItsOwnShorterTime) {
  PlaceholderVideoNetwork net(TwoUnits(), stage);
  Pump(net);
  Ready(net, "rw");
  net.Show("rw", listener);
  Seconds(12);
  stage.RequestClose();  // the placeholder's close button
  // The stage is free as soon as the close is asked for, while the SKIPPED answer is read a frame
  // later.
  EXPECT_FALSE(stage.showing());
  Frames(1);
  EXPECT_EQ(TakeEvents(), (Strings{"~start rw", "~complete rw SKIPPED"}));
  // 12 s played and 31 s more pass the 30 s mark, where a second completion would show up.
  Seconds(31);
  EXPECT_TRUE(TakeEvents().empty()) << "no completion at the time the video would have ended";

  // No second Initialize is needed; the network stays initialised after a showing.
  net.Load("inter", listener);
  Seconds(2);
  net.Show("inter", listener);
  EXPECT_EQ(stage.fullScreen()->kind, PlaceholderKind::INTERSTITIAL);
  EXPECT_EQ(stage.fullScreen()->duration, 5);
  Seconds(5);
  EXPECT_FALSE(stage.showing());
  EXPECT_EQ(TakeEvents(), (Strings{"~loaded inter", "~start inter", "~complete inter COMPLETED"}));
}

TEST_F(VideoNetworkTest, EachFailureIsReportedThroughItsListenerAndShowsNothing) {
  struct Case {
    const char* name;
    VideoPlaceholderSettings settings;
    // False leaves Initialize out, so the load and the showing meet a network that was not
    // started.
    bool initialize;
    const char* unit;
    Strings afterLoad;  // the answers 2 s after Load
    Strings afterShow;  // the answers a frame after Show
  };
  VideoPlaceholderSettings unsupported = TwoUnits();
  unsupported.supported = false;
  // In the last case the load failure stands before the initialisation failure, because the load
  // is refused at once while Initialize takes its 0.5 s. Unknown units are refused as
  // INVALID_ARGUMENT both when loading and when showing.
  const std::vector<Case> cases = {
      {"never ready",
       TwoUnits(PlaceholderFailure::NEVER_READY),
       true,
       "rw",
       {},
       {"~show failed rw NOT_READY Unit rw is not ready."}},
      {"load fails",
       TwoUnits(PlaceholderFailure::LOAD_FAILS),
       true,
       "rw",
       {"~load failed rw NO_FILL No ad to show for rw"},
       {"~show failed rw NOT_READY Unit rw is not ready."}},
      {"show fails",
       TwoUnits(PlaceholderFailure::SHOW_FAILS),
       true,
       "rw",
       {"~loaded rw"},
       {"~show failed rw VIDEO_PLAYER_ERROR The video could not be played."}},
      {"not initialised",
       TwoUnits(),
       false,
       "rw",
       {"~load failed rw NOT_INITIALIZED The video network is not initialised."},
       {"~show failed rw NOT_INITIALIZED The video network is not initialised."}},
      {"no such unit",
       TwoUnits(),
       true,
       "other",
       {"~load failed other INVALID_ARGUMENT No such unit: other"},
       {"~show failed other INVALID_ARGUMENT No such unit: other"}},
      {"unsupported",
       unsupported,
       true,
       "rw",
       {"~load failed rw NOT_INITIALIZED The video network is not initialised.",
        "~init failed NOT_SUPPORTED The video network is not supported on this device."},
       {"~show failed rw NOT_INITIALIZED The video network is not initialised."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene belongs to the case because its hook refers to the case's network; no frame may
    // run once that is gone.
    engine::Scene caseScene;
    PlaceholderVideoNetwork net(c.settings, stage);
    caseScene.AddFrameHook([&net] { net.Pump(); });
    caseScene.Begin();
    auto seconds = [&](double s) {
      // Rounded, not cut, so that 1/60.0 below gives one frame even if the product falls just
      // under 1.
      for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) caseScene.Frame(1 / 60.f);
    };
    if (c.initialize) net.Initialize("game-1", false, listener);
    net.Load(c.unit, listener);  // before the initialisation answered
    seconds(0.5);
    // Where initialisation fails or was not asked for, this branch is skipped: the early load's
    // refusal stays in the list and is what afterLoad expects.
    if (net.IsInitialized()) {
      TakeEvents();  // the early load failed with NOT_INITIALIZED; load again now
      net.Load(c.unit, listener);
    }
    seconds(2);
    EXPECT_EQ(TakeEvents(), c.afterLoad);
    net.Show(c.unit, listener);
    EXPECT_FALSE(stage.showing());
    seconds(1 / 60.0);
    EXPECT_EQ(TakeEvents(), c.afterShow);
    // Longer than the 30 s of a rewarded video, so a completion after a refused showing would be
    // caught.
    seconds(40);
    EXPECT_TRUE(TakeEvents().empty()) << "nothing more follows";
  }
}

TEST_F(VideoNetworkTest, AnEmptyGameIdFailsAndAShowingCannotStartOverAnother) {
  PlaceholderVideoNetwork net(TwoUnits(), stage);
  Pump(net);
  net.Initialize("", false, listener);
  Seconds(0.5);
  EXPECT_EQ(TakeEvents(), Strings{"~init failed INVALID_ARGUMENT No game id."});
  EXPECT_FALSE(net.IsInitialized());

  // A failed initialisation is not final: the same network accepts a second call with a game id.
  net.Initialize("game-1", false, listener);
  Seconds(0.5);
  net.Load("rw", listener);
  net.Load("inter", listener);
  // Both loads run side by side, so one wait of 2 s makes both units ready.
  Seconds(2);
  TakeEvents();
  net.Show("inter", listener);
  // Asked for in the same frame as the first, so the refusal rests on the stage being taken
  // already, not on the start having been reported.
  net.Show("rw", listener);
  Frames(1);
  EXPECT_EQ(TakeEvents(),
            (Strings{"~start inter", "~show failed rw ALREADY_SHOWING Another ad is showing."}));
  EXPECT_TRUE(net.State().ready.at("rw")) << "a showing that did not start keeps its unit";
}

TEST_F(VideoNetworkTest, ACallerThatPostsToTheMainQueueGetsItsRewardOnceOnTheMainThreadNextFrame) {
  // What the advertising front does: it hands each answer to the main thread.
  struct Posting : VideoShowListener {
    PlaceholderFixture* f;
    explicit Posting(PlaceholderFixture* fixture) : f(fixture) {}
    void OnVideoAdShowFailure(const std::string&, VideoShowError, const std::string&) override {}
    void OnVideoAdShowStart(const std::string&) override {}
    void OnVideoAdShowClick(const std::string&) override {}
    void OnVideoAdShowComplete(const std::string& unit, VideoShowCompletionState s) override {
      // Noted on the network's thread, hence "~"; the reward below is noted from the main queue
      // and has none.
      f->Note("heard " + std::string(Name(s)));
      // Copied to a local so that the posted work holds the fixture and not this listener, which
      // may be gone by the time the queue runs.
      PlaceholderFixture* fixture = f;
      engine::MainThreadQueue::Main().Post([fixture, unit, s] {
        fixture->Note("reward " + unit + " " + std::string(Name(s)) + " in frame " +
                      std::to_string(engine::Time::frameCount()));
      });
    }
  };
  PlaceholderVideoNetwork net(TwoUnits(), stage);
  Pump(net);
  Ready(net, "rw");
  // The test keeps no reference to the listener, so the network's share has to keep it alive until
  // the completion.
  net.Show("rw", std::make_shared<Posting>(this));
  Seconds(30);
  // The completion arrived in this frame and posted the reward, which the main queue runs in the
  // next one, endFrame + 1.
  int endFrame = engine::Time::frameCount();
  EXPECT_EQ(TakeEvents(), Strings{"~heard COMPLETED"}) << "not yet on the main thread";
  Frames(1);
  EXPECT_EQ(TakeEvents(), Strings{"reward rw COMPLETED in frame " + std::to_string(endFrame + 1)});
  // A few more frames show that the posted reward is not run again.
  Frames(3);
  EXPECT_TRUE(TakeEvents().empty());
}

}  // namespace

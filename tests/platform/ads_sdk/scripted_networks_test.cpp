// The scripted networks that the advertising front's tests drive: each delivery mode and each
// scripted answer does what it says.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/main_thread_queue.h"
#include "tests/platform/ads_sdk/fakes/scripted_primary_network.h"
#include "tests/platform/ads_sdk/fakes/scripted_video_network.h"

using namespace engine::ads;
using namespace ads_fakes;
using Strings = std::vector<std::string>;

namespace {

// Plays all three listener roles at once and turns each callback into one line of text, so a test
// can compare the whole sequence of answers in a single assertion. Errors and completion states
// appear under the text Name() gives them, as in "load failed rw NO_FILL".
struct Recorder : VideoInitializationListener, VideoLoadListener, VideoShowListener {
  std::mutex mutex;
  Strings heard;
  std::vector<std::thread::id> threads;
  // The text and the thread id are pushed under one lock, so callbacks from another thread cannot
  // disturb the lists and entry i of one belongs to entry i of the other.
  void Note(std::string what) {
    std::lock_guard lock(mutex);
    heard.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  }
  void OnInitializationComplete() override { Note("init"); }
  void OnInitializationFailed(VideoInitializationError e, const std::string& m) override {
    Note("init failed " + std::string(Name(e)) + " " + m);
  }
  void OnVideoAdLoaded(const std::string& u) override { Note("loaded " + u); }
  // The message is dropped here and for show failures; only a failed initialisation carries it
  // into the line.
  void OnVideoAdFailedToLoad(const std::string& u, VideoLoadError e, const std::string&) override {
    Note("load failed " + u + " " + std::string(Name(e)));
  }
  void OnVideoAdShowFailure(const std::string& u, VideoShowError e, const std::string&) override {
    Note("show failed " + u + " " + std::string(Name(e)));
  }
  void OnVideoAdShowStart(const std::string& u) override { Note("start " + u); }
  void OnVideoAdShowClick(const std::string& u) override { Note("click " + u); }
  void OnVideoAdShowComplete(const std::string& u, VideoShowCompletionState s) override {
    Note("complete " + u + " " + std::string(Name(s)));
  }
};

TEST(ScriptedVideoNetworkTest, DeliversAtOnceLaterOrFromItsOwnThreadAsSet) {
  auto rec = std::make_shared<Recorder>();
  {
    ScriptedVideoNetwork net;  // at once, on the caller's thread
    net.Initialize("g", true, rec);
    EXPECT_TRUE(net.IsInitialized());
    // With the default settings one Show gives both the start and the completion before it
    // returns, and it needs no Load first.
    net.Show("rw", rec);
    EXPECT_EQ(rec->heard, (Strings{"init", "start rw", "complete rw COMPLETED"}));
    EXPECT_EQ(rec->threads.back(), std::this_thread::get_id());
    EXPECT_EQ(net.initializeCalls.size(), 1u);
    EXPECT_EQ(net.initializeCalls[0].gameId, "g");
  }
  // Both lists are emptied, so the thread check below sees only callbacks of the second network.
  rec->heard.clear();
  rec->threads.clear();
  {
    ScriptedVideoNetwork net;
    // LATER holds the answers back until DeliverPending, and fromOtherThread has them made on a
    // thread of the delivery's own.
    net.delivery.timing = ScriptedDelivery::Timing::LATER;
    net.delivery.fromOtherThread = true;
    // Leaves a showing open after its start, so the test decides through CompleteShow how and when
    // it ends.
    net.finishShows = false;
    net.Load("rw", rec);
    net.Show("rw", rec);
    EXPECT_TRUE(rec->heard.empty());
    // Two answers wait: the load and the start of the showing. No completion is queued, because
    // finishShows is off.
    EXPECT_EQ(net.delivery.DeliverPending(), 2u);
    net.CompleteShow("rw", VideoShowCompletionState::SKIPPED);
    net.CompleteShow("rw", VideoShowCompletionState::COMPLETED);  // a late second completion
    net.ClickShow("rw");
    net.delivery.DeliverPending();
    EXPECT_EQ(rec->heard, (Strings{"loaded rw", "start rw", "complete rw SKIPPED",
                                   "complete rw COMPLETED", "click rw"}));
    // The loop covers all five callbacks, those queued by CompleteShow and ClickShow included.
    for (auto id : rec->threads) EXPECT_EQ(id, net.delivery.otherThread());
    EXPECT_NE(net.delivery.otherThread(), std::this_thread::get_id());
    EXPECT_EQ(net.loadCalls, Strings{"rw"});
    EXPECT_EQ(net.showCalls, Strings{"rw"});
  }
}

TEST(ScriptedVideoNetworkTest, FailsInitialisationLoadsAndShowingsOnDemand) {
  auto rec = std::make_shared<Recorder>();
  ScriptedVideoNetwork net;
  net.initializeFailure =
      VideoFailure<VideoInitializationError>{VideoInitializationError::INTERNAL_ERROR, "down"};
  // Failures are looked up by unit: "rw" fails, while "inter", which has no entry, loads normally.
  net.loadFailures["rw"] = {VideoLoadError::NO_FILL, "none"};
  net.showFailures["rw"] = {VideoShowError::NOT_READY, "not ready"};
  net.Initialize("g", false, rec);
  net.Load("rw", rec);
  net.Load("inter", rec);
  net.Show("rw", rec);
  // With answerLoads off a load gets no callback at all, neither success nor failure, so the five
  // calls leave only four lines.
  net.answerLoads = false;
  net.Load("inter", rec);
  EXPECT_FALSE(net.IsInitialized());
  EXPECT_EQ(rec->heard, (Strings{"init failed INTERNAL_ERROR down", "load failed rw NO_FILL",
                                 "loaded inter", "show failed rw NOT_READY"}));
}

TEST(ScriptedPrimaryNetworkTest, AnswersLoadsAsScriptedAndItsAdsRaiseTheirEvents) {
  // The main queue is shared by the whole process; a task left by another test would run in the
  // Drain below and spoil its count of 1.
  engine::MainThreadQueue::Main().Clear();
  ScriptedPrimaryNetwork net;
  Strings heard;
  // The initialisation answer does not pass through the main queue: the one task drained below is
  // that of RunOnMainThread.
  net.Initialize([&](const InitializationStatus&) { heard.push_back("init"); });
  net.RunOnMainThread([&] { heard.push_back("on main"); });
  EXPECT_EQ(net.mainThreadActions, 1);
  EXPECT_EQ(engine::MainThreadQueue::Main().Drain(), 1u);

  // Scripts the next answer, loads once and returns what the callback said; "none" stays when it
  // was not called. The callback writes to a local by reference, so the answer has to come before
  // LoadRewardedAd returns.
  auto answerOf = [&](LoadAnswer answer) {
    net.rewardedAnswer = answer;
    std::string said = "none";
    net.LoadRewardedAd("rw", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> e) {
      said = std::string(ad ? "ad" : "no ad") + (e ? " " + e->ToString() : "");
    });
    return said;
  };
  EXPECT_EQ(answerOf(LoadAnswer::ERROR), "no ad Code: 3, Message: No fill.");
  EXPECT_EQ(answerOf(LoadAnswer::NEITHER), "no ad");
  EXPECT_EQ(answerOf(LoadAnswer::NEVER), "none");
  EXPECT_EQ(answerOf(LoadAnswer::AD), "ad");
  // Of the four answers only AD creates an ad, while every load request is recorded, even the one
  // never answered.
  ASSERT_EQ(net.rewardedAds.size(), 1u);
  EXPECT_EQ(net.rewardedLoads.size(), 4u);

  ScriptedRewardedAd& ad = *net.rewardedAds[0];
  ad.onFullScreenContentOpened = [&] { heard.push_back("opened"); };
  ad.onFullScreenContentClosed = [&] { heard.push_back("closed"); };
  ad.onFullScreenContentFailed = [&](const AdError& e) { heard.push_back("failed " + e.message); };
  ad.onClicked = [&] { heard.push_back("clicked"); };
  // One Show raises opened, reward and closed in that order before it returns, and uses the ad up.
  ad.Show([&](const Reward&) { heard.push_back("reward"); });
  EXPECT_FALSE(ad.CanShowAd());
  // A second Show gives no reward; it reports through the failure handler instead.
  ad.Show([&](const Reward&) { heard.push_back("reward again"); });
  ad.Raise(&AdEventHandlers::onClicked);
  // After Destroy the ad is silent: the second click and EarnReward add nothing, so "clicked" is
  // expected once.
  ad.Destroy();
  ad.Raise(&AdEventHandlers::onClicked);
  ad.EarnReward();
  EXPECT_EQ(heard, (Strings{"init", "on main", "opened", "reward", "closed",
                            "failed The ad has already been shown.", "clicked"}));

  heard.clear();
  net.bannerAnswer = LoadAnswer::ERROR;
  auto banner = net.CreateBannerView("ban", AdSize::Banner(), AdPosition::BOTTOM);
  // Set before LoadAd, because the scripted error is delivered during that call.
  banner->onLoadFailed = [&](const AdError& e) { heard.push_back("banner failed " + e.message); };
  banner->LoadAd({});
  banner->Hide();
  // net.banners holds the network's own record of the banner, through which the effect of calls on
  // the returned view can be read.
  EXPECT_FALSE(net.banners[0]->visible);
  EXPECT_EQ(net.banners[0]->loadCalls, 1);
  EXPECT_EQ(heard, Strings{"banner failed No fill."});
}

}  // namespace

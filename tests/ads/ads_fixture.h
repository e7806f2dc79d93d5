#pragma once
// AdsControl on scripted networks, in a scene on the virtual clock (tests/screens' fixture):
// what the networks answer reaches AdsControl through the main-thread queue, so at the start of
// the next frame.
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_control.h"
#include "platform/core/main_thread_queue.h"
#include "tests/platform/ads_sdk/fakes/scripted_primary_network.h"
#include "tests/platform/ads_sdk/fakes/scripted_video_network.h"
#include "tests/screens/screens_fixture.h"

class AdsFixture : public ScreensTest {
 protected:
  using ADS_TYPE = AdsControl::ADS_TYPE;
  using State = engine::ads::VideoShowCompletionState;
  using Strings = std::vector<std::string>;

  static constexpr const char* kInter = "inter";
  static constexpr const char* kRewarded = "rewarded";

  void SetUp() override {
    ScreensTest::SetUp();
    engine::MainThreadQueue::Main().Clear();
    primary = std::make_shared<ads_fakes::ScriptedPrimaryNetwork>();
    video = std::make_shared<ads_fakes::ScriptedVideoNetwork>();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    engine::MainThreadQueue::Main().Clear();
  }

  // An AdsControl on the scripted networks, with the front's units set.
  AdsControl* MakeAds(ADS_TYPE type) {
    auto* control = scene.CreateObject("AdsControl")->AddComponent<AdsControl>();
    control->currentAdsType = type;
    control->Android_Banner_Key = "banner";
    control->Android_Interestital_Key = "primary-inter";
    control->Android_RW_Key = "primary-rewarded";
    control->androidVideoGameId = "game";
    control->testMode = true;
    control->androidVideoAdUnitId = kInter;
    control->iOSVideoAdUnitId = "inter-ios";
    control->androidVideoRWAdUnitId = kRewarded;
    control->primaryNetwork = primary;
    control->videoNetwork = video;
    ads = control;
    return control;
  }

  // Begins the scene with advertising switched on or off ("removeAds" as start-up leaves it,
  // or deleted right after), then lets the first network's initialisation and its follow-up
  // reach AdsControl.
  void Begin(bool advertisingOff = true) {
    scene.Begin();
    if (!advertisingOff) engine::PlayerPrefs::DeleteKey("removeAds");
    Frames(3);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Frame(FRAME);
  }

  // A held, ready interstitial or rewarded ad, as a completed load leaves it.
  void LoadInterstitial() {
    ads->LoadInterstitialAd();
    Frames(1);
  }
  void LoadRewarded() {
    ads->LoadRewardAd();
    Frames(1);
  }
  // The video network is initialised and both units are loaded.
  void InitializeVideo() {
    ads->InitializeVideoAds();
    Frames(3);
  }

  // What was logged since the last call, as text.
  Strings Lines() {
    Strings out;
    for (const auto& line : logLines) out.push_back(line.text);
    logLines.clear();
    return out;
  }

  std::shared_ptr<ads_fakes::ScriptedPrimaryNetwork> primary;
  std::shared_ptr<ads_fakes::ScriptedVideoNetwork> video;
  AdsControl* ads = nullptr;
};

/*
 * Turns calls into plain strings, so that a test can compare a whole path through the game with
 * one literal list. The three recorders hold a reference to the same CallLog, which is how calls
 * to different interfaces keep their relative order; the list must therefore be constructed before
 * them and outlive them. Emptying the list between steps is fine, because the references stay
 * bound to the same vector. The advertising recorder answers nothing by itself: a request only
 * stores its callbacks, and the test later runs one of them to play the reward or the fallback.
 */
#pragma once
// Fakes of what the game controller asks of the screens, sounds and advertising. Each call is
// noted in one shared list, in the order the game made it ("InitView", "ShowTutorial 1",
// "Play BOTTLE_SELECT", "ShowBannerAd", ...); the queries (bottle skins, the haptics switch)
// are answered and not noted. The advertising fake keeps the callbacks of its last request, so
// that a test answers as the network would.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_records.h"
#include "puzzle/game_ads.h"
#include "puzzle/game_screens.h"
#include "puzzle/game_sounds.h"

namespace puzzle_test {

using CallLog = std::vector<std::string>;

class FakeScreens : public GameScreens {
 public:
  explicit FakeScreens(CallLog& log) : log_(log) {}

  void InitView() override { log_.push_back("InitView"); }
  void InitGameView() override { log_.push_back("InitGameView"); }
  void ShowBooster() override { log_.push_back("ShowBooster"); }
  void HideBooster() override { log_.push_back("HideBooster"); }
  void ShowBoosterTutorial() override { log_.push_back("ShowBoosterTutorial"); }
  // The amount follows the ten characters of "ShowCoins ", so a test can read it back with
  // substr(10); changing the word or the spacing breaks that.
  void ShowCoins(int shown) override { log_.push_back("ShowCoins " + std::to_string(shown)); }
  void CelebrateCoinGain() override { log_.push_back("CelebrateCoinGain"); }
  void ShowMessage(const std::string& text) override { log_.push_back("ShowMessage " + text); }
  void ShowFinishView() override { log_.push_back("ShowFinishView"); }
  void GetAchieData() override { log_.push_back("GetAchieData"); }
  void UnlockAchie(int entry) override { log_.push_back("UnlockAchie " + std::to_string(entry)); }
  void AdvanceCounterAchievement(int entry, const char* key) override {
    log_.push_back("AdvanceCounterAchievement " + std::to_string(entry) + " " + key);
  }
  void ShowTutorial(int level) override { log_.push_back("ShowTutorial " + std::to_string(level)); }
  void HideTutorial() override { log_.push_back("HideTutorial"); }
  void AdvanceTutorial() override { log_.push_back("AdvanceTutorial"); }
  void SetBG(int wall) override { log_.push_back("SetBG " + std::to_string(wall)); }
  void UpdateCoinTarget() override { log_.push_back("UpdateCoinTarget"); }
  // Answers no, in step with the empty result of FindBottleSkin below, so no skin is offered on
  // either route.
  bool HasBottleSkins() const override { return false; }
  std::optional<BottleSkin> FindBottleSkin(int) const override { return std::nullopt; }

 private:
  CallLog& log_;
};

class FakeSounds : public GameSounds {
 public:
  explicit FakeSounds(CallLog& log) : log_(log) {}

  // Gives the enumerator's own name, which the expected lists spell out. A sound that has no case
  // here is noted as "?", so a new enumerator needs its case before a test can tell it apart.
  static const char* Name(SOUND sound) {
    switch (sound) {
      case SOUND::WATER_SHORT_FALL1:
        return "WATER_SHORT_FALL1";
      case SOUND::WATER_SHORT_FALL2:
        return "WATER_SHORT_FALL2";
      case SOUND::WATER_LONG_FALL1:
        return "WATER_LONG_FALL1";
      case SOUND::WATER_LONG_FALL2:
        return "WATER_LONG_FALL2";
      case SOUND::WATER_FULL:
        return "WATER_FULL";
      case SOUND::BOTTLE_SELECT:
        return "BOTTLE_SELECT";
      case SOUND::ADD_TUBE:
        return "ADD_TUBE";
      case SOUND::CLICK_BTN:
        return "CLICK_BTN";
      case SOUND::GAME_WIN:
        return "GAME_WIN";
    }
    return "?";
  }
  void Play(SOUND sound) override { log_.push_back(std::string("Play ") + Name(sound)); }
  void Stop(SOUND sound) override { log_.push_back(std::string("Stop ") + Name(sound)); }
  bool HapticsOn() const override { return false; }

 private:
  CallLog& log_;
};

class FakeAds : public GameAds {
 public:
  explicit FakeAds(CallLog& log) : log_(log) {}

  void ShowBannerAd() override { log_.push_back("ShowBannerAd"); }
  void HideBannerAd() override { log_.push_back("HideBannerAd"); }
  // Each request replaces the callbacks of the one before, so only the latest can be answered.
  // Nothing is called here, which lets a test check the state between request and reward.
  void RequestRewardedVideo(RewardCallback earnReward,
                            std::function<void()> showRWVideoAds) override {
    log_.push_back("RequestRewardedVideo");
    earnReward_ = std::move(earnReward);
    showRWVideoAds_ = std::move(showRWVideoAds);
  }
  void PlayRewardedVideo(std::function<void()> grant) override {
    log_.push_back("PlayRewardedVideo");
    grant_ = std::move(grant);
  }

  // The network's answers to the last request.
  void EarnReward() const { earnReward_(engine::ads::Reward{"coins", 1}); }
  // Needs an earlier request, since calling an empty std::function throws std::bad_function_call.
  // CompleteTheVideo in turn needs a PlayRewardedVideo call, because that is what stores grant_.
  void FallBackToTheVideoNetwork() const { showRWVideoAds_(); }
  void CompleteTheVideo() const { grant_(); }

 private:
  CallLog& log_;
  RewardCallback earnReward_;
  std::function<void()> showRWVideoAds_;
  std::function<void()> grant_;
};

}  // namespace puzzle_test

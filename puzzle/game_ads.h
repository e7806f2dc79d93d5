#pragma once
#include <functional>

// The first advertising network's record of an earned reward (its SDK's).
namespace engine::ads {
struct Reward;
}

// What the game controller and the level builder ask of the advertising front: the banner and
// the rewarded video that unlocks the extra bottle. puzzle/ declares it; the advertising front
// fills it (AdsForGame) and app/ connects it to GameManager::ads. Without a connection no
// banner shows and no video plays.
class GameAds {
 public:
  using RewardCallback = std::function<void(const engine::ads::Reward&)>;

  virtual ~GameAds() = default;

  virtual void ShowBannerAd() = 0;
  virtual void HideBannerAd() = 0;
  // The rule of every rewarded-video button (after its click sound): the first network's
  // rewarded ad when one is ready, with `earnReward` as its reward callback, or else
  // `showRWVideoAds`, which plays the video network's rewarded video; by the network choice.
  virtual void RequestRewardedVideo(RewardCallback earnReward,
                                    std::function<void()> showRWVideoAds) = 0;
  // The video network's rewarded video: `grant` when that showing of the rewarded unit
  // completes, and the video network then loads its next video.
  virtual void PlayRewardedVideo(std::function<void()> grant) = 0;
};

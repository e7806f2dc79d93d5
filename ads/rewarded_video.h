#pragma once
#include <functional>

#include "ads/ads_control.h"

// The rule every rewarded-video button follows (after its click sound): by the network choice
// of AdsControl, the first network's rewarded ad when one is ready (PRIMARY, or MEDIATION),
// else the video network (VIDEO, or MEDIATION without a ready ad). `earnReward` is the first
// network's reward callback; `showRWVideoAds` plays the video network's rewarded video.
// PRIMARY without a ready ad, an unknown choice, or no AdsControl: nothing.
void RequestRewardedVideo(const AdsControl::RewardCallback& earnReward,
                          const std::function<void()>& showRWVideoAds);

// The completion callback of a caller's rewarded video: for the rewarded unit in use and a
// completed showing, `grant`, then the interstitial-video unit is loaded again; any other
// unit or outcome does nothing.
AdsControl::VideoCompletionCallback GrantOnCompletedVideo(std::function<void()> grant);

// A caller's ShowRWVideoAds: the video network's rewarded video with GrantOnCompletedVideo.
void PlayRewardedVideo(std::function<void()> grant);

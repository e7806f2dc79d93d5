/*
 * Answers ad requests from script fields that the test sets. A full-screen load first writes down
 * its unit id, then AnswerLoad picks the reply and passes it to the shared delivery, which decides
 * when and on which thread it runs. Ads and banners are also kept in the network's vectors, so
 * they stay alive for queued events that refer to their members.
 */
#include "tests/platform/ads_sdk/fakes/scripted_primary_network.h"

#include "platform/core/main_thread_queue.h"

namespace ads_fakes {
namespace {

// Answers a full-screen load as the script says; an ad handed out is kept in `kept`.
template <class Ad, class Callback>
void AnswerLoad(ScriptedDelivery& delivery, LoadAnswer answer, const engine::ads::AdError& error,
                const std::string& unitId, Callback callback,
                std::vector<std::shared_ptr<Ad>>& kept) {
  // With no callback no ad is made or kept, though the caller has already recorded the load.
  if (!callback) return;
  switch (answer) {
    case LoadAnswer::AD: {
      auto ad = std::make_shared<Ad>(delivery, unitId);
      // Kept when the load is made, not when it is answered, so with LATER timing a test can reach
      // the ad before the callback has run.
      kept.push_back(ad);
      delivery.Deliver([callback, ad] { callback(ad, std::nullopt); });
      return;
    }
    case LoadAnswer::ERROR:
      // The error is copied, so changing loadError later does not alter an answer already queued.
      delivery.Deliver([callback, error] { callback(nullptr, error); });
      return;
    case LoadAnswer::NEITHER:
      delivery.Deliver([callback] { callback(nullptr, std::nullopt); });
      return;
    case LoadAnswer::NEVER:
      return;
  }
}

}  // namespace

void ScriptedPrimaryNetwork::Initialize(InitializationCallback onComplete) {
  ++initializeCalls;
  if (!answerInitialize || !onComplete) return;
  delivery.Deliver([onComplete] { onComplete(engine::ads::InitializationStatus{"scripted"}); });
}

void ScriptedPrimaryNetwork::RunOnMainThread(std::function<void()> action) {
  // Counts actions as they are posted, whether or not the queue has run them yet.
  ++mainThreadActions;
  engine::MainThreadQueue::Main().Post(std::move(action));
}

std::shared_ptr<engine::ads::BannerView> ScriptedPrimaryNetwork::CreateBannerView(
    const std::string& unitId, engine::ads::AdSize size, engine::ads::AdPosition position) {
  // The banner gets references to bannerAnswer and loadError, so it must not be used after this
  // network is gone.
  auto banner = std::make_shared<ScriptedBannerView>(delivery, bannerAnswer, loadError, unitId,
                                                     size, position);
  banners.push_back(banner);
  return banner;
}

void ScriptedPrimaryNetwork::LoadInterstitialAd(const std::string& unitId,
                                                const engine::ads::AdRequest&,
                                                InterstitialLoadCallback callback) {
  interstitialLoads.push_back(unitId);
  AnswerLoad(delivery, interstitialAnswer, loadError, unitId, std::move(callback), interstitials);
}

void ScriptedPrimaryNetwork::LoadRewardedAd(const std::string& unitId,
                                            const engine::ads::AdRequest&,
                                            RewardedLoadCallback callback) {
  rewardedLoads.push_back(unitId);
  AnswerLoad(delivery, rewardedAnswer, loadError, unitId, std::move(callback), rewardedAds);
}

}  // namespace ads_fakes

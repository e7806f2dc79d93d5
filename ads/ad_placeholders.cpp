/*
 * Gathers the shared stage and both networks into one JSON value by reading them only;
 * ordered_json keeps the keys in the order they are assigned here.
 */
#include "ads/ad_placeholders.h"

namespace {

nlohmann::ordered_json NetworkJson(const engine::ads::PlaceholderNetworkState& state) {
  // Made an object explicitly, so that a network with no units yields {} and not null.
  nlohmann::ordered_json ready = nlohmann::ordered_json::object();
  for (const auto& [unitId, isReady] : state.ready) ready[unitId] = isReady;
  nlohmann::ordered_json out;
  out["initialized"] = state.initialized;
  out["ready"] = std::move(ready);
  out["showingUnit"] = state.showingUnit;
  return out;
}

}  // namespace

nlohmann::ordered_json AdPlaceholders::State() const {
  nlohmann::ordered_json out;
  out["showing"] = stage.showing();
  out["bannerShown"] = stage.bannerShown();
  if (const auto& shown = stage.fullScreen()) {
    nlohmann::ordered_json full;
    full["kind"] =
        shown->kind == engine::ads::PlaceholderKind::REWARDED ? "REWARDED" : "INTERSTITIAL";
    full["unitId"] = shown->unitId;
    full["progress"] = stage.progress();
    full["secondsLeft"] = stage.secondsLeft();
    out["fullScreen"] = std::move(full);
  } else {
    // The key stays present when nothing fills the screen, so a reader can test it for null.
    out["fullScreen"] = nullptr;
  }
  out["primary"] = NetworkJson(primary.State());
  out["video"] = NetworkJson(video.State());
  return out;
}

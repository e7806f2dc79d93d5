/*
 * Turns the advertising configuration into live objects and reports their state for the dump.
 * BuildAds reads the file once, sets up the control, then puts both networks and their stage into
 * one shared AdPlaceholders, whose owners after it returns are the handles in the control and in
 * the result. The frame hooks and the record that AdsState reads hold it weakly, so neither
 * prolongs its life.
 */
#include "ads/ads_scene.h"

#include <memory>
#include <optional>
#include <string>

#include "ads/ad_placeholders.h"
#include "ads/ads_config.h"
#include "ads/ads_control.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"

using nlohmann::json;

namespace {

const char* const kConfigPath = "config/ads";

// The placeholders of the latest scene built, for the dump.
std::weak_ptr<AdPlaceholders>& Current() {
  static std::weak_ptr<AdPlaceholders> current;
  return current;
}

json LoadConfig() {
  engine::Result<std::string> text = engine::Resources::LoadText(kConfigPath);
  if (!text) {
    engine::Log::Error(std::string("Advertising configuration ") + kConfigPath +
                       " is missing; no advertising unit is set.");
    return json::object();
  }
  // With exceptions off, malformed text parses to a discarded value, which is not an object
  // either, so the check below catches both cases.
  json cfg = json::parse(*text, nullptr, false);
  if (!cfg.is_object()) {
    engine::Log::Error(std::string("Advertising configuration ") + kConfigPath +
                       " is not a JSON object; no advertising unit is set.");
    return json::object();
  }
  return cfg;
}

// Returns a reference into cfg, or to a shared empty object when the key is absent, so cfg must
// outlive its use. A section that is present is returned whatever its JSON type.
const json& Section(const json& cfg, const char* key) {
  static const json none = json::object();
  auto it = cfg.find(key);
  return it == cfg.end() ? none : *it;
}

}  // namespace

AdsObjects BuildAds(engine::Scene& scene) {
  const json cfg = LoadConfig();
  AdsObjects out;
  out.control = scene.CreateObject("AdsControl")->AddComponent<AdsControl>();
  ReadAdsControlSettings(Section(cfg, "AdsControl"), *out.control);

  auto placeholders = std::make_shared<AdPlaceholders>(
      ReadPlaceholderSettings(Section(cfg, "primaryPlaceholder"), "primaryPlaceholder"),
      ReadVideoPlaceholderSettings(Section(cfg, "videoPlaceholder"), "videoPlaceholder"));
  // The handles share the placeholders' lifetime: the networks and their stage go together.
  out.control->primaryNetwork =
      std::shared_ptr<engine::ads::PrimaryNetwork>(placeholders, &placeholders->primary);
  out.control->videoNetwork =
      std::shared_ptr<engine::ads::VideoNetwork>(placeholders, &placeholders->video);
  out.stage = std::shared_ptr<engine::ads::PlaceholderStage>(placeholders, &placeholders->stage);
  out.elements = Section(cfg, "elements");

  // A shared pointer captured here would keep the networks alive as long as the hooks. Once they
  // are gone, the first hook does nothing and the second asks for no frame.
  std::weak_ptr<AdPlaceholders> weak = placeholders;
  scene.AddFrameHook(
      [weak] {
        if (std::shared_ptr<AdPlaceholders> p = weak.lock()) p->Pump();
      },
      [weak] {
        std::shared_ptr<AdPlaceholders> p = weak.lock();
        return p ? p->NextFrameNeed() : engine::FrameNeed::Never();
      });
  // A later build replaces this entry, even while an earlier scene's placeholders still live.
  Current() = placeholders;
  return out;
}

nlohmann::ordered_json AdsState() {
  std::shared_ptr<AdPlaceholders> placeholders = Current().lock();
  if (!placeholders) return nullptr;
  nlohmann::ordered_json out = placeholders->State();
  AdsControl* control = AdsControl::Instance();
  // Without a control this is false rather than null.
  out["rewardPending"] = control && control->rewardPending();
  return out;
}

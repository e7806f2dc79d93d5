#include "puzzle/tube_controller_scene.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/animation_curve.h"
#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/scene/box_collider_2d.h"
#include "platform/scene/line_renderer.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite_renderer.h"
#include "puzzle/level_assets.h"
#include "puzzle/tube_controller.h"

using engine::Color;
using engine::ConfigValue;
using engine::GameObject;
using engine::NumberRange;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

namespace {

const char* const kConfigPath = "config/bottle";
const char* const kConfigFile = "config/bottle.json";

// The ranges that work, in world units local to the bottle, seconds and degrees.
constexpr NumberRange kSize{0.01, 10};        // sizes of the bottle and its parts
constexpr NumberRange kPlace{-10, 10};        // places of the parts
constexpr NumberRange kOrder{-32768, 32767};  // sorting orders
constexpr NumberRange kLevel{0, 1};           // liquid levels, as fractions of the cavity
constexpr NumberRange kTilt{0, 180};          // tilt angles of a pour
constexpr NumberRange kTime{0.05, 10};        // pour times: positive, and a pour that ends
constexpr NumberRange kSpeed{0.05, 100};      // pour speeds and speed factors: positive
constexpr NumberRange kCurveTime{-360, 360};
constexpr NumberRange kTangent{-1000, 1000};

// The shipped tables: the liquid level for 0 to 4 layers, and the tilt of a pour that leaves
// 3, 2, 1 or 0 layers.
const std::vector<float> kFillAmounts{0.0f, 0.2f, 0.4f, 0.6f, 0.8f};
const std::vector<float> kRotationValues{70.096f, 76.953f, 83.391f, 90.0f};
// The shipped colours: the cover of hidden layers, and the template's layer slots.
const Color kHideColor{0.36f, 0.38f, 0.45f, 1};
const Color kSlotColor = Color::White();

// The level a pour leaves over the tilt angle when the file gives none that can be used: the
// full cavity upright, the level of 3 - i layers at tilt i of the table, nothing from 90
// degrees on; straight between them, the same to either side.
engine::AnimationCurve TiltLevels(const std::vector<float>& fill, const std::vector<float>& tilt) {
  std::vector<std::pair<float, float>> points{{0.0f, 1.0f}};
  for (std::size_t i = 0; i < 4 && i < tilt.size() && 3 - i < fill.size(); ++i) {
    if (tilt[i] > points.back().first) points.push_back({tilt[i], fill[3 - i]});
  }
  if (points.back().first < 180.0f) points.push_back({180.0f, 0.0f});
  std::vector<engine::Keyframe> keys;
  for (std::size_t i = 0; i < points.size(); ++i) {
    auto slope = [&](std::size_t a, std::size_t b) {
      return (points[b].second - points[a].second) / (points[b].first - points[a].first);
    };
    const float in = i > 0 ? slope(i - 1, i) : 0.0f;
    const float out = i + 1 < points.size() ? slope(i, i + 1) : 0.0f;
    keys.push_back({points[i].first, points[i].second, in, out});
    if (i > 0) keys.push_back({-points[i].first, points[i].second, -out, -in});
  }
  return engine::AnimationCurve(std::move(keys));
}

const char* const kDefaultCurve = "the default curve";

// A curve from its keys, each [time, value, inTangent, outTangent] (tangents may be left out).
// One number out of its range, or a key of the wrong shape, gives the default curve whole.
engine::AnimationCurve Curve(const ConfigValue& keys, NumberRange values,
                             engine::AnimationCurve fallback) {
  if (keys.absent()) return fallback;
  auto refuse = [&](const std::string& what) {
    engine::Log::Warning(engine::Log::Escape(what) + ", using " + kDefaultCurve);
    return fallback;
  };
  if (keys.size() == 0) return refuse(keys.name() + ": not a list of keys");
  std::vector<engine::Keyframe> frames;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const ConfigValue key = keys[k];
    if (key.size() < 2) return refuse(key.name() + ": not a key [time, value, in, out]");
    float v[4] = {0, 0, 0, 0};
    const NumberRange ranges[4] = {kCurveTime, values, kTangent, kTangent};
    for (std::size_t i = 0; i < 4 && i < key.size(); ++i) {
      const ConfigValue part = key[i];
      if (!engine::ConfigNumber::Usable(part.json(), part.name(), ranges[i], kDefaultCurve)) {
        return fallback;
      }
      v[i] = part.json().get<float>();
    }
    frames.push_back({v[0], v[1], v[2], v[3]});
  }
  return engine::AnimationCurve(std::move(frames));
}

json LoadConfig() {
  engine::Result<std::string> text = engine::Resources::LoadText(kConfigPath);
  if (!text) {
    engine::Log::Error("bottle template: config/bottle.json is missing; using defaults");
    return json::object();
  }
  json j = json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    engine::Log::Error("bottle template: config/bottle.json is not a JSON object; using defaults");
    return json::object();
  }
  return j;
}

GameObject* Child(engine::Scene& scene, GameObject* parent, const char* name, Vector2 at) {
  GameObject* go = scene.CreateObject(name, parent->transform());
  go->transform()->SetLocalPosition(Vector3(at.x, at.y, 0));
  return go;
}

// A child with one sprite, placed and sized by its config entry ({"position", "size",
// "sortingOrder"}).
SpriteRenderer* SpriteChild(engine::Scene& scene, GameObject* parent, const char* name,
                            const ConfigValue& entry, const char* sprite, Vector2 at, Vector2 size,
                            int order) {
  GameObject* go = Child(scene, parent, name, entry["position"].Vec2(kPlace, at));
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->size = entry["size"].Vec2(kSize, size);
  sr->sortingOrder = entry["sortingOrder"].Int(kOrder, order);
  return sr;
}

void FillTemplateValues(TubeController& tube, const ConfigValue& cfg) {
  const ConfigValue colors = cfg["bottleColors"];
  for (size_t i = 0; i < tube.bottleColors.size() && i < colors.size(); ++i) {
    tube.bottleColors[i] = colors[i].ColorValue(kSlotColor);
  }
  tube.hideColor = cfg["hideColor"].ColorValue(kHideColor);
  tube.fillAmounts = cfg["fillAmounts"].Floats(kFillAmounts.size(), kLevel, kFillAmounts);
  tube.rotatationValues =
      cfg["rotatationValues"].Floats(kRotationValues.size(), kTilt, kRotationValues);
  tube.topColorTrsPos = cfg["topColorTrsPos"].Floats(0, kPlace, {});
  tube.timeToRotate = cfg["timeToRotate"].Float(kTime, tube.timeToRotate);
  tube.timeToMove = cfg["timeToMove"].Float(kTime, tube.timeToMove);
  tube.bottlemovmentSpeed = cfg["bottlemovmentSpeed"].Float(kSpeed, 3.0f);
  tube.bottleRotateSpeed = cfg["bottleRotateSpeed"].Float(kSpeed, 1.2f);
  const json& justThis = cfg["justThisBottle"].json();
  tube.justThisBottle = justThis.is_boolean() && justThis.get<bool>();

  const ConfigValue curves = cfg["curves"];
  const auto level = engine::AnimationCurve::Constant(-180, 180, 1);
  tube.ScaleAndRotationMultiplierCurve =
      Curve(curves["ScaleAndRotationMultiplierCurve"], {0, 4}, level);
  tube.FillAmountCurve =
      Curve(curves["FillAmountCurve"], kLevel, TiltLevels(tube.fillAmounts, tube.rotatationValues));
  tube.TopColorPosCurve =
      Curve(curves["TopColorPosCurve"], kPlace, engine::AnimationCurve::Constant(-180, 180, 0));
  tube.RotationSpeedMuliplierCurve = Curve(curves["RotationSpeedMuliplierCurve"], kSpeed, level);

  // Read only by GetTopColor: the first palette.
  if (std::optional<ColorConfig> palette = LoadColorConfig(PaletteAssetPath(0))) {
    tube.colorConfig = *palette;
  }
}

void BuildParts(engine::Scene& scene, GameObject* bottle, TubeController& tube,
                const ConfigValue& cfg) {
  const float layerUnit = tube.fillAmounts.size() > 1 ? tube.fillAmounts[1] : 0.2f;
  const ConfigValue none;

  // Liquid and cover share the cavity rectangle: its bottom is the bottom of the liquid and
  // its top the lips.
  const ConfigValue liquidCfg = cfg["liquid"];
  const Vector2 cavity = liquidCfg["size"].Vec2(kSize, Vector2(0.84f, 2.9f));
  const Vector2 cavityCenter = liquidCfg["center"].Vec2(kPlace, Vector2(0, -0.07f));
  SpriteRenderer* liquid = SpriteChild(scene, bottle, "Liquid", none, "Bottle0_Mask", cavityCenter,
                                       cavity, liquidCfg["sortingOrder"].Int(kOrder, 10));
  liquid->material = "Liquid";
  liquid->SetFloat("_LayerUnit", layerUnit);
  liquid->SetFloat("_FillAmount", 0);
  liquid->SetFloat("_SARM", tube.ScaleAndRotationMultiplierCurve.Evaluate(0));
  tube.bottleMaskSR = liquid;

  SpriteRenderer* cover = SpriteChild(scene, bottle, "Cover", none, "Bottle0_Mask", cavityCenter,
                                      cavity, cfg["cover"]["sortingOrder"].Int(kOrder, 11));
  cover->material = "LiquidCover";
  cover->SetFloat("_LayerUnit", layerUnit);
  cover->SetFloat("_FillAmount", 0);
  cover->SetFloat("_SARM", tube.ScaleAndRotationMultiplierCurve.Evaluate(0));
  tube.bottleHideSR = cover;

  tube.bottleBodySR = SpriteChild(scene, bottle, "Body", cfg["body"], "Bottle0_Body", Vector2(0, 0),
                                  cfg["size"].Vec2(kSize, Vector2(1.1f, 3.2f)), 13);

  // Question marks, one on each of the three lowest layer places.
  GameObject* questions = Child(scene, bottle, "Questions", Vector2(0, 0));
  tube.quesRoot = questions->transform();
  const ConfigValue quesCfg = cfg["questionMarks"];
  const ConfigValue quesAt = quesCfg["positions"];
  const Vector2 quesSize = quesCfg["size"].Vec2(kSize, Vector2(0.36f, 0.42f));
  const int quesOrder = quesCfg["sortingOrder"].Int(kOrder, 12);
  engine::Ref<SpriteRenderer>* marks[3] = {&tube.ques1, &tube.ques2, &tube.ques3};
  const char* markNames[3] = {"Question1", "Question2", "Question3"};
  for (int i = 0; i < 3; ++i) {
    const float y = cavityCenter.y - cavity.y / 2 + (i + 0.5f) * layerUnit * cavity.y;
    const Vector2 at = quesAt[static_cast<size_t>(i)].Vec2(kPlace, Vector2(0, y));
    SpriteRenderer* mark =
        SpriteChild(scene, questions, markNames[i], none, "Question", at, quesSize, quesOrder);
    *marks[i] = mark;
  }

  const float lipY = cavityCenter.y + cavity.y / 2;
  tube.leftRotationPoint =
      Child(scene, bottle, "LeftRotationPoint", cfg["leftLip"].Vec2(kPlace, {-cavity.x / 2, lipY}))
          ->transform();
  tube.rightRotationPoint =
      Child(scene, bottle, "RightRotationPoint", cfg["rightLip"].Vec2(kPlace, {cavity.x / 2, lipY}))
          ->transform();

  // The stopper waits one unit above the mouth; closing slides it down onto it.
  const ConfigValue stopperCfg = cfg["stopper"];
  const Vector2 closed = stopperCfg["closedPosition"].Vec2(kPlace, Vector2(0, 1.62f));
  SpriteRenderer* stopper =
      SpriteChild(scene, bottle, "Stopper", none, "Stopper", Vector2(closed.x, closed.y + 1),
                  stopperCfg["size"].Vec2(kSize, Vector2(0.7f, 0.4f)),
                  stopperCfg["sortingOrder"].Int(kOrder, 14));
  stopper->gameObject()->SetActive(false);
  tube.stopBtn = stopper->transform();

  // The marks and icons a bottle shows only at times: made hidden.
  auto hiddenChild = [&](const char* name, const char* key, const char* sprite, Vector2 at,
                         Vector2 size) {
    GameObject* go = SpriteChild(scene, bottle, name, cfg[key], sprite, at, size, 15)->gameObject();
    go->SetActive(false);
    return go;
  };
  tube.XTut = hiddenChild("XTut", "tutCross", "TutCross", Vector2(0, 2.3f), Vector2(0.6f, 0.6f))
                  ->transform();
  tube.VTut =
      hiddenChild("VTut", "tutTick", "TutTick", Vector2(0, 2.3f), Vector2(0.6f, 0.6f))->transform();
  tube.rewardIcon =
      hiddenChild("RewardIcon", "rewardIcon", "RewardIcon", Vector2(0, 0.35f), Vector2(0.6f, 0.6f));
  tube.plusIcon =
      hiddenChild("PlusIcon", "plusIcon", "PlusIcon", Vector2(0, -0.45f), Vector2(0.45f, 0.45f));

  const ConfigValue vfxCfg = cfg["fullWaterVfx"];
  GameObject* vfxObject =
      Child(scene, bottle, "FullWaterVfx", vfxCfg["position"].Vec2(kPlace, Vector2(0, lipY)));
  auto* vfx = vfxObject->AddComponent<engine::ParticleSystem>();
  const json& effect = vfxCfg["effect"].json();
  vfx->effect = effect.is_string() ? effect.get<std::string>() : "burst";
  vfx->duration = vfxCfg["duration"].Float(kTime, 1);
  vfx->sortingOrder = vfxCfg["sortingOrder"].Int(kOrder, 30);
  tube.fullWaterVfx = vfx;

  // The stream: two world points, shown (enabled) only while liquid flows.
  const ConfigValue streamCfg = cfg["stream"];
  GameObject* streamObject = Child(scene, bottle, "Stream", Vector2(0, 0));
  auto* stream = streamObject->AddComponent<engine::LineRenderer>();
  stream->startWidth = stream->endWidth = streamCfg["width"].Float(kSize, 0.15f);
  stream->sortingOrder = streamCfg["sortingOrder"].Int(kOrder, 40);
  stream->SetEnabled(false);
  tube.lineRenderer = stream;
}

}  // namespace

GameObject* BuildBottleTemplate(engine::Scene& scene) {
  GameObject* holder = scene.CreateObject("BottleTemplates");
  holder->SetActive(false);
  GameObject* bottle = scene.CreateObject("Bottle", holder->transform());
  auto* tube = bottle->AddComponent<TubeController>();
  auto* collider = bottle->AddComponent<engine::BoxCollider2D>();
  tube->tubeCol = collider;
  try {
    const json root = LoadConfig();
    const ConfigValue cfg(root, kConfigFile);
    collider->size = cfg["collider"].Vec2(kSize, Vector2(1.1f, 3.2f));
    FillTemplateValues(*tube, cfg);
    BuildParts(scene, bottle, *tube, cfg);
  } catch (const std::exception& e) {
    // Only a value of an unexpected kind can get here; the template keeps what it has.
    engine::Log::Error(std::string("bottle template: config/bottle.json: ") + e.what());
  }
  return bottle;
}

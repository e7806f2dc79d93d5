#include "app/bottle_template.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/animation_curve.h"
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
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

namespace {

const char* const kConfigPath = "config/bottle";

const json& Field(const json& j, const char* key) {
  static const json none;
  if (!j.is_object()) return none;
  auto it = j.find(key);
  return it == j.end() ? none : *it;
}

float Number(const json& j, const char* key, float fallback) {
  const json& v = Field(j, key);
  return v.is_number() ? v.get<float>() : fallback;
}

int Integer(const json& j, const char* key, int fallback) {
  const json& v = Field(j, key);
  return v.is_number() ? static_cast<int>(v.get<double>()) : fallback;
}

std::vector<float> Numbers(const json& v) {
  std::vector<float> out;
  if (!v.is_array()) return out;
  for (const json& e : v) {
    if (!e.is_number()) return {};
    out.push_back(e.get<float>());
  }
  return out;
}

Vector2 Vec2(const json& j, const char* key, Vector2 fallback) {
  std::vector<float> v = Numbers(Field(j, key));
  return v.size() >= 2 ? Vector2(v[0], v[1]) : fallback;
}

Color ColorOf(const json& v, Color fallback) {
  std::vector<float> c = Numbers(v);
  if (c.size() == 3) return Color(c[0], c[1], c[2], 1);
  if (c.size() >= 4) return Color(c[0], c[1], c[2], c[3]);
  return fallback;
}

// A curve from its keys, each [time, value, inTangent, outTangent].
engine::AnimationCurve Curve(const json& keys, engine::AnimationCurve fallback) {
  if (!keys.is_array() || keys.empty()) return fallback;
  std::vector<engine::Keyframe> frames;
  for (const json& k : keys) {
    std::vector<float> v = Numbers(k);
    if (v.size() < 2) return fallback;
    frames.push_back({v[0], v[1], v.size() > 2 ? v[2] : 0.0f, v.size() > 3 ? v[3] : 0.0f});
  }
  return engine::AnimationCurve(std::move(frames));
}

json LoadConfig() {
  std::optional<std::string> text = engine::Resources::LoadText(kConfigPath);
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
                            const json& entry, const char* sprite, Vector2 at, Vector2 size,
                            int order) {
  GameObject* go = Child(scene, parent, name, Vec2(entry, "position", at));
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = sprite;
  sr->size = Vec2(entry, "size", size);
  sr->sortingOrder = Integer(entry, "sortingOrder", order);
  return sr;
}

void FillTemplateValues(TubeController& tube, const json& cfg) {
  const json& colors = Field(cfg, "bottleColors");
  if (colors.is_array()) {
    for (size_t i = 0; i < tube.bottleColors.size() && i < colors.size(); ++i) {
      tube.bottleColors[i] = ColorOf(colors[i], tube.bottleColors[i]);
    }
  }
  tube.hideColor = ColorOf(Field(cfg, "hideColor"), tube.hideColor);
  tube.fillAmounts = Numbers(Field(cfg, "fillAmounts"));
  tube.rotatationValues = Numbers(Field(cfg, "rotatationValues"));
  tube.topColorTrsPos = Numbers(Field(cfg, "topColorTrsPos"));
  if (tube.fillAmounts.size() < 5 || tube.rotatationValues.size() < 4) {
    engine::Log::Error("bottle template: fillAmounts needs 5 entries and rotatationValues 4");
  }
  tube.timeToRotate = Number(cfg, "timeToRotate", tube.timeToRotate);
  tube.timeToMove = Number(cfg, "timeToMove", tube.timeToMove);
  tube.bottlemovmentSpeed = Number(cfg, "bottlemovmentSpeed", tube.bottlemovmentSpeed);
  tube.bottleRotateSpeed = Number(cfg, "bottleRotateSpeed", tube.bottleRotateSpeed);
  const json& justThis = Field(cfg, "justThisBottle");
  tube.justThisBottle = justThis.is_boolean() && justThis.get<bool>();

  const json& curves = Field(cfg, "curves");
  const auto level = engine::AnimationCurve::Constant(-180, 180, 1);
  tube.ScaleAndRotationMultiplierCurve =
      Curve(Field(curves, "ScaleAndRotationMultiplierCurve"), level);
  tube.FillAmountCurve = Curve(Field(curves, "FillAmountCurve"), level);
  tube.TopColorPosCurve =
      Curve(Field(curves, "TopColorPosCurve"), engine::AnimationCurve::Constant(-180, 180, 0));
  tube.RotationSpeedMuliplierCurve = Curve(Field(curves, "RotationSpeedMuliplierCurve"), level);

  // Read only by GetTopColor: the first palette.
  if (std::optional<ColorConfig> palette = LoadColorConfig(PaletteAssetPath(0))) {
    tube.colorConfig = *palette;
  }
}

void BuildParts(engine::Scene& scene, GameObject* bottle, TubeController& tube, const json& cfg) {
  const float layerUnit = tube.fillAmounts.size() > 1 ? tube.fillAmounts[1] : 0.2f;

  // Liquid and cover share the cavity rectangle: its bottom is the bottom of the liquid and
  // its top the lips.
  const json& liquidCfg = Field(cfg, "liquid");
  const Vector2 cavity = Vec2(liquidCfg, "size", Vector2(0.84f, 2.9f));
  const Vector2 cavityCenter = Vec2(liquidCfg, "center", Vector2(0, -0.07f));
  SpriteRenderer* liquid =
      SpriteChild(scene, bottle, "Liquid", json::object(), "Bottle0_Mask", cavityCenter, cavity,
                  Integer(liquidCfg, "sortingOrder", 10));
  liquid->material = "Liquid";
  liquid->SetFloat("_LayerUnit", layerUnit);
  liquid->SetFloat("_FillAmount", 0);
  liquid->SetFloat("_SARM", tube.ScaleAndRotationMultiplierCurve.Evaluate(0));
  tube.bottleMaskSR = liquid;

  SpriteRenderer* cover =
      SpriteChild(scene, bottle, "Cover", json::object(), "Bottle0_Mask", cavityCenter, cavity,
                  Integer(Field(cfg, "cover"), "sortingOrder", 11));
  cover->material = "LiquidCover";
  cover->SetFloat("_LayerUnit", layerUnit);
  cover->SetFloat("_FillAmount", 0);
  cover->SetFloat("_SARM", tube.ScaleAndRotationMultiplierCurve.Evaluate(0));
  tube.bottleHideSR = cover;

  const json& bodyCfg = Field(cfg, "body");
  tube.bottleBodySR = SpriteChild(scene, bottle, "Body", bodyCfg, "Bottle0_Body", Vector2(0, 0),
                                  Vec2(cfg, "size", Vector2(1.1f, 3.2f)), 13);

  // Question marks, one on each of the three lowest layer places.
  GameObject* questions = Child(scene, bottle, "Questions", Vector2(0, 0));
  tube.quesRoot = questions->transform();
  const json& quesCfg = Field(cfg, "questionMarks");
  const json& quesAt = Field(quesCfg, "positions");
  engine::Ref<SpriteRenderer>* marks[3] = {&tube.ques1, &tube.ques2, &tube.ques3};
  const char* markNames[3] = {"Question1", "Question2", "Question3"};
  for (int i = 0; i < 3; ++i) {
    const float y = cavityCenter.y - cavity.y / 2 + (i + 0.5f) * layerUnit * cavity.y;
    Vector2 at(0, y);
    if (quesAt.is_array() && quesAt.size() > static_cast<size_t>(i)) {
      std::vector<float> p = Numbers(quesAt[static_cast<size_t>(i)]);
      if (p.size() >= 2) at = Vector2(p[0], p[1]);
    }
    SpriteRenderer* mark = SpriteChild(scene, questions, markNames[i], json::object(), "Question",
                                       at, Vec2(quesCfg, "size", Vector2(0.36f, 0.42f)),
                                       Integer(quesCfg, "sortingOrder", 12));
    *marks[i] = mark;
  }

  const float lipY = cavityCenter.y + cavity.y / 2;
  tube.leftRotationPoint =
      Child(scene, bottle, "LeftRotationPoint", Vec2(cfg, "leftLip", Vector2(-cavity.x / 2, lipY)))
          ->transform();
  tube.rightRotationPoint =
      Child(scene, bottle, "RightRotationPoint", Vec2(cfg, "rightLip", Vector2(cavity.x / 2, lipY)))
          ->transform();

  // The stopper waits one unit above the mouth; closing slides it down onto it.
  const json& stopperCfg = Field(cfg, "stopper");
  const Vector2 closed = Vec2(stopperCfg, "closedPosition", Vector2(0, 1.62f));
  SpriteRenderer* stopper = SpriteChild(
      scene, bottle, "Stopper", json::object(), "Stopper", Vector2(closed.x, closed.y + 1),
      Vec2(stopperCfg, "size", Vector2(0.7f, 0.4f)), Integer(stopperCfg, "sortingOrder", 14));
  stopper->gameObject()->SetActive(false);
  tube.stopBtn = stopper->transform();

  SpriteRenderer* cross = SpriteChild(scene, bottle, "XTut", Field(cfg, "tutCross"), "TutCross",
                                      Vector2(0, 2.3f), Vector2(0.6f, 0.6f), 15);
  cross->gameObject()->SetActive(false);
  tube.XTut = cross->transform();
  SpriteRenderer* tick = SpriteChild(scene, bottle, "VTut", Field(cfg, "tutTick"), "TutTick",
                                     Vector2(0, 2.3f), Vector2(0.6f, 0.6f), 15);
  tick->gameObject()->SetActive(false);
  tube.VTut = tick->transform();

  SpriteRenderer* reward = SpriteChild(scene, bottle, "RewardIcon", Field(cfg, "rewardIcon"),
                                       "RewardIcon", Vector2(0, 0.35f), Vector2(0.6f, 0.6f), 15);
  reward->gameObject()->SetActive(false);
  tube.rewardIcon = reward->gameObject();
  SpriteRenderer* plus = SpriteChild(scene, bottle, "PlusIcon", Field(cfg, "plusIcon"), "PlusIcon",
                                     Vector2(0, -0.45f), Vector2(0.45f, 0.45f), 15);
  plus->gameObject()->SetActive(false);
  tube.plusIcon = plus->gameObject();

  const json& vfxCfg = Field(cfg, "fullWaterVfx");
  GameObject* vfxObject =
      Child(scene, bottle, "FullWaterVfx", Vec2(vfxCfg, "position", Vector2(0, lipY)));
  auto* vfx = vfxObject->AddComponent<engine::ParticleSystem>();
  const json& effect = Field(vfxCfg, "effect");
  vfx->effect = effect.is_string() ? effect.get<std::string>() : "burst";
  vfx->duration = Number(vfxCfg, "duration", 1);
  vfx->sortingOrder = Integer(vfxCfg, "sortingOrder", 30);
  tube.fullWaterVfx = vfx;

  // The stream: two world points, shown (enabled) only while liquid flows.
  const json& streamCfg = Field(cfg, "stream");
  GameObject* streamObject = Child(scene, bottle, "Stream", Vector2(0, 0));
  auto* stream = streamObject->AddComponent<engine::LineRenderer>();
  stream->startWidth = stream->endWidth = Number(streamCfg, "width", 0.15f);
  stream->sortingOrder = Integer(streamCfg, "sortingOrder", 40);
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
    const json cfg = LoadConfig();
    collider->size = Vec2(cfg, "collider", Vector2(1.1f, 3.2f));
    FillTemplateValues(*tube, cfg);
    BuildParts(scene, bottle, *tube, cfg);
  } catch (const std::exception& e) {
    // Only a value of an unexpected kind can get here; the template keeps what it has.
    engine::Log::Error(std::string("bottle template: config/bottle.json: ") + e.what());
  }
  return bottle;
}

#include "screens/get_coin_vfx_scene.h"

#include <string>
#include <vector>

#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/ui_builder.h"
#include "screens/coin_fx_target.h"
#include "screens/edge_position.h"
#include "screens/fly_coin.h"
#include "screens/get_coin_vfx.h"
#include "screens/rotate_object.h"
#include "screens/screens_look.h"

using engine::Color;
using engine::ConfigValue;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr engine::NumberRange kCoinCount{0, 100};

// A waypoint of the coin path: [x, y, z] in the world, or {"edge": side, "offset": [x, y, z]}:
// a point kept at that offset from an anchor that EdgePosition pins to the left (-1) or right
// (+1) edge of the view, so that the path follows the width of the screen.
Transform* CoinWaypoint(Scene& scene, const ConfigValue& point, size_t i, Transform* root) {
  Transform* parent = root;
  Vector3 offset{0, 0, 0};
  if (point.json().is_object()) {
    GameObject* anchor = scene.CreateObject("CoinPathEdge" + std::to_string(i), root);
    anchor->AddComponent<EdgePosition>()->side = point["edge"].Float({-1, 1}, 1);
    parent = anchor->transform();
    offset = point["offset"].Vec3({-100, 100}, {0, 0, 0});
  } else {
    offset = point.Vec3(kWorldPlace, {0, 0, 0});
  }
  GameObject* waypoint = scene.CreateObject("CoinPath" + std::to_string(i), parent);
  waypoint->transform()->SetLocalPosition(offset);
  return waypoint->transform();
}

}  // namespace

GetCoinVfx* BuildCoinFly(Scene& scene, const ConfigValue& cfg, CoinFXTarget* target) {
  const ConfigValue fly = cfg["coinFly"];
  GameObject* root = scene.CreateObject("CoinFly");
  auto* vfx = root->AddComponent<GetCoinVfx>();
  std::vector<engine::Ref<Transform>> path;
  const ConfigValue points = fly["path"];
  for (size_t i = 0; i < points.size(); ++i) {
    path.push_back(CoinWaypoint(scene, points[i], i, root->transform()));
  }
  path.push_back(target->transform());  // the flight ends at the coin display
  // Each coin carries a glint that spins as it flies.
  const ConfigValue glint = fly["glint"];
  const std::string glintSprite = engine::ui::TextAt(glint.json(), "sprite");
  const Vector2 glintSize = glint["size"].Vec2({0.01, 10}, {0.5f, 0.5f});
  const float spin = glint["degreesPerSecond"].Float({-3600, 3600}, 420);
  const Color glintColor = glint["color"].ColorValue({1, 1, 1, 0.9f});
  const Vector3 glintOffset = glint["offset"].Vec3({-10, 10}, {0.16f, 0.16f, 0});
  const int coins = fly["coins"].Int(kCoinCount, 5);
  const Vector2 size = fly["size"].Vec2(kWorldSize, {0.8f, 0.8f});
  const int order = fly["sortingOrder"].Int(kSortingOrder, 60);
  for (int i = 0; i < coins; ++i) {
    engine::SpriteRenderer* sr =
        WorldSprite(scene, "FlyCoin" + std::to_string(i), root->transform(),
                    engine::ui::TextAt(fly.json(), "sprite", "Coin"), size, order);
    auto* coin = sr->gameObject()->AddComponent<FlyCoin>();
    coin->path = path;
    if (!glintSprite.empty()) {
      engine::SpriteRenderer* shine = WorldSprite(scene, "CoinGlint", sr->transform(), glintSprite,
                                                  glintSize, sr->sortingOrder + 1);
      shine->color = glintColor;
      shine->transform()->SetLocalPosition(glintOffset);
      shine->gameObject()->AddComponent<RotateObject>()->degreesPerSecond = spin;
    }
    sr->gameObject()->SetActive(false);
    vfx->coinObjectList.push_back(coin);
  }
  return vfx;
}

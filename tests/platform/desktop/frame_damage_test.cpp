// Where the frame signature finds the picture changed when a drawable comes or goes: its own
// box (and every line's, which the sprites that catch them cut), not the whole picture; only an
// effect, which may draw anywhere, changes it all.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/desktop/portable/frame_signature.h"
#include "platform/scene/camera.h"
#include "platform/scene/line_renderer.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/screen.h"
#include "platform/scene/sprite_renderer.h"

namespace {

using Damage = engine::FrameSignature::Damage;

// Whether the damage holds the screen pixel of a world point.
bool Holds(const Damage& d, engine::Vector3 world) {
  const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
  const float x = s.x, y = static_cast<float>(engine::Screen::height()) - s.y;
  return d.whole || (x >= d.x0 && x < d.x1 && y >= d.y0 && y < d.y1);
}

TEST(FrameDamageTest, ADrawableThatComesOrGoesChangesItsOwnBox) {
  engine::Time::Reset();
  engine::Screen::SetSize(1080, 1920);
  engine::Scene scene;
  scene.CreateObject("Camera")->AddComponent<engine::Camera>();
  auto sprite = [&](const char* name, engine::Vector3 at) {
    engine::GameObject* o = scene.CreateObject(name);
    o->transform()->SetPosition(at);
    auto* sr = o->AddComponent<engine::SpriteRenderer>();
    sr->sprite = "Ball";
    sr->size = {1, 1};
    return o;
  };
  sprite("still", {0, 0, 0});
  engine::GameObject* coming = sprite("coming", {2, 3, 0});
  engine::GameObject* going = sprite("going", {-2, -3, 0});
  coming->SetActive(false);
  engine::GameObject* lineObj = scene.CreateObject("line");
  auto* line = lineObj->AddComponent<engine::LineRenderer>();
  line->SetPosition(0, {-2, 1, 0});
  line->SetPosition(1, {-2, 2, 0});
  auto* effect = scene.CreateObject("effect")->AddComponent<engine::ParticleSystem>();
  scene.Begin();
  engine::FrameSignature signature;
  auto frame = [&] {
    scene.Frame(1.0f / 60);
    return signature.Take(scene);
  };
  frame();
  ASSERT_FALSE(frame());

  struct Case {
    const char* what;
    std::function<void()> make;
    engine::Vector3 changed;  // within the damage
  } cases[] = {
      {"a sprite comes", [&] { coming->SetActive(true); }, {2, 3, 0}},
      {"a sprite goes", [&] { going->SetActive(false); }, {-2, -3, 0}},
      {"a sprite comes back", [&] { going->SetActive(true); }, {-2, -3, 0}},
      {"made anew",
       [&] {
         sprite("new", {-1, 3, 0});
       },
       {-1, 3, 0}},
      {"a line goes", [&] { lineObj->SetActive(false); }, {-2, 1.5f, 0}},
      {"a line comes", [&] { lineObj->SetActive(true); }, {-2, 1.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    ASSERT_TRUE(frame());
    const Damage d = signature.damage();
    EXPECT_FALSE(d.whole);
    EXPECT_TRUE(Holds(d, c.changed));
    // The sprite that stayed is not drawn again.
    EXPECT_FALSE(Holds(d, {0, 0, 0}));
    // Every line is, whenever anything changed.
    if (lineObj->activeSelf()) {
      EXPECT_TRUE(Holds(d, {-2, 1.5f, 0}));
    }
    EXPECT_FALSE(frame());
  }
  // An effect that starts or ends may draw anywhere.
  effect->Play();
  ASSERT_TRUE(frame());
  EXPECT_TRUE(signature.damage().whole);
  effect->Stop();
  ASSERT_TRUE(frame());
  EXPECT_TRUE(signature.damage().whole);
}

}  // namespace

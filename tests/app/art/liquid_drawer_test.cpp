// The liquid drawer keeps the shapes it worked out: whatever it drew before, a liquid is drawn
// exactly as a drawer that never saw another one draws it; and working out new shapes (a
// bottle turning and pouring) and catching a stream allocate nothing.
#include "app/art/liquid_drawer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/desktop/portable/draw_surface.h"
#include "platform/scene/line_renderer.h"
#include "platform/scene/sprite_renderer.h"
#include "tests/support/allocation_counter.h"

using engine::Color;
using engine::Vector2;

namespace {

// Records what is drawn, with a fixed camera: 100 pixels a unit, the origin at (500, 500).
class RecordingSurface : public engine::DrawSurface {
 public:
  struct Fill {
    std::vector<Vector2> points;
    Color color;
  };
  std::vector<Fill> fills;

  // Screen y grows downward, so the world's y is subtracted: the world point (1, 2) lands at (600,
  // 300).
  Vector2 ToScreen(float x, float y) const override { return {500 + x * 100, 500 - y * 100}; }
  float pixelsPerUnit() const override { return 100; }
  void FillPolygon(const std::vector<Vector2>& points, Color color) override {
    fills.push_back({points, color});
  }
  // A mesh is recorded by its vertex positions and its first vertex's colour; the index list takes
  // no part in the comparison. An empty mesh has no vertex to read, so it gets the default colour.
  void FillTriangles(const std::vector<engine::SurfaceVertex>& vertices,
                     const std::vector<int>&) override {
    Fill f;
    for (const auto& v : vertices) f.points.push_back(v.position);
    f.color = vertices.empty() ? Color{} : vertices[0].color;
    fills.push_back(f);
  }
};

// Compares with no tolerance: a kept shape has to give the very numbers a fresh one gives, in the
// same order of fills and points.
bool Same(const std::vector<RecordingSurface::Fill>& a,
          const std::vector<RecordingSurface::Fill>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].points.size() != b[i].points.size()) return false;
    for (size_t k = 0; k < a[i].points.size(); ++k) {
      if (a[i].points[k].x != b[i].points[k].x || a[i].points[k].y != b[i].points[k].y)
        return false;
    }
    const Color &x = a[i].color, &y = b[i].color;
    if (x.r != y.r || x.g != y.g || x.b != y.b || x.a != y.a) return false;
  }
  return true;
}

struct Liquid {
  float fill;
  float degrees;
  float sarm;
};

// A bottle's liquid sprite, as the game makes it.
engine::SpriteRenderer* AddLiquid(engine::Scene& scene) {
  auto* sr = scene.CreateObject("liquid")->AddComponent<engine::SpriteRenderer>();
  sr->sprite = "Bottle0_Mask";
  sr->material = "Liquid";
  sr->size = {0.84f, 2.9f};
  return sr;
}

TEST(LiquidDrawerTest, KeptShapesDrawAsFreshOnesWhateverCameBefore) {
  engine::Scene scene;
  engine::SpriteRenderer* sr = AddLiquid(scene);
  engine::GameObject* go = sr->gameObject();
  sr->SetColor("_C1", {0.9f, 0.2f, 0.2f, 1});
  sr->SetColor("_C2", {0.2f, 0.4f, 0.9f, 1});
  sr->SetColor("_C3", {0.3f, 0.8f, 0.3f, 1});
  sr->SetColor("_C4", {0.9f, 0.9f, 0.2f, 1});
  auto show = [&](const Liquid& l) {
    sr->SetFloat("_FillAmount", l.fill);
    sr->SetFloat("_SARM", l.sarm);
    go->transform()->SetLocalEulerAngles({0, 0, l.degrees});
  };
  auto drawn = [&](const LiquidDrawer& drawer) {
    RecordingSurface s;
    drawer.Draw(*sr, s);
    return s.fills;
  };
  // Still, tilted, levelled differently, and more shapes than the drawer keeps.
  std::vector<Liquid> liquids = {
      {0.6f, 0, 1}, {0.4f, 0, 1}, {0.6f, 30, 1}, {0.6f, 30, 0.5f}, {0.8f, -70, 1}};
  for (int i = 0; i < 80; ++i) liquids.push_back({0.1f + 0.01f * i, static_cast<float>(i), 1});
  liquids.push_back({0.6f, 0, 1});
  liquids.push_back({0.4f, 0, 1});

  for (bool cover : {false, true}) {
    SCOPED_TRACE(cover ? "cover" : "liquid");
    LiquidDrawer kept(cover);
    for (size_t i = 0; i < liquids.size(); ++i) {
      SCOPED_TRACE(i);
      show(liquids[i]);
      const auto once = drawn(kept);
      EXPECT_TRUE(Same(once, drawn(LiquidDrawer(cover))));
      EXPECT_TRUE(Same(once, drawn(kept))) << "drawn again from the kept shape";
      EXPECT_FALSE(once.empty());
    }
  }
}

// Adds up what is drawn without keeping it, so that it allocates nothing itself.
class SummingSurface : public engine::DrawSurface {
 public:
  double sum = 0;
  Vector2 ToScreen(float x, float y) const override { return {500 + x * 100, 500 - y * 100}; }
  float pixelsPerUnit() const override { return 100; }
  void FillPolygon(const std::vector<Vector2>& points, Color color) override {
    for (const Vector2& p : points) sum += p.x + p.y + color.a;
  }
  void FillTriangles(const std::vector<engine::SurfaceVertex>& vertices,
                     const std::vector<int>& indices) override {
    for (int i : indices) sum += vertices[static_cast<size_t>(i)].position.x;
  }
};

TEST(LiquidDrawerTest, NewShapesAndCaughtStreamsAllocateNothing) {
  engine::Scene scene;
  engine::SpriteRenderer* sr = AddLiquid(scene);
  engine::GameObject* go = sr->gameObject();
  for (const char* name : {"_C1", "_C2", "_C3", "_C4"}) sr->SetColor(name, {0.5f, 0.4f, 0.3f, 1});
  sr->SetFloat("_FillAmount", 0.8f);
  sr->SetFloat("_SARM", 1);
  engine::GameObject* stream = scene.CreateObject("stream");
  auto* line = stream->AddComponent<engine::LineRenderer>();
  line->positions[0] = {0, 3, 0};
  line->positions[1] = {0, -3, 0};
  for (bool cover : {false, true}) {
    SCOPED_TRACE(cover ? "cover" : "liquid");
    LiquidDrawer drawer(cover);
    SummingSurface surface;
    drawer.Draw(*sr, surface);  // its own buffers grow once
    const uint64_t before = AllocationCounter::Total();
    // A pour's worth of shapes, more than the drawer keeps: each one is new.
    for (int i = 0; i < 150; ++i) {
      sr->SetFloat("_FillAmount", 0.8f - 0.005f * i);
      go->transform()->SetLocalEulerAngles({0, 0, 0.6f * i});
      drawer.Draw(*sr, surface);
      EXPECT_EQ(drawer.CatchLine(*line, *sr).has_value(), !cover);
    }
    EXPECT_EQ(AllocationCounter::Total() - before, 0u);
    EXPECT_NE(surface.sum, 0);
  }
}

}  // namespace

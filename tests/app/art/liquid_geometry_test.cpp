// The liquid's shapes: each layer keeps its share of the cavity whatever the tilt, the surface
// stays level in the world, and a tilted bottle's liquid reaches the lip exactly at the angle the
// bottle template pours at.
#include "app/art/liquid_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

constexpr float kW = 0.84f, kH = 2.9f;  // the template's cavity
constexpr float kPi = 3.14159265358979f;

float Dot(Point2 a, Point2 b) { return a.x * b.x + a.y * b.y; }

TEST(LiquidGeometryTest, EachBandKeepsItsAreaAtAnyTilt) {
  const float angles[] = {0, 12, -30, 45, -70.096f, 83.391f, -89.5f};
  const struct {
    float lo, hi;
  } bands[] = {{0, 0.2f}, {0.2f, 0.4f}, {0.6f, 0.8f}, {0.05f, 0.95f}, {0, 1}};
  for (float a : angles) {
    Point2 up = LiquidGeometry::SurfaceUp(a, 1);
    for (auto b : bands) {
      SCOPED_TRACE("angle " + std::to_string(a) + " band " + std::to_string(b.lo) + ".." +
                   std::to_string(b.hi));
      Polygon2 p = LiquidGeometry::Band(kW, kH, up, b.lo, b.hi);
      EXPECT_NEAR(LiquidGeometry::Area(p), (b.hi - b.lo) * kW * kH, 1e-3f * kW * kH);
    }
  }
}

TEST(LiquidGeometryTest, TheSurfaceIsLevelInTheWorld) {
  for (float a : {0.0f, 25.0f, -60.0f}) {
    SCOPED_TRACE(a);
    Point2 up = LiquidGeometry::SurfaceUp(a, 1);
    // The frame of a bottle turned by a: world up seen from it is (sin a, cos a).
    EXPECT_NEAR(up.x, std::sin(a * kPi / 180), 1e-6f);
    EXPECT_NEAR(up.y, std::cos(a * kPi / 180), 1e-6f);
    Polygon2 p = LiquidGeometry::Band(kW, kH, up, 0, 0.5f);
    const float level = LiquidGeometry::LevelFor(kW, kH, up, 0.5f);
    // Turned into the world, every point of the liquid lies at or below one height, and two
    // corners (the surface's ends) lie on it.
    int onSurface = 0;
    for (Point2 q : p) {
      EXPECT_LE(Dot(up, q), level + 1e-4f);
      if (std::fabs(Dot(up, q) - level) < 1e-4f) ++onSurface;
    }
    EXPECT_GE(onSurface, 2);
  }
}

TEST(LiquidGeometryTest, LevellingFactorTurnsTheSurfaceWithTheBottle) {
  // "_SARM" 1 keeps the surface level, 0 leaves it square to the bottle, 0.5 halfway.
  const struct { float sarm, expectedLocalDegrees; } cases[] = {{1, 40}, {0, 0}, {0.5f, 20}};
  for (auto c : cases) {
    Point2 up = LiquidGeometry::SurfaceUp(40, c.sarm);
    EXPECT_NEAR(std::atan2(up.x, up.y) * 180 / kPi, c.expectedLocalDegrees, 1e-3f)
        << "sarm " << c.sarm;
  }
}

TEST(LiquidGeometryTest, TheTemplatesPourAnglesBringTheLiquidToTheLowerLip) {
  std::ifstream in(BOTTLES_ASSET_DIR "/config/bottle.json");
  nlohmann::json cfg = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(cfg.is_object());
  const float w = cfg["liquid"]["size"][0].get<float>(), h = cfg["liquid"]["size"][1].get<float>();
  const auto& angles = cfg["rotatationValues"];
  const auto& fills = cfg["fillAmounts"];
  // rotatationValues[i] is where a pour that leaves 3 - i layers starts: the liquid of 3 - i
  // layers then just reaches the lower lip, to either side.
  for (int i = 0; i < 3; ++i) {
    for (float side : {1.0f, -1.0f}) {
      const float a = side * angles[static_cast<size_t>(i)].get<float>();
      const float fill = fills[static_cast<size_t>(3 - i)].get<float>();
      Point2 up = LiquidGeometry::SurfaceUp(a, 1);
      const float lowerLip = std::min(Dot(up, {-w / 2, h / 2}), Dot(up, {w / 2, h / 2}));
      EXPECT_NEAR(LiquidGeometry::LevelFor(w, h, up, fill), lowerLip, 2e-3f * h) << "angle " << a;
    }
  }
}

TEST(LiquidGeometryTest, LayersStackUpToTheFillInsideTheRoundedCavity) {
  const float unit = 0.2f, r = kW / 2;
  // 0.3 of the cavity: one whole layer, half of the next, nothing above.
  std::vector<Polygon2> layers = LiquidGeometry::Layers(kW, kH, {0, 1}, 0.3f, unit, 4, r);
  ASSERT_EQ(layers.size(), 4u);
  EXPECT_TRUE(layers[2].empty());
  EXPECT_TRUE(layers[3].empty());
  // The bottom layer loses the two rounded corners; the one above keeps its whole share.
  const float corners = 2 * r * r * (1 - kPi / 4);
  EXPECT_NEAR(LiquidGeometry::Area(layers[0]), unit * kW * kH - corners, 0.03f * corners);
  EXPECT_NEAR(LiquidGeometry::Area(layers[1]), 0.1f * kW * kH, 1e-3f * kW * kH);
  for (Point2 q : layers[0]) {
    // Inside the cavity: below the corner centres, within the radius of them.
    if (q.y < -kH / 2 + r) {
      EXPECT_LE(std::hypot(std::fabs(q.x) - (kW / 2 - r), q.y - (-kH / 2 + r)), r + 1e-4f);
    }
  }
  EXPECT_TRUE(LiquidGeometry::Layers(kW, kH, {0, 1}, 0, unit, 4, r)[0].empty());
}

TEST(LiquidGeometryTest, AFallingLineStopsWhereItMeetsTheLiquidOrTheCavityBottom) {
  const float r = kW / 2, top = kH / 2, bottom = -kH / 2;
  const Point2 level{0, 1};
  // The point a hit stops at, on the line from a to b.
  auto at = [](Point2 a, Point2 b, float t) {
    return Point2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  };
  const struct {
    const char* what;
    Point2 a, b, up;
    float fill;
    bool hit;
    float enterY, stopY;
  } cases[] = {
      {"half full: the surface halfway up", {0, 3}, {0, -3}, level, 0.5f, true, top, 0},
      {"empty: the bottom of the cavity", {0, 3}, {0, -3}, level, 0, true, top, bottom},
      {"full: the lip", {0, 3}, {0, -3}, level, 1, true, top, top},
      {"near the wall: the rounded bottom",
       {0.3f, 3},
       {0.3f, -3},
       level,
       0,
       true,
       top,
       bottom + r - std::sqrt(r * r - (0.3f - (kW / 2 - r)) * (0.3f - (kW / 2 - r)))},
      {"too short to reach the liquid: stops at its own end",
       {0, 3},
       {0, 0.5f},
       level,
       0.2f,
       true,
       top,
       0.5f},
      {"beside the cavity", {0.6f, 3}, {0.6f, -3}, level, 0.5f, false, 0, 0},
      {"ends above the cavity", {0, 3}, {0, 2}, level, 0.5f, false, 0, 0},
      {"starts on the lip (the pouring bottle's own)",
       {kW / 2, top},
       {kW / 2 + 0.5f, top - 3},
       level,
       0.5f,
       false,
       0,
       0},
      {"starts inside (a lip dipped into the mouth)",
       {0, 1},
       {0, -3},
       level,
       0.2f,
       true,
       1,
       -kH / 2 + 0.2f * kH},
      {"starts under the surface", {0, -1}, {0, -3}, level, 0.5f, true, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LineHit hit = LiquidGeometry::HitLine(c.a, c.b, kW, kH, c.up, c.fill, r);
    ASSERT_EQ(hit.hit, c.hit);
    if (!c.hit) continue;
    EXPECT_NEAR(at(c.a, c.b, hit.enter).y, c.enterY, 1e-3f);
    // The rounded corner is drawn with straight segments: allow the chord's sag.
    EXPECT_NEAR(at(c.a, c.b, hit.stop).y, c.stopY, 5e-3f);
    EXPECT_LE(hit.enter, hit.stop);
  }
}

TEST(LiquidGeometryTest, AFallingLineMeetsATiltedBottlesSurfaceAtTheDrawnLevel) {
  // A bottle turned by 30 degrees: in its frame world down is (-sin, -cos) of the turn, and the
  // line stops on the level the liquid's bands are cut at.
  const float a = 30 * kPi / 180;
  const Point2 up = LiquidGeometry::SurfaceUp(30, 1);
  const Point2 down{-std::sin(a), -std::cos(a)};
  // Through the top edge near its right end, reaching the surface before the left wall.
  const Point2 from{0.3f - 3 * down.x, kH / 2 - 3 * down.y},
      to{from.x + 6 * down.x, from.y + 6 * down.y};
  for (float fill : {0.6f, 0.8f}) {
    SCOPED_TRACE(fill);
    LineHit hit = LiquidGeometry::HitLine(from, to, kW, kH, up, fill, kW / 2);
    ASSERT_TRUE(hit.hit);
    Point2 p{from.x + (to.x - from.x) * hit.stop, from.y + (to.y - from.y) * hit.stop};
    EXPECT_NEAR(Dot(up, p), LiquidGeometry::LevelFor(kW, kH, up, fill), 1e-3f);
    EXPECT_GT(hit.stop, hit.enter);
  }
}

}  // namespace

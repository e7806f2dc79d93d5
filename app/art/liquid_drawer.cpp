#include "app/art/liquid_drawer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "app/art/liquid_geometry.h"
#include "app/art/sprite_art.h"
#include "platform/core/transform.h"
#include "platform/desktop/portable/draw_surface.h"
#include "platform/scene/line_renderer.h"
#include "platform/scene/sprite_renderer.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Lighter(Color c, float t) {
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// The liquid sprite's turn in the world, in degrees counter-clockwise.
float Degrees(const engine::Transform& t) {
  // Transforming two points takes in the turns of all parents, and subtracting the origin removes
  // the position. A local x axis that points straight up in the world gives 90.
  Vector3 o = t.TransformPoint({0, 0, 0}), ex = t.TransformPoint({1, 0, 0});
  return std::atan2(ex.y - o.y, ex.x - o.x) * 180.0f / kPi;
}

float Sarm(const engine::SpriteRenderer& sr) {
  return sr.HasFloat("_SARM") ? sr.GetFloat("_SARM") : 1.0f;
}

}  // namespace

std::optional<engine::LineStop> LiquidDrawer::CatchLine(
    const engine::LineRenderer& line, const engine::SpriteRenderer& liquid) const {
  if (cover_) return std::nullopt;
  const float fill = liquid.GetFloat("_FillAmount");
  const float w = liquid.size.x, h = liquid.size.y;
  const engine::Transform* t = liquid.transform();
  const float degrees = Degrees(*t);
  const float sarm = Sarm(liquid);
  // In the liquid's own space the cavity is an upright w by h shape, and the tilt enters only
  // through the surface direction.
  Vector3 a = t->InverseTransformPoint(line.positions[0]);
  Vector3 b = t->InverseTransformPoint(line.positions[1]);
  // A NaN or an infinity in any of the nine values makes the sum non-finite, so one test covers
  // them all.
  if (!std::isfinite(fill + degrees + sarm + w + h + a.x + a.y + b.x + b.y)) return std::nullopt;
  // The same cavity and level as Draw draws.
  LineHit hit = LiquidGeometry::HitLine({a.x, a.y}, {b.x, b.y}, w, h,
                                        LiquidGeometry::SurfaceUp(degrees, sarm), fill,
                                        SpriteArt::MaskBottomRadius(liquid.sprite) * w);
  if (!hit.hit) return std::nullopt;
  return engine::LineStop{hit.enter, hit.stop};
}

namespace {
// How many liquids' shapes are kept: every bottle of a level, its cover, and some to spare.
constexpr size_t kKeptShapes = 64;
// The most corners of a shape's polygon: a band (at most six) clipped by the rounded cavity
// (twenty edges), each cut adding at most one.
constexpr size_t kShapeCorners = 32;

uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }
}  // namespace

LiquidDrawer::LiquidDrawer(bool cover) : cover_(cover), shapes_(kKeptShapes) {
  // Every polygon has room for the most corners a shape can have from the start, so that
  // working out a new shape allocates nothing.
  for (Shape& s : shapes_) {
    for (Polygon2& layer : s.layers) layer.reserve(kShapeCorners);
    s.rim.reserve(kShapeCorners);
  }
  for (Polygon2* p : {&cavity_, &band_, &scratch_, &surfaceBand_}) p->reserve(kShapeCorners);
  points_.reserve(kShapeCorners);
}

const LiquidDrawer::Shape& LiquidDrawer::ShapeFor(float w, float h, Point2 up, float fill,
                                                  float unit, float radius) const {
  const ShapeKey key{
      {Bits(w), Bits(h), Bits(up.x), Bits(up.y), Bits(fill), Bits(unit), Bits(radius)}};
  ++uses_;
  for (size_t i = 0; i < used_; ++i) {
    Shape& s = shapes_[i];
    if (s.key == key) {
      s.lastUsed = uses_;
      return s;
    }
  }
  Shape* shape;
  if (used_ < shapes_.size()) {
    shape = &shapes_[used_++];
  } else {
    shape = &*std::min_element(shapes_.begin(), shapes_.end(), [](const Shape& a, const Shape& b) {
      return a.lastUsed < b.lastUsed;
    });
  }
  Shape& s = *shape;
  s.key = key;
  s.lastUsed = uses_;
  s.layerCount = 0;
  LiquidGeometry::RoundedCavityInto(w, h, radius, cavity_);
  if (cover_) {
    // One layer from the bottom to the fill, as LiquidGeometry::Layers gives it.
    s.layers[0].clear();
    const float hi = std::min(fill, std::clamp(fill, 0.0f, 1.0f));
    if (w > 0 && h > 0 && fill > 0 && hi > 0) {
      LiquidGeometry::BandInto(w, h, up, 0, hi, band_, scratch_);
      LiquidGeometry::ClipConvexInto(band_, cavity_, s.layers[0], scratch_);
    }
    s.layerCount = 1;
  } else {
    for (int k = 0; k < 4; ++k) {
      float lo = k * unit, hi = std::min((k + 1) * unit, fill);
      if (hi <= lo) break;
      // Each layer reaches a little under the next one, so no seam shows between them.
      float drawnHi = hi < fill ? std::min(fill, hi + 0.006f) : hi;
      LiquidGeometry::BandInto(w, h, up, lo, drawnHi, band_, scratch_);
      LiquidGeometry::ClipConvexInto(band_, cavity_, s.layers[static_cast<size_t>(k)], scratch_);
      s.layerCount = k + 1;
    }
  }
  // A lighter rim on the surface.
  const float rim = std::min(fill, 0.012f);
  s.rim.clear();
  if (rim > 0.002f) {
    LiquidGeometry::BandInto(w, h, up, fill - rim, fill, band_, scratch_);
    LiquidGeometry::ClipConvexInto(band_, cavity_, s.rim, scratch_);
  }
  // The surface's ends: the corners of the filled part that lie on the level.
  const float level = LiquidGeometry::LevelFor(w, h, up, fill);
  LiquidGeometry::BandInto(w, h, up, 0, fill, band_, scratch_);
  LiquidGeometry::ClipConvexInto(band_, cavity_, surfaceBand_, scratch_);
  Point2 a{}, b{};
  float lo = 1e30f, hi = -1e30f;
  for (const Point2& p : surfaceBand_) {
    if (std::fabs(p.x * up.x + p.y * up.y - level) > 1e-4f * h) continue;
    float along = p.x * up.y - p.y * up.x;
    if (along < lo) lo = along, a = p;
    if (along > hi) hi = along, b = p;
  }
  s.hasSurface = hi > lo;
  s.surfaceA = a;
  s.surfaceB = b;
  return s;
}

void LiquidDrawer::Draw(const engine::SpriteRenderer& sr, engine::DrawSurface& surface) const {
  const float fill = sr.GetFloat("_FillAmount");
  if (fill <= 0 || sr.color.a <= 0) return;
  const float w = sr.size.x, h = sr.size.y;
  const engine::Transform* t = sr.transform();
  const float degrees = Degrees(*t);
  const float sarm = Sarm(sr);
  if (!std::isfinite(fill + degrees + sarm + w + h)) return;
  const Point2 up = LiquidGeometry::SurfaceUp(degrees, sarm);
  const float radius = SpriteArt::MaskBottomRadius(sr.sprite) * w;
  float unit = sr.HasFloat("_LayerUnit") ? sr.GetFloat("_LayerUnit") : 0.2f;
  // A unit of zero would make the first layer empty and end the layer loop at once, leaving only
  // rim and fade.
  if (unit <= 0) unit = 0.2f;
  const Shape& shape = ShapeFor(w, h, up, fill, unit, radius);

  auto at = [&](Point2 p) {
    Vector3 wp = t->TransformPoint({p.x, p.y, 0});
    return surface.ToScreen(wp.x, wp.y);
  };
  auto draw = [&](const Polygon2& poly, Color color) {
    // Clipping can leave a polygon with no area, which has fewer than three corners.
    if (poly.size() < 3 || color.a <= 0) return;
    std::vector<Vector2>& pts = points_;
    pts.clear();
    for (const Point2& p : poly) pts.push_back(at(p));
    surface.FillPolygon(pts, color);
  };
  Color top;
  if (cover_) {
    Color c = sr.GetColor("_C1");
    // A fully transparent _C1 counts as unset, and the cover then takes the renderer's own colour.
    top = Times(c.a > 0 ? c : Color::White(), sr.color);
    draw(shape.layers[0], top);
  } else {
    static const char* const kNames[4] = {"_C1", "_C2", "_C3", "_C4"};
    for (int k = 0; k < shape.layerCount; ++k) {
      // After the loop, top holds the colour of the highest layer, which the rim and the fade
      // build on.
      top = Times(sr.GetColor(kNames[k]), sr.color);
      draw(shape.layers[static_cast<size_t>(k)], top);
    }
  }
  // Must stay the same condition as in ShapeFor, which builds a rim only then. The lightened
  // colour carries on into the fade, so the two join without a step.
  if (std::min(fill, 0.012f) > 0.002f) {
    top = Lighter(top, 0.35f);
    draw(shape.rim, top);
  }
  // The surface is the one edge the glass does not cover: a one-pixel fade above it smooths
  // its steps when the bottle tilts.
  const Point2 a = shape.surfaceA, b = shape.surfaceB;
  const Vector3 scale = t->lossyScale();
  // One screen pixel in local units: at 100 pixels per unit and a scale of 0.5 it is 0.02. The
  // lower bound avoids a division by zero for a flattened sprite.
  const float px = 1.0f / (surface.pixelsPerUnit() * std::max(1e-6f, std::fabs(scale.y)));
  if (shape.hasSurface && top.a > 0) {
    const Color clear{top.r, top.g, top.b, 0};
    // The corners go round the strip from a to b and back above them, so the two triangles share
    // the diagonal from a to the raised b.
    fade_.assign({{at(a), top},
                  {at(b), top},
                  {at({b.x + up.x * px, b.y + up.y * px}), clear},
                  {at({a.x + up.x * px, a.y + up.y * px}), clear}});
    static const std::vector<int> kQuad{0, 1, 2, 0, 2, 3};
    surface.FillTriangles(fade_, kQuad);
  }
}

#include "app/art/liquid_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

float Dot(Point2 a, Point2 b) { return a.x * b.x + a.y * b.y; }

// Keeps the part of p where dot(n, q) <= c, in out (which must not be p).
void ClipHalfInto(const Polygon2& p, Point2 n, float c, Polygon2& out) {
  out.clear();
  if (p.empty()) return;
  for (size_t i = 0; i < p.size(); ++i) {
    Point2 a = p[i], b = p[(i + 1) % p.size()];
    float da = Dot(n, a) - c, db = Dot(n, b) - c;
    if (da <= 0) out.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      float t = da / (da - db);
      out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    }
  }
  if (out.size() < 3) out.clear();
}

void RectInto(float w, float h, Polygon2& out) {
  out.clear();
  out.push_back({-w / 2, -h / 2});
  out.push_back({w / 2, -h / 2});
  out.push_back({w / 2, h / 2});
  out.push_back({-w / 2, h / 2});
}

// The corners of the rounded cavity in order, each given to emit.
template <class Emit>
void CavityCorners(float w, float h, float bottomRadius, int cornerSegments, Emit emit) {
  float r = std::clamp(bottomRadius, 0.0f, std::min(w / 2, h / 2));
  if (r <= 0 || cornerSegments < 1) {
    for (Point2 p : {Point2{-w / 2, -h / 2}, Point2{w / 2, -h / 2}, Point2{w / 2, h / 2},
                     Point2{-w / 2, h / 2}})
      emit(p);
    return;
  }
  // Bottom left corner, from the left side round to the bottom edge.
  for (int i = 0; i <= cornerSegments; ++i) {
    float t = kPi + (kPi / 2) * i / cornerSegments;
    emit(Point2{-w / 2 + r + r * std::cos(t), -h / 2 + r + r * std::sin(t)});
  }
  for (int i = 0; i <= cornerSegments; ++i) {
    float t = 1.5f * kPi + (kPi / 2) * i / cornerSegments;
    emit(Point2{w / 2 - r + r * std::cos(t), -h / 2 + r + r * std::sin(t)});
  }
  emit(Point2{w / 2, h / 2});
  emit(Point2{-w / 2, h / 2});
}

// The corners of the cavity HitLine works with (the default eight segments a corner).
constexpr int kHitSegments = 8;
constexpr size_t kHitCorners = 2 * (kHitSegments + 1) + 2;

// A convex polygon of a few corners kept on the stack: the cavity's rectangle cut by one line
// has at most five.
struct SmallPolygon {
  std::array<Point2, 8> p;
  size_t n = 0;
};

// ClipHalf for a small polygon, with the same arithmetic.
SmallPolygon ClipHalfSmall(const SmallPolygon& p, Point2 n, float c) {
  SmallPolygon out;
  for (size_t i = 0; i < p.n; ++i) {
    Point2 a = p.p[i], b = p.p[(i + 1) % p.n];
    float da = Dot(n, a) - c, db = Dot(n, b) - c;
    if (da <= 0) out.p[out.n++] = a;
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
      float t = da / (da - db);
      out.p[out.n++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
  }
  if (out.n < 3) out.n = 0;
  return out;
}

// LiquidGeometry::Area for a small polygon, with the same arithmetic.
float AreaSmall(const SmallPolygon& p) {
  float s = 0;
  for (size_t i = 0; i < p.n; ++i) {
    const Point2& a = p.p[i];
    const Point2& b = p.p[(i + 1) % p.n];
    s += a.x * b.y - b.x * a.y;
  }
  return std::fabs(s) * 0.5f;
}

}  // namespace

float LiquidGeometry::Area(const Polygon2& p) {
  float s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Point2& a = p[i];
    const Point2& b = p[(i + 1) % p.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return std::fabs(s) * 0.5f;
}

Point2 LiquidGeometry::SurfaceUp(float bottleDegrees, float sarm) {
  float a = bottleDegrees * sarm * kPi / 180.0f;
  return {std::sin(a), std::cos(a)};
}

float LiquidGeometry::LevelFor(float w, float h, Point2 up, float fraction) {
  SmallPolygon rect;
  rect.p = {Point2{-w / 2, -h / 2}, Point2{w / 2, -h / 2}, Point2{w / 2, h / 2},
            Point2{-w / 2, h / 2}};
  rect.n = 4;
  float lo = 1e30f, hi = -1e30f;
  for (size_t i = 0; i < rect.n; ++i) {
    lo = std::min(lo, Dot(up, rect.p[i]));
    hi = std::max(hi, Dot(up, rect.p[i]));
  }
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (fraction <= 0) return lo;
  if (fraction >= 1) return hi;
  const float target = fraction * w * h;
  // The area below the line grows monotonically with c: bisect (40 steps is far below a
  // pixel for any cavity on screen). The cut rectangle stays on the stack.
  float a = lo, b = hi;
  for (int i = 0; i < 40; ++i) {
    float m = (a + b) * 0.5f;
    if (AreaSmall(ClipHalfSmall(rect, up, m)) < target)
      a = m;
    else
      b = m;
  }
  return (a + b) * 0.5f;
}

Polygon2 LiquidGeometry::Band(float w, float h, Point2 up, float lo, float hi) {
  Polygon2 out, scratch;
  BandInto(w, h, up, lo, hi, out, scratch);
  return out;
}

void LiquidGeometry::BandInto(float w, float h, Point2 up, float lo, float hi, Polygon2& out,
                              Polygon2& scratch) {
  out.clear();
  if (hi <= lo) return;
  float cHi = LevelFor(w, h, up, hi);
  RectInto(w, h, scratch);
  ClipHalfInto(scratch, up, cHi, out);
  if (lo > 0) {
    ClipHalfInto(out, {-up.x, -up.y}, -LevelFor(w, h, up, lo), scratch);
    out.swap(scratch);
  }
}

Polygon2 LiquidGeometry::ClipConvex(const Polygon2& subject, const Polygon2& clip) {
  Polygon2 out, scratch;
  ClipConvexInto(subject, clip, out, scratch);
  return out;
}

void LiquidGeometry::ClipConvexInto(const Polygon2& subject, const Polygon2& clip, Polygon2& out,
                                    Polygon2& scratch) {
  out = subject;
  for (size_t i = 0; i < clip.size() && !out.empty(); ++i) {
    Point2 a = clip[i], b = clip[(i + 1) % clip.size()];
    // Outward normal of a counter-clockwise edge.
    Point2 n{b.y - a.y, a.x - b.x};
    ClipHalfInto(out, n, Dot(n, a), scratch);
    out.swap(scratch);
  }
}

Polygon2 LiquidGeometry::RoundedCavity(float w, float h, float bottomRadius, int cornerSegments) {
  Polygon2 p;
  RoundedCavityInto(w, h, bottomRadius, p, cornerSegments);
  return p;
}

void LiquidGeometry::RoundedCavityInto(float w, float h, float bottomRadius, Polygon2& out,
                                       int cornerSegments) {
  out.clear();
  CavityCorners(w, h, bottomRadius, cornerSegments, [&](Point2 p) { out.push_back(p); });
}

LineHit LiquidGeometry::HitLine(Point2 a, Point2 b, float w, float h, Point2 up, float fill,
                                float bottomRadius) {
  LineHit out;
  if (!(w > 0 && h > 0)) return out;
  const Point2 d{b.x - a.x, b.y - a.y};
  if (Dot(d, d) <= 0) return out;
  // The part of the line inside the convex cavity: for each edge, the fraction where the line
  // crosses it inwards raises the entry, outwards lowers the exit.
  // (Kept on the stack: a line is tried against every liquid in every frame.)
  std::array<Point2, kHitCorners> cavity;
  size_t corners = 0;
  CavityCorners(w, h, bottomRadius, kHitSegments, [&](Point2 p) { cavity[corners++] = p; });
  float t0 = 0, t1 = 1;
  for (size_t i = 0; i < corners; ++i) {
    const Point2 p = cavity[i], q = cavity[(i + 1) % corners];
    const Point2 n{q.y - p.y, p.x - q.x};               // outward
    const float dist = Dot(n, {a.x - p.x, a.y - p.y});  // > 0: the start is outside this edge
    const float rate = Dot(n, d);
    if (std::fabs(rate) < 1e-12f) {
      if (dist > 0) return out;  // parallel to the edge, outside it
      continue;
    }
    const float t = -dist / rate;
    if (rate < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return out;
  }
  // A line that only touches the cavity (one leaving a bottle's own lip outwards) does not land
  // in it; one starting inside (a lip dipped into the target's mouth) lands from its start.
  if (t1 - t0 <= 1e-4f) return out;
  out.hit = true;
  out.enter = t0;
  out.stop = t1;
  if (fill <= 0) return out;
  const float level = LevelFor(w, h, up, fill);
  const float f0 = Dot(up, a), df = Dot(up, d);
  const float fEnter = f0 + df * t0;
  if (fEnter <= level) {
    out.stop = t0;  // comes in under the surface (through a side wall)
  } else if (df < 0) {
    out.stop = std::min(t1, (level - f0) / df);
  }
  return out;
}

std::vector<Polygon2> LiquidGeometry::Layers(float w, float h, Point2 up, float fill, float unit,
                                             int count, float bottomRadius) {
  std::vector<Polygon2> out(static_cast<size_t>(std::max(count, 0)));
  if (w <= 0 || h <= 0 || unit <= 0) return out;
  fill = std::clamp(fill, 0.0f, 1.0f);
  Polygon2 cavity = RoundedCavity(w, h, bottomRadius);
  for (int k = 0; k < count; ++k) {
    float lo = k * unit, hi = std::min((k + 1) * unit, fill);
    if (hi <= lo) continue;
    out[static_cast<size_t>(k)] = ClipConvex(Band(w, h, up, lo, hi), cavity);
  }
  return out;
}

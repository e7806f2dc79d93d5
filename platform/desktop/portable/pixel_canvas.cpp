#include "platform/desktop/portable/pixel_canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint32_t Pack(float r, float g, float b, float a) {
  auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return (q(a) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
}
}  // namespace

PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, 0) {}

void PixelCanvas::Clear(Paint p) {
  std::fill(pixels_.begin(), pixels_.end(), Pack(p.r, p.g, p.b, p.a));
}

void PixelCanvas::Blend(int x, int y, Paint p, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float sa = std::clamp(p.a * coverage, 0.0f, 1.0f);
  if (sa <= 0) return;
  uint32_t& d = pixels_[static_cast<size_t>(y) * width_ + x];
  float da = (d >> 24) / 255.0f;
  float dr = ((d >> 16) & 255) / 255.0f, dg = ((d >> 8) & 255) / 255.0f, db = (d & 255) / 255.0f;
  float oa = sa + da * (1 - sa);
  if (oa <= 0) {
    d = 0;
    return;
  }
  float k = da * (1 - sa);
  d = Pack((p.r * sa + dr * k) / oa, (p.g * sa + dg * k) / oa, (p.b * sa + db * k) / oa, oa);
}

void PixelCanvas::Fill(const Distance& shape, const Shader& shader, float x0, float y0, float x1,
                       float y1) {
  int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  int ix1 = std::min(width_, static_cast<int>(std::ceil(x1)) + 1);
  int iy1 = std::min(height_, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y < iy1; ++y) {
    for (int x = ix0; x < ix1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float cov = std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
      if (cov <= 0) continue;
      Blend(x, y, shader(px, py), cov);
    }
  }
}

void PixelCanvas::Fill(const Distance& shape, Paint paint, float x0, float y0, float x1, float y1) {
  Fill(shape, [paint](float, float) { return paint; }, x0, y0, x1, y1);
}

void PixelCanvas::Fill(const Distance& shape, Paint paint) {
  Fill(shape, paint, 0, 0, static_cast<float>(width_), static_cast<float>(height_));
}

PixelCanvas PixelCanvas::Resized(int width, int height) const {
  PixelCanvas out(width, height);
  const float sx = static_cast<float>(width_) / out.width_, sy = static_cast<float>(height_) / out.height_;
  for (int y = 0; y < out.height_; ++y) {
    float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(height_ - 1));
    int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, height_ - 1);
    float ty = fy - y0;
    for (int x = 0; x < out.width_; ++x) {
      float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(width_ - 1));
      int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, width_ - 1);
      float tx = fx - x0;
      uint32_t a = At(x0, y0), b = At(x1, y0), c = At(x0, y1), d = At(x1, y1);
      uint32_t v = 0;
      for (int sh = 0; sh < 32; sh += 8) {
        float top = ((a >> sh) & 255) * (1 - tx) + ((b >> sh) & 255) * tx;
        float bot = ((c >> sh) & 255) * (1 - tx) + ((d >> sh) & 255) * tx;
        v |= static_cast<uint32_t>(top * (1 - ty) + bot * ty + 0.5f) << sh;
      }
      out.pixels_[static_cast<size_t>(y) * out.width_ + x] = v;
    }
  }
  return out;
}

namespace sdf {

float RoundBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
  return RoundBox2(x, y, cx, cy, halfW, halfH, radius, radius);
}

float RoundBox2(float x, float y, float cx, float cy, float halfW, float halfH, float rt, float rb) {
  float r = y > cy ? rb : rt;
  r = std::min(r, std::min(halfW, halfH));
  float qx = std::fabs(x - cx) - halfW + r;
  float qy = std::fabs(y - cy) - halfH + r;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Circle(float x, float y, float cx, float cy, float radius) {
  return std::hypot(x - cx, y - cy) - radius;
}

float Segment(float x, float y, float ax, float ay, float bx, float by, float halfThickness) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - dx * t, py - dy * t) - halfThickness;
}

float Polygon(float x, float y, const std::vector<float>& xy) {
  size_t n = xy.size() / 2;
  if (n < 3) return 1e9f;
  float best = 1e30f;
  bool inside = false;
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
    float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
    float len2 = ex * ex + ey * ey;
    float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
    float dx = wx - ex * t, dy = wy - ey * t;
    best = std::min(best, dx * dx + dy * dy);
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  float d = std::sqrt(best);
  return inside ? -d : d;
}

float Ring(float x, float y, float cx, float cy, float radius, float halfThickness) {
  return std::fabs(std::hypot(x - cx, y - cy) - radius) - halfThickness;
}

}  // namespace sdf
}  // namespace engine

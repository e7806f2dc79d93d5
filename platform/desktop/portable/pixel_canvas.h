#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

// A straight-alpha RGBA colour in 0..1, used while painting.
struct Paint {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Paint() = default;
  constexpr Paint(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  Paint WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Paint Mixed(const Paint& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  Paint Scaled(float k) const { return {r * k, g * k, b * k, a}; }
};

// A small CPU painter for sprites: shapes are given as signed distance functions in
// pixels (negative inside) and painted with an anti-aliased one-pixel edge, composited over
// what is there. Pixels are ARGB8888 with straight alpha, rows top to bottom, which is what
// the renderer's textures take. Shapes and shaders are taken as they are written (a lambda is
// called directly, for every pixel of the box); a std::function works too.
class PixelCanvas {
 public:
  using Distance = std::function<float(float x, float y)>;
  using Shader = std::function<Paint(float x, float y)>;

  PixelCanvas() = default;
  PixelCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  std::vector<uint32_t>& pixels() { return pixels_; }
  uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // Paints the shape within the box [x0, x1) x [y0, y1) (clipped to the canvas).
  template <class Shape, class ShaderFn>
  requires std::is_invocable_r_v<Paint, const ShaderFn&, float, float>
  void Fill(const Shape& shape, const ShaderFn& shader, float x0, float y0, float x1, float y1) {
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
  template <class Shape>
  void Fill(const Shape& shape, Paint paint, float x0, float y0, float x1, float y1) {
    Fill(
        shape, [paint](float, float) { return paint; }, x0, y0, x1, y1);
  }
  template <class Shape>
  void Fill(const Shape& shape, Paint paint) {
    Fill(shape, paint, 0, 0, static_cast<float>(width_), static_cast<float>(height_));
  }
  // Composites one pixel with the given coverage.
  void Blend(int x, int y, Paint p, float coverage);
  void Clear(Paint p);
  // A copy scaled to width x height with bilinear filtering.
  PixelCanvas Resized(int width, int height) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

// Scales an ARGB8888 picture into one of another size with bilinear filtering, as
// PixelCanvas::Resized does (pitches count pixels).
void ScaleBilinear(const uint32_t* src, int srcWidth, int srcHeight, size_t srcPitch, uint32_t* dst,
                   int dstWidth, int dstHeight, size_t dstPitch);
// The destination pixels [x0, x1) x [y0, y1) of a scaled picture.
struct ScaleBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// Writes only the box of that scaled picture (dst is its top left pixel), with the very pixels
// ScaleBilinear writes there; the others are left as they are.
void ScaleBilinearPart(const uint32_t* src, int srcWidth, int srcHeight, size_t srcPitch,
                       uint32_t* dst, int dstWidth, int dstHeight, size_t dstPitch, ScaleBox box);

// The same scaling from one size to another, its weights worked out once: for a picture
// scaled again and again, in parts, with no allocation after the first.
class BilinearScaler {
 public:
  BilinearScaler(int srcWidth, int srcHeight, int dstWidth, int dstHeight);
  // ScaleBilinearPart of a source of the scaler's size into a destination of its size.
  void ScalePart(const uint32_t* src, size_t srcPitch, uint32_t* dst, size_t dstPitch, int x0,
                 int y0, int x1, int y1);

  // Where one output row or column samples the source: the two neighbours and the weight of
  // the second.
  struct Tap {
    int first, second;
    float weight;
  };

 private:
  int srcWidth_, srcHeight_, dstWidth_, dstHeight_;
  std::vector<Tap> xs_, ys_;
  bool quarters_ = false;  // every weight a whole number of quarters (blended in integers)
  std::vector<uint16_t> column_, xWeights_;
  std::vector<char> doubled_;  // per x: the four pixels from it on double two source pixels
};

// Signed distances (pixels; negative inside).
namespace sdf {
float RoundBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius);
// A box whose top corners have radius rt and bottom corners radius rb.
float RoundBox2(float x, float y, float cx, float cy, float halfW, float halfH, float rt, float rb);
float Circle(float x, float y, float cx, float cy, float radius);
// A segment of the given half thickness with round ends.
float Segment(float x, float y, float ax, float ay, float bx, float by, float halfThickness);
// A convex or concave simple polygon.
float Polygon(float x, float y, const std::vector<float>& xy);
// A ring (annulus) of the given radius and half thickness.
float Ring(float x, float y, float cx, float cy, float radius, float halfThickness);
inline float Union(float a, float b) { return a < b ? a : b; }
inline float Subtract(float a, float b) { return a > -b ? a : -b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
}  // namespace sdf

}  // namespace engine

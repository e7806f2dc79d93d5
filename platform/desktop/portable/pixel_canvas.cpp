/*
 * Paints and rescales ARGB8888 pictures on the CPU. Painting goes pixel by pixel through a
 * source-over blend with straight alpha, whose coverage Fill derives from signed distances such as
 * those at the end. Every scaling call ends in ScalePart, which reads tap tables built once for a
 * pair of sizes: two source neighbours and a weight for each output column and row. When all
 * weights are whole quarters it blends in integers, otherwise in float. The SSE2 and plain
 * branches must keep giving the same pixels, so a change to one needs the same change in the
 * other.
 */
#include "platform/desktop/portable/pixel_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
// Clamps each channel to 0..1 and rounds to the nearest byte, so 0.5 becomes 128 (127.5 + 0.5, cut
// off). Alpha goes in the top byte, then red, green and blue.
uint32_t Pack(float r, float g, float b, float a) {
  auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return (q(a) << 24) | (q(r) << 16) | (q(g) << 8) | q(b);
}
}  // namespace

// Sizes below 1 are raised to 1, so this constructor never makes an empty canvas; the pixels start
// fully transparent. The pixel count uses width_ and height_, which therefore must stay declared
// before pixels_.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, 0) {}

// Overwrites every pixel, alpha included, with no blending.
void PixelCanvas::Clear(Paint p) {
  std::fill(pixels_.begin(), pixels_.end(), Pack(p.r, p.g, p.b, p.a));
}

// Pixels off the canvas are ignored, so callers need not clip. Coverage scales the paint's alpha,
// which is how a shape's edge turns soft.
void PixelCanvas::Blend(int x, int y, Paint p, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float sa = std::clamp(p.a * coverage, 0.0f, 1.0f);
  if (sa <= 0) return;
  uint32_t& d = pixels_[static_cast<size_t>(y) * width_ + x];
  // Opaque paint replaces the pixel: the blend below would give exactly its own colour.
  if (sa >= 1) {
    d = Pack(p.r, p.g, p.b, 1);
    return;
  }
  float da = (d >> 24) / 255.0f;
  float dr = ((d >> 16) & 255) / 255.0f, dg = ((d >> 8) & 255) / 255.0f, db = (d & 255) / 255.0f;
  float oa = sa + da * (1 - sa);
  if (oa <= 0) {
    d = 0;
    return;
  }
  // The colours are stored unmultiplied, so the weighted sum is divided by the resulting alpha.
  // Over a transparent pixel k is 0 and the paint keeps its full colour at alpha sa; half-covered
  // white over opaque black gives oa = 1, k = 0.5 and a mid grey.
  float k = da * (1 - sa);
  d = Pack((p.r * sa + dr * k) / oa, (p.g * sa + dg * k) / oa, (p.b * sa + db * k) / oa, oa);
}

namespace {

using Tap = BilinearScaler::Tap;

// Maps output pixel centres to source pixel centres, clamped to the outermost ones. Two pixels
// scaled to four sample at 0, 0.25, 0.75 and 1: the unclamped ends would be -0.25 and 1.25.
std::vector<Tap> TapsFor(int outSize, int inSize) {
  std::vector<Tap> taps(static_cast<size_t>(outSize));
  const float scale = static_cast<float>(inSize) / outSize;
  for (int i = 0; i < outSize; ++i) {
    float f = std::clamp((i + 0.5f) * scale - 0.5f, 0.0f, static_cast<float>(inSize - 1));
    int a = static_cast<int>(f);
    // At the last source pixel both neighbours are that same pixel, so no tap reads past the edge.
    taps[static_cast<size_t>(i)] = {a, std::min(a + 1, inSize - 1), f - a};
  }
  return taps;
}

// The weight in quarters when it is a whole number of them (as it always is for a picture
// doubled in size), else -1.
int Quarters(float w) {
  const float q = w * 4;
  return q == static_cast<float>(static_cast<int>(q)) ? static_cast<int>(q) : -1;
}

}  // namespace

// The sizes passed on are those of `out`, since its constructor may have raised them to 1. An
// empty source leaves the result transparent.
PixelCanvas PixelCanvas::Resized(int width, int height) const {
  PixelCanvas out(width, height);
  ScaleBilinear(pixels_.data(), width_, height_, static_cast<size_t>(width_), out.pixels_.data(),
                out.width_, out.height_, static_cast<size_t>(out.width_));
  return out;
}

void ScaleBilinear(const uint32_t* src, int srcWidth, int srcHeight, size_t srcPitch, uint32_t* dst,
                   int dstWidth, int dstHeight, size_t dstPitch) {
  ScaleBilinearPart(src, srcWidth, srcHeight, srcPitch, dst, dstWidth, dstHeight, dstPitch,
                    {0, 0, dstWidth, dstHeight});
}

// Builds tap tables for the whole destination on each call, however small the box; a caller that
// repeats the same sizes does better to keep a BilinearScaler.
void ScaleBilinearPart(const uint32_t* src, int srcWidth, int srcHeight, size_t srcPitch,
                       uint32_t* dst, int dstWidth, int dstHeight, size_t dstPitch, ScaleBox box) {
  BilinearScaler(srcWidth, srcHeight, dstWidth, dstHeight)
      .ScalePart(src, srcPitch, dst, dstPitch, box.x0, box.y0, box.x1, box.y1);
}

BilinearScaler::BilinearScaler(int srcWidth, int srcHeight, int dstWidth, int dstHeight)
    : srcWidth_(srcWidth), srcHeight_(srcHeight), dstWidth_(dstWidth), dstHeight_(dstHeight) {
  // The tables stay empty for a size of zero or less, and ScalePart then writes nothing.
  if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
  xs_ = TapsFor(dstWidth, srcWidth);
  ys_ = TapsFor(dstHeight, srcHeight);
  // With weights in whole quarters every step of the blend below is exact in float, so the
  // same values come out of integers: (4 * 4 * value + 8) / 16 rounded down. The sum is the
  // same blended down the columns first: each output row blends its two source rows once (the
  // four channels of a pixel kept apart, 16 bits each), then each pixel two of those.
  quarters_ = true;
  // One weight off the quarters, in either direction, sends the whole picture down the float path.
  for (const Tap& t : xs_) quarters_ = quarters_ && Quarters(t.weight) >= 0;
  for (const Tap& t : ys_) quarters_ = quarters_ && Quarters(t.weight) >= 0;
  if (!quarters_) return;
  // The bytes of a pixel are its four channels: the column blend works on bytes.
  column_.resize(static_cast<size_t>(srcWidth) * 4 + 8);
  // Each weight is repeated for the four channels, so that one 128-bit load matches the left
  // pixel's channels followed by the right pixel's.
  xWeights_.resize(static_cast<size_t>(dstWidth) * 8);  // ux x4, wx x4
  for (int x = 0; x < dstWidth; ++x) {
    const uint16_t wx = static_cast<uint16_t>(Quarters(xs_[static_cast<size_t>(x)].weight));
    for (int k = 0; k < 4; ++k) {
      xWeights_[static_cast<size_t>(x) * 8 + static_cast<size_t>(k)] =
          static_cast<uint16_t>(4 - wx);
      xWeights_[static_cast<size_t>(x) * 8 + 4 + static_cast<size_t>(k)] = wx;
    }
  }
  // Where four pixels from x on double two source pixels k, k + 1 (and k + 2): weights of a
  // quarter and three quarters from k, then the same from k + 1.
  doubled_.assign(static_cast<size_t>(dstWidth), 0);
  // The flag is kept per starting x because the clamped first column has weight 0 and doesn't fit
  // the pattern: in a doubled picture the runs start at x = 1, 3, 5 and so on. The last three
  // columns stay 0, having no four pixels left.
  for (int x = 0; x + 4 <= dstWidth; ++x) {
    const Tap* t = &xs_[static_cast<size_t>(x)];
    const int k = t[0].first;
    doubled_[static_cast<size_t>(x)] =
        t[0].second == k + 1 && t[1].first == k && t[1].second == k + 1 && t[2].first == k + 1 &&
        t[2].second == k + 2 && t[3].first == k + 1 && t[3].second == k + 2 &&
        t[0].weight == 0.25f && t[1].weight == 0.75f && t[2].weight == 0.25f &&
        t[3].weight == 0.75f;
  }
}

// `src` and `dst` point at the top left of the whole pictures, not of the box. The two must not
// overlap, since later rows still read the source. The integer path uses column_ as scratch space,
// so one scaler can't serve two threads at once.
void BilinearScaler::ScalePart(const uint32_t* src, size_t srcPitch, uint32_t* dst, size_t dstPitch,
                               int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, dstWidth_);
  y1 = std::min(y1, dstHeight_);
  if (xs_.empty() || ys_.empty() || x1 <= x0 || y1 <= y0) return;
  const std::vector<Tap>& xs = xs_;
  const std::vector<Tap>& ys = ys_;
  if (quarters_) {
    uint16_t* column = column_.data();
    const uint16_t* xWeights = xWeights_.data();
    for (int y = y0; y < y1; ++y) {
      const Tap ty = ys[static_cast<size_t>(y)];
      const auto* row0 =
          reinterpret_cast<const uint8_t*>(src + static_cast<size_t>(ty.first) * srcPitch);
      const auto* row1 =
          reinterpret_cast<const uint8_t*>(src + static_cast<size_t>(ty.second) * srcPitch);
      const uint16_t wy = static_cast<uint16_t>(Quarters(ty.weight)),
                     uy = static_cast<uint16_t>(4 - wy);
      // Only the source columns that the part reads.
      size_t i = static_cast<size_t>(xs[static_cast<size_t>(x0)].first) * 4;
      // Taps never step backwards, so the first and last columns of the box bound all the source
      // columns needed. Outside that range column_ holds values left from earlier rows or calls.
      const size_t end = static_cast<size_t>(xs[static_cast<size_t>(x1 - 1)].second + 1) * 4;
#if defined(__SSE2__)
      const __m128i zero = _mm_setzero_si128(), vuy = _mm_set1_epi16(static_cast<short>(uy)),
                    vwy = _mm_set1_epi16(static_cast<short>(wy));
      for (; i + 16 <= end; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + i));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + i));
        // Bytes are widened to 16 bits first because a blended value reaches 255 * 4 = 1020. The
        // later weighting by up to 4, plus 8, gives at most 4088 and still fits.
        const __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), vuy),
                                         _mm_mullo_epi16(_mm_unpacklo_epi8(c, zero), vwy));
        const __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), vuy),
                                         _mm_mullo_epi16(_mm_unpackhi_epi8(c, zero), vwy));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&column[i]), lo);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&column[i + 8]), hi);
      }
#endif
      // Finishes the columns left over from the blocks of four pixels, or does them all without
      // SSE2.
      for (; i < end; ++i) column[i] = static_cast<uint16_t>(row0[i] * uy + row1[i] * wy);
      uint32_t* out = dst + static_cast<size_t>(y) * dstPitch;
      for (int x = x0; x < x1; ++x) {
#if defined(__SSE2__)
        // A picture doubled in size: four pixels from three source pixels a, b, c at once,
        // (3a + b + 8) / 16, (a + 3b + 8) / 16 and the same of b and c: the very sums worked out
        // one at a time below.
        if (x + 4 <= x1 && doubled_[static_cast<size_t>(x)]) {
          const uint16_t* k = &column[static_cast<size_t>(xs[static_cast<size_t>(x)].first) * 4];
          const __m128i ab = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k));
          const __m128i bc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k + 4));
          const __m128i near = _mm_add_epi16(_mm_add_epi16(ab, ab), ab);  // 3a, 3b
          const __m128i far = _mm_add_epi16(_mm_add_epi16(bc, bc), bc);   // 3b, 3c
          const __m128i eight = _mm_set1_epi16(8);
          const __m128i first = _mm_add_epi16(_mm_add_epi16(near, bc), eight);  // x, x + 2
          const __m128i second = _mm_add_epi16(_mm_add_epi16(ab, far), eight);  // x + 1, x + 3
          // Interleaves the halves back into output order: x and x + 1 in `lo`, x + 2 and x + 3 in
          // `hi`. With a = 0 and b = 100 in both rows the columns hold 0 and 400, giving 408 >> 4
          // = 25 and 1208 >> 4 = 75.
          const __m128i lo = _mm_srli_epi16(_mm_unpacklo_epi64(first, second), 4);
          const __m128i hi = _mm_srli_epi16(_mm_unpackhi_epi64(first, second), 4);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(lo, hi));
          // The loop's own increment adds the fourth pixel.
          x += 3;
          continue;
        }
#endif
        const Tap& tx = xs[static_cast<size_t>(x)];
        const uint16_t* l = &column[static_cast<size_t>(tx.first) * 4];
        const uint16_t* r = &column[static_cast<size_t>(tx.second) * 4];
        const uint16_t* w = &xWeights[static_cast<size_t>(x) * 8];
#if defined(__SSE2__)
        __m128i lr = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(l)),
                                        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r)));
        __m128i m = _mm_mullo_epi16(lr, _mm_loadu_si128(reinterpret_cast<const __m128i*>(w)));
        // Folds the right pixel's half onto the left's and adds 8 to round. The upper lanes hold
        // leftovers, which the final 32-bit extraction drops.
        __m128i sum = _mm_add_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), _mm_set1_epi16(8));
        __m128i v = _mm_packus_epi16(_mm_srli_epi16(sum, 4), zero);
        out[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(v));
#else
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v |= ((l[k] * w[k] + r[k] * w[4 + k] + 8) >> 4) << (8 * k);
        out[x] = v;
#endif
      }
    }
    return;
  }
  for (int y = y0; y < y1; ++y) {
    const Tap ty = ys[static_cast<size_t>(y)];
    const uint32_t* row0 = src + static_cast<size_t>(ty.first) * srcPitch;
    const uint32_t* row1 = src + static_cast<size_t>(ty.second) * srcPitch;
    uint32_t* out = dst + static_cast<size_t>(y) * dstPitch;
#if defined(__SSE2__)
    // The four channels side by side, each with the same single-precision steps as below.
    const __m128i zero = _mm_setzero_si128();
    const __m128 uy = _mm_set1_ps(1 - ty.weight), wy = _mm_set1_ps(ty.weight),
                 half = _mm_set1_ps(0.5f);
    // Widens a pixel's four bytes to 32-bit integers, then to floats, keeping the byte order.
    auto channels = [&](uint32_t p) {
      return _mm_cvtepi32_ps(_mm_unpacklo_epi16(
          _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), zero), zero));
    };
    for (int x = x0; x < x1; ++x) {
      const Tap& tx = xs[static_cast<size_t>(x)];
      const __m128 ux = _mm_set1_ps(1 - tx.weight), wx = _mm_set1_ps(tx.weight);
      const __m128 top = _mm_add_ps(_mm_mul_ps(channels(row0[tx.first]), ux),
                                    _mm_mul_ps(channels(row0[tx.second]), wx));
      const __m128 bot = _mm_add_ps(_mm_mul_ps(channels(row1[tx.first]), ux),
                                    _mm_mul_ps(channels(row1[tx.second]), wx));
      // Adding a half before truncating rounds to nearest, as the values are never negative.
      const __m128i v =
          _mm_cvttps_epi32(_mm_add_ps(_mm_add_ps(_mm_mul_ps(top, uy), _mm_mul_ps(bot, wy)), half));
      out[x] = static_cast<uint32_t>(
          _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(v, zero), zero)));
    }
#else
    for (int x = x0; x < x1; ++x) {
      const Tap& tx = xs[static_cast<size_t>(x)];
      const uint32_t a = row0[tx.first], b = row0[tx.second], c = row1[tx.first],
                     d = row1[tx.second];
      uint32_t v = 0;
      for (int sh = 0; sh < 32; sh += 8) {
        float top = ((a >> sh) & 255) * (1 - tx.weight) + ((b >> sh) & 255) * tx.weight;
        float bot = ((c >> sh) & 255) * (1 - tx.weight) + ((d >> sh) & 255) * tx.weight;
        v |= static_cast<uint32_t>(top * (1 - ty.weight) + bot * ty.weight + 0.5f) << sh;
      }
      out[x] = v;
    }
#endif
  }
}

namespace sdf {

float RoundBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
  return RoundBox2(x, y, cx, cy, halfW, halfH, radius, radius);
}

float RoundBox2(float x, float y, float cx, float cy, float halfW, float halfH, float rt,
                float rb) {
  // Rows run downwards, so a y above cy lies in the bottom half.
  float r = y > cy ? rb : rt;
  // A radius larger than the shorter half side is cut to it, which makes that side a full round
  // end.
  r = std::min(r, std::min(halfW, halfH));
  float qx = std::fabs(x - cx) - halfW + r;
  float qy = std::fabs(y - cy) - halfH + r;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  // The first term measures outside the box shrunk by r, the second inside it. For half sizes 10 x
  // 5 and radius 2, a point 12 right of the centre gives 4 + 0 - 2 = 2, and the centre gives 0 - 3
  // - 2 = -5.
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Circle(float x, float y, float cx, float cy, float radius) {
  return std::hypot(x - cx, y - cy) - radius;
}

float Segment(float x, float y, float ax, float ay, float bx, float by, float halfThickness) {
  float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  float len2 = dx * dx + dy * dy;
  // Clamping to the ends is what rounds them; a segment of no length becomes a disc around its
  // start.
  float t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - dx * t, py - dy * t) - halfThickness;
}

// Takes x, y pairs and closes the outline from the last corner to the first, in either winding.
float Polygon(float x, float y, const std::vector<float>& xy) {
  size_t n = xy.size() / 2;
  // With fewer than three corners every point counts as far outside, so Fill paints nothing.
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
    // Each edge crossed to the right of the point flips `inside`. The one-sided comparison counts
    // a shared corner once and skips level edges, so the division never meets yj == yi.
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
  }
  float d = std::sqrt(best);
  return inside ? -d : d;
}

// For radius 10 and half thickness 2, a point 9 from the centre gives 1 - 2 = -1 (inside), the
// centre itself 10 - 2 = 8.
float Ring(float x, float y, float cx, float cy, float radius, float halfThickness) {
  return std::fabs(std::hypot(x - cx, y - cy) - radius) - halfThickness;
}

}  // namespace sdf
}  // namespace engine

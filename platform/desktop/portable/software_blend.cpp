/*
 * Blends one unscaled ARGB8888 rectangle onto another in integer arithmetic. Copy chooses between
 * the plain and the modulated formula once for the whole rectangle, then goes row by row: groups
 * of four pixels through the SSE2 helpers where the compiler targets SSE2, and the remaining
 * pixels through the scalar helpers. Scalar and vector helpers have to give the same result for
 * the same pixel, so a change to one formula must be made in both. Nothing here clips: the
 * rectangle must lie within both pictures.
 */
#include "platform/desktop/portable/software_blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// floor(x / 255) for 0 <= x <= 65535.
inline uint32_t Div255(uint32_t x) { return (x * 0x8081u) >> 23; }

inline uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 255; }

// The plain per-pixel alpha blend, one pixel.
inline uint32_t PixelAlpha(uint32_t s, uint32_t d) {
  // The two early returns are needed because the general formula shifts by 8 instead of dividing
  // by 255. An opaque channel of 255 would come out as (255 * 255) >> 8 = 254, and under a fully
  // clear source a destination of 200 would drop to (200 * 255) >> 8 = 199.
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    // With alpha 128, a source red of 200 over 100 gives 100 + 49 = 149. The alpha itself is
    // multiplied by 255 rather than by itself, so 128 over 255 gives 127 + 126 = 253.
    const uint32_t m = shift == 24 ? 255 : a;
    uint32_t v = ((Channel(s, shift) * m) >> 8) + ((Channel(d, shift) * (255 - a)) >> 8);
    out |= (v > 255 ? 255 : v) << shift;
  }
  return out;
}

// The modulated blend, one pixel.
inline uint32_t Modulated(uint32_t s, uint32_t d, SoftwareBlend::Modulation mod) {
  // The colours are multiplied by the combined alpha, so none of them exceeds a, and the
  // destination adds at most 255 - a. Each sum therefore stays within 255 and cannot carry into
  // the neighbouring channel when the four are joined. Red 200 at alpha 128 over red 100 gives 100
  // + 49 = 149.
  const uint32_t a = Div255((s >> 24) * mod.a);
  const uint32_t inv = 255 - a;
  const uint32_t r = Div255(Div255(Channel(s, 16) * mod.r) * a);
  const uint32_t g = Div255(Div255(Channel(s, 8) * mod.g) * a);
  const uint32_t b = Div255(Div255(Channel(s, 0) * mod.b) * a);
  return ((a + Div255(inv * Channel(d, 24))) << 24) | ((r + Div255(inv * Channel(d, 16))) << 16) |
         ((g + Div255(inv * Channel(d, 8))) << 8) | (b + Div255(inv * Channel(d, 0)));
}

#if defined(__SSE2__)
// floor(x / 255) in each 16-bit lane (0..65535).
inline __m128i Div255x8(__m128i x) {
  // The high half of the 16-bit product is already a shift by 16, and 7 more make the 23 of
  // Div255. The multiply must be the unsigned one, as the constant has its top bit set.
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Each pixel's alpha in all four of its lanes (two pixels, 16-bit lanes).
inline __m128i AlphaLanes(__m128i px16) {
  // Unpacked pixels lie as blue, green, red, alpha from the lowest lane, so lane 3 of each half is
  // the alpha that is spread.
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)),
                             _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels of the plain blend, in 16-bit lanes.
inline __m128i PixelAlpha2(__m128i s, __m128i d) {
  const __m128i a = AlphaLanes(s);
  // The alpha lane takes 255 as its multiplier.
  const __m128i m = _mm_or_si128(a, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  // For values of 0 to 255, an exclusive or with 255 equals 255 minus the value. The products
  // below reach at most 65025, which fits an unsigned 16-bit lane, and the logical shift keeps
  // them unsigned.
  const __m128i inv = _mm_xor_si128(a, _mm_set1_epi16(255));
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, m), 8),
                       _mm_srli_epi16(_mm_mullo_epi16(d, inv), 8));
}

// Two pixels of the modulated blend, in 16-bit lanes; mod holds the modulation per lane.
inline __m128i Modulated2(__m128i s, __m128i d, __m128i mod) {
  const __m128i sm = Div255x8(_mm_mullo_epi16(s, mod));  // colours x colour mod, alpha x alpha mod
  const __m128i a = AlphaLanes(sm);
  // Colours times the alpha; the alpha lane keeps its own value (times 255 / 255).
  const __m128i m = _mm_or_si128(a, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  const __m128i mAlpha = _mm_and_si128(m, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  const __m128i mColour = _mm_andnot_si128(_mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0), a);
  // The combined multiplier is the modulated alpha in the colour lanes and 255 in the alpha lane,
  // so one multiply and division premultiplies the colours and leaves the alpha unchanged.
  const __m128i premul = Div255x8(_mm_mullo_epi16(sm, _mm_or_si128(mAlpha, mColour)));
  const __m128i inv = _mm_xor_si128(a, _mm_set1_epi16(255));
  return _mm_add_epi16(premul, Div255x8(_mm_mullo_epi16(inv, d)));
}
#endif

}  // namespace

void SoftwareBlend::Copy(const uint32_t* src, size_t srcPitch, uint32_t* dst, size_t dstPitch,
                         int width, int height, Modulation mod) {
  const bool modulated = mod.any();
  for (int y = 0; y < height; ++y) {
    const uint32_t* s = src + static_cast<size_t>(y) * srcPitch;
    uint32_t* d = dst + static_cast<size_t>(y) * dstPitch;
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The arguments run from the highest lane down, which puts blue in lane 0 to match the
    // unpacked pixels.
    const __m128i modLanes = _mm_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= width; x += 4) {
      const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
      const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
      __m128i lo, hi;
      if (modulated) {
        lo = Modulated2(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), modLanes);
        hi = Modulated2(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), modLanes);
        // No masks are needed on this path: its exact division by 255 leaves the destination
        // unchanged at alpha 0 and gives the modulated source at alpha 255.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
        continue;
      }
      const __m128i alpha = _mm_and_si128(sp, alphaMask);
      const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
      const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask);
      lo = PixelAlpha2(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
      hi = PixelAlpha2(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
      __m128i out = _mm_packus_epi16(lo, hi);
      // These two selections do the work of PixelAlpha's early returns, pixel by pixel. A pixel
      // cannot be both opaque and clear, so their order does not matter.
      out = _mm_or_si128(_mm_and_si128(opaque, sp), _mm_andnot_si128(opaque, out));
      out = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, out));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
    }
#endif
    // Finishes the last zero to three pixels of a row, or the whole row without SSE2.
    for (; x < width; ++x) d[x] = modulated ? Modulated(s[x], d[x], mod) : PixelAlpha(s[x], d[x]);
  }
}

}  // namespace engine

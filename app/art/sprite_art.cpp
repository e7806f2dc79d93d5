/*
 * Paints sprites in code from distance functions: a shape is a function of pixel position,
 * negative inside and positive outside, handed to the canvas with a colour or a shading function.
 * A sprite's name selects its painter, and a number inside the name picks a bottle skin or a wall,
 * wrapped into the table. Painters take their sizes from the canvas and lay shapes back to front,
 * so the order of the fills matters. Walls write most of their pixels directly and work in
 * whole-wall coordinates, which lets a wall be painted in separate parts that join. Nothing is
 * kept between calls, and the scatter comes from a repeatable hash, so equal input gives an equal
 * picture.
 */
#include "app/art/sprite_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using engine::Color;
using engine::Paint;
using engine::PixelCanvas;
namespace sdf = engine::sdf;

namespace {

constexpr float kPi = 3.14159265358979f;
const Paint kWhite{1, 1, 1, 1};

// One look of the bottle. The cavity always spans the same part of the body's rectangle
// (the liquid sprite is laid over it), so skins differ in glass, mouth, bottom and ornament.
enum class Ornament { NONE, RIBS, BANDS, FACETS, DOTS, GLOW, FROST, HEART, STAR, WAVES };
// The two fractions have different bases: bottom is scaled by a half width, shell by the full
// width. On a body 100 wide, a shell of 0.05 is 5 pixels thick.
struct Skin {
  Paint glass;
  Paint rim;
  float bottom;  // bottom corner radius as a fraction of the half width (1 = round)
  float shell;   // glass thickness as a fraction of the width
  Ornament ornament;
};

// The position in this table is the skin's number, so moving a row changes the look of existing
// sprite names.
constexpr Skin kSkins[SpriteArt::SKIN_COUNT] = {
    {{0.93f, 0.97f, 1.00f, 0.92f}, {0.97f, 0.99f, 1.00f, 0.97f}, 1.00f, 0.050f, Ornament::NONE},
    {{0.62f, 0.90f, 1.00f, 0.92f}, {0.45f, 0.80f, 0.98f, 0.98f}, 0.30f, 0.055f, Ornament::RIBS},
    {{0.98f, 0.95f, 0.86f, 0.92f}, {0.96f, 0.76f, 0.25f, 1.00f}, 1.00f, 0.050f, Ornament::BANDS},
    {{0.80f, 0.72f, 1.00f, 0.92f}, {0.62f, 0.45f, 0.92f, 1.00f}, 0.75f, 0.055f, Ornament::FACETS},
    {{1.00f, 0.85f, 0.92f, 0.92f}, {1.00f, 0.62f, 0.78f, 1.00f}, 0.55f, 0.070f, Ornament::FROST},
    {{0.72f, 0.98f, 0.78f, 0.92f}, {0.35f, 0.82f, 0.52f, 1.00f}, 1.00f, 0.050f, Ornament::DOTS},
    {{1.00f, 0.60f, 0.95f, 0.95f}, {0.95f, 0.35f, 0.90f, 1.00f}, 0.45f, 0.045f, Ornament::GLOW},
    {{1.00f, 0.88f, 0.70f, 0.92f}, {1.00f, 0.58f, 0.25f, 1.00f}, 1.00f, 0.050f, Ornament::HEART},
    {{0.70f, 0.74f, 0.82f, 0.95f}, {0.86f, 0.88f, 0.92f, 1.00f}, 0.20f, 0.060f, Ornament::STAR},
    {{0.60f, 0.95f, 0.98f, 0.92f}, {0.20f, 0.70f, 0.85f, 1.00f}, 0.85f, 0.050f, Ornament::WAVES},
};

// The cavity's place in the body's rectangle (fractions of width and height).
constexpr float kInnerHalfW = 0.382f;
// These fractions run from the top of the picture downwards. On a 100 x 300 body the cavity spans
// x 11.8 to 88.2 and y 20.7 to 292.5. The body and the sample liquid both use them, so a change
// moves glass and sample together, while liquid placed elsewhere has to follow.
constexpr float kInnerTop = 0.069f;
constexpr float kInnerBottom = 0.975f;

// Returns the number between prefix and suffix, or nothing when the name has another form.
// "Bottle12_Body" with "Bottle" and "_Body" gives 12; "Bottle_Body" and "Bottle1x_Body" give
// nothing. Leading zeros are accepted, so "Bottle007_Body" gives 7.
std::optional<int> NumberAfter(const std::string& name, const std::string& prefix,
                               const std::string& suffix) {
  // The name has to be strictly longer than both ends together. This leaves room for at least one
  // digit, stops prefix and suffix from overlapping, and keeps the unsigned subtractions below
  // from wrapping round.
  if (name.size() <= prefix.size() + suffix.size()) return std::nullopt;
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return std::nullopt;
  std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  // Six digits give at most 999999, which fits an int, so the conversion at the end can't
  // overflow.
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  // The digits are checked by hand because atoi would accept a sign or leading spaces and stop
  // silently at the first other character.
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::atoi(digits.c_str());
}

const Skin& SkinAt(int k) {
  // The remainder of a negative number is negative in C++, hence the second step. With ten skins,
  // 23 gives 3, and -1 gives -1, then 9, then 9.
  return kSkins[((k % SpriteArt::SKIN_COUNT) + SpriteArt::SKIN_COUNT) % SpriteArt::SKIN_COUNT];
}

// Cheap repeatable noise in 0..1.
float Hash(int x, int y, int seed) {
  // The sums are unsigned so that overflow wraps in a defined way; a negative coordinate is
  // converted modulo 2^32 and works too.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // The high half is folded into the low 16 bits before they are kept. Dividing by 65535 rather
  // than 65536 makes both 0 and 1 possible results, so code that turns this into an index must
  // allow for exactly 1.
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Paints the glass from back to front: faint interior, glow, shell, reflections, ornament and
// finally the mouth, which covers the shell's upper edge. The liquid is not painted here; the
// cavity just keeps its fixed place for it.
void PaintBody(int skinIndex, PixelCanvas& c) {
  const Skin& s = SkinAt(skinIndex);
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float cx = W / 2;
  const float inHalf = kInnerHalfW * W;
  const float top = kInnerTop * H, bottom = kInnerBottom * H;
  // The glass grows outwards from the cavity, so a thicker shell doesn't change the room for
  // liquid. At width 100 a shell of 0.05 gives 5 pixels and an outer half width of 43.2. The floor
  // of 1.5 pixels keeps the glass visible in small pictures.
  const float shell = std::max(1.5f, s.shell * W);
  const float outHalf = inHalf + shell;
  // The bottom glass is a little thinner than the sides and is held half a pixel inside the
  // picture.
  const float outBottom = std::min(H - 0.5f, bottom + shell * 0.9f);
  // Both radii scale with their own half width. For a fully round bottom they differ by exactly
  // the shell's thickness, so the glass stays equally thick around the curve.
  const float inR = s.bottom * inHalf, outR = s.bottom * outHalf;
  const float midY = (top + bottom) / 2, halfIn = (bottom - top) / 2;
  const float outTop = top - shell * 0.5f;
  const float outMid = (outTop + outBottom) / 2, halfOut = (outBottom - outTop) / 2;

  auto inner = [=](float x, float y) {
    return sdf::RoundBox2(x, y, cx, midY, inHalf, halfIn, 0, inR);
  };
  auto outer = [=](float x, float y) {
    return sdf::RoundBox2(x, y, cx, outMid, outHalf, halfOut, shell * 0.4f, outR);
  };
  // Faint glass inside, so the empty part of a bottle reads as glass.
  c.Fill(inner,
         Paint(s.glass.r, s.glass.g, s.glass.b, s.ornament == Ornament::FROST ? 0.10f : 0.05f));
  // The halo is the outer shape grown by 0.9 of the shell with the cavity cut out. It has to come
  // before the shell, which then covers its inner part and leaves the glow around the outside.
  // Adding 1 to the inner distance shrinks the cut by a pixel, so no gap opens at the cavity's
  // edge.
  if (s.ornament == Ornament::GLOW) {
    c.Fill([=](float x,
               float y) { return sdf::Subtract(outer(x, y) - shell * 0.9f, inner(x, y) + 1); },
           [=](float, float) { return s.glass.WithAlpha(0.22f); }, 0, 0, W, H);
  }
  // The shell, lit from the left.
  c.Fill([=](float x, float y) { return sdf::Subtract(outer(x, y), inner(x, y) + 1.0f); },
         [=](float x, float) { return s.glass.Mixed(kWhite, 0.45f * (1 - x / W)); }, 0, 0, W, H);
  // Reflections: a long stripe on the left, a short one on the right.
  const float hl = std::max(1.0f, 0.035f * W);
  // The stripe fades downwards: its alpha goes from 0.42 at the top of the picture towards 0.17 at
  // the bottom.
  c.Fill(
      [=](float x, float y) {
        return sdf::Segment(x, y, cx - inHalf * 0.62f, top + 0.12f * H, cx - inHalf * 0.62f,
                            bottom - 0.16f * H, hl);
      },
      [=](float, float y) { return kWhite.WithAlpha(0.42f * (1 - 0.6f * (y / H))); }, 0, 0, W, H);
  c.Fill(
      [=](float x, float y) {
        return sdf::Segment(x, y, cx + inHalf * 0.66f, top + 0.10f * H, cx + inHalf * 0.66f,
                            top + 0.22f * H, hl * 0.8f);
      },
      kWhite.WithAlpha(0.30f));

  // Ornaments on the glass.
  switch (s.ornament) {
    // Nine pairs of short strokes sit between 12% and 84% of the cavity's height. They run from
    // the middle of the glass inwards by 8% of the width, so the centre of the bottle stays clear.
    case Ornament::RIBS:
      for (int i = 0; i < 9; ++i) {
        float y = top + (0.12f + 0.09f * i) * (bottom - top);
        for (int side = -1; side <= 1; side += 2) {
          float x0 = cx + side * (inHalf + shell * 0.5f), x1 = cx + side * (inHalf - 0.08f * W);
          c.Fill(
              [=](float x, float yy) {
                return sdf::Segment(x, yy, x0, y, x1, y, std::max(0.7f, 0.012f * W));
              },
              s.rim.WithAlpha(0.75f));
        }
      }
      break;
    case Ornament::BANDS:
      // A bar across the whole bottle is cut by a shrunken cavity, leaving just its two ends. At
      // width 100 with a shell of 5 the cut starts 4 pixels inside the cavity wall, so the band
      // covers the glass and a little of the liquid's edge.
      for (float f : {0.30f, 0.34f}) {
        float y = top + f * (bottom - top);
        c.Fill(
            [=](float x, float yy) {
              return sdf::Subtract(
                  sdf::RoundBox(x, yy, cx, y, outHalf, std::max(0.8f, 0.006f * H), 1),
                  inner(x, yy) + 1.0f + 0.6f * shell);
            },
            s.rim);
      }
      c.Fill([=](float x, float y) { return sdf::Circle(x, y, cx, top + 0.13f * H, 0.05f * W); },
             s.rim.WithAlpha(0.9f));
      break;
    case Ornament::FACETS:
      for (int i = 0; i < 5; ++i) {
        float y0 = top + (0.15f + 0.15f * i) * (bottom - top);
        c.Fill(
            [=](float x, float y) {
              return sdf::Segment(x, y, cx - inHalf * 0.9f, y0, cx - inHalf * 0.35f, y0 - 0.06f * H,
                                  std::max(0.6f, 0.01f * W));
            },
            kWhite.WithAlpha(0.35f));
      }
      break;
    case Ornament::DOTS:
      // The beads sit on the middle line of the glass. Their diameter is 1.1 times the shell, so
      // they stand out slightly on both sides of it.
      for (int i = 0; i < 7; ++i) {
        float y = top + (0.1f + 0.13f * i) * (bottom - top);
        for (int side = -1; side <= 1; side += 2) {
          c.Fill(
              [=](float x, float yy) {
                return sdf::Circle(x, yy, cx + side * (inHalf + shell * 0.5f), y, shell * 0.55f);
              },
              s.rim);
        }
      }
      break;
    // Two overlapping circles make the lobes and a triangle pointing down makes the tip. The
    // triangle's top edge is at 1.65 r to each side, just within the circles' reach of 1.75 r, so
    // the three merge into one outline.
    case Ornament::HEART: {
      float hx = cx, hy = top + 0.11f * H, r = 0.07f * W;
      c.Fill(
          [=](float x, float y) {
            float a = sdf::Circle(x, y, hx - r * 0.75f, hy, r);
            float b = sdf::Circle(x, y, hx + r * 0.75f, hy, r);
            float t = sdf::Polygon(x, y,
                                   {hx - r * 1.65f, hy + r * 0.35f, hx + r * 1.65f, hy + r * 0.35f,
                                    hx, hy + r * 2.4f});
            return sdf::Union(sdf::Union(a, b), t);
          },
          s.rim.WithAlpha(0.9f));
      break;
    }
    case Ornament::STAR: {
      std::vector<float> pts;
      float sx = cx, sy = top + 0.12f * H, R = 0.13f * W, r = 0.055f * W;
      for (int i = 0; i < 10; ++i) {
        // The angle starts at -90 degrees, which is straight up because y grows downwards, and
        // advances 36 degrees per vertex. Even vertices take the outer radius and odd ones the
        // inner, giving five points.
        float a = -kPi / 2 + i * kPi / 5;
        float rr = i % 2 ? r : R;
        pts.push_back(sx + rr * std::cos(a));
        pts.push_back(sy + rr * std::sin(a));
      }
      c.Fill([=](float x, float y) { return sdf::Polygon(x, y, pts); },
             Paint(0.98f, 0.85f, 0.35f, 0.95f));
      break;
    }
    case Ornament::WAVES:
      for (int side = -1; side <= 1; side += 2) {
        c.Fill(
            [=](float x, float y) {
              // The wave is measured in pixels, not in fractions of the height: one swing takes 2
              // pi / 0.25, about 25 rows, so a taller picture shows more waves.
              float wx = cx + side * (inHalf + shell * 0.5f) + std::sin(y * 0.25f) * shell * 0.6f;
              // This is the horizontal distance to the wavy line, which is close enough for so
              // gentle a curve. The added 100 pushes the rows above and below the cavity far
              // outside the shape and so ends the line there.
              return std::fabs(x - wx) - shell * 0.25f + (y < top || y > bottom ? 100.0f : 0.0f);
            },
            s.rim.WithAlpha(0.8f), 0, 0, W, H);
      }
      break;
    // FROST and GLOW also arrive here: their looks come from the stronger interior tint and the
    // halo painted earlier.
    default:
      break;
  }

  // The mouth: a rounded rim wider than the glass, with a lit top edge.
  const float rimHalf = outHalf + 0.045f * W;
  // The rim reaches below the cavity's top by 0.3 of the shell, while the glass begins 0.5 of the
  // shell above it. The overlap hides the upper edge of the glass under the rim.
  const float rimTop = std::max(0.5f, 0.004f * H), rimBottom = top + shell * 0.3f;
  const float rimMid = (rimTop + rimBottom) / 2, rimH = (rimBottom - rimTop) / 2;
  // The corner radius equals the half height, so both ends of the rim are half circles.
  c.Fill([=](float x, float y) { return sdf::RoundBox(x, y, cx, rimMid, rimHalf, rimH, rimH); },
         [=](float x, float y) {
           // The position down the rim is 0 at its top and 1 at its bottom. The floor of 1 keeps
           // the division finite when a tiny picture leaves almost no rim.
           float t = (y - rimTop) / std::max(1.0f, rimBottom - rimTop);
           return s.rim.Mixed(kWhite, 0.5f * (1 - t) * (1 - 0.5f * x / W)).Scaled(1 - 0.12f * t);
         },
         0, 0, W, rimBottom + 2);
  c.Fill(
      [=](float x, float y) {
        return sdf::Segment(x, y, cx - rimHalf * 0.7f, rimMid - rimH * 0.3f, cx + rimHalf * 0.2f,
                            rimMid - rimH * 0.3f, std::max(0.6f, rimH * 0.22f));
      },
      kWhite.WithAlpha(0.6f));
}

// Unlike the body, the mask's canvas is the cavity itself, edge to edge. Its corner radius has to
// agree with MaskBottomRadius, which reports the same value as a fraction of the width.
void PaintMask(int skinIndex, PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  float r = SkinAt(skinIndex).bottom * W / 2;
  c.Fill([=](float x, float y) { return sdf::RoundBox2(x, y, W / 2, H / 2, W / 2, H / 2, 0, r); },
         kWhite);
}

// The plug starts at 0.4 of the height and the cap reaches down to 0.49, so the cap, painted
// second, hides the plug's flat top.
void PaintStopper(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const Paint cork{0.80f, 0.58f, 0.36f, 1}, dark{0.55f, 0.36f, 0.20f, 1};
  // The plug (in the mouth) tapers down; the cap sits on the rim.
  c.Fill(
      [=](float x, float y) {
        // Taking 0.5 off the distance grows the polygon by half a pixel on its sides; other
        // polygons here use the same step.
        return sdf::Polygon(x, y,
                            {W * 0.2f, H * 0.4f, W * 0.8f, H * 0.4f, W * 0.74f, H * 0.98f,
                             W * 0.26f, H * 0.98f}) -
               0.5f;
      },
      [=](float x, float) { return cork.Mixed(dark, 0.2f + 0.5f * (x / W)); }, 0, 0, W, H);
  c.Fill(
      [=](float x, float y) {
        return sdf::RoundBox(x, y, W / 2, H * 0.27f, W * 0.46f, H * 0.22f, H * 0.12f);
      },
      [=](float x, float y) {
        return cork.Mixed(kWhite, 0.35f * (1 - y / (H * 0.5f))).Mixed(dark, 0.35f * (x / W));
      },
      0, 0, W, H * 0.55f);
  for (int i = 0; i < 9; ++i) {
    // The seed is fixed, so the specks fall in the same places at each drawing. They stay between
    // 25% and 75% of the width, and between 12% and 92% of the height.
    float px = W * (0.25f + 0.5f * Hash(i, 1, 7)), py = H * (0.12f + 0.8f * Hash(i, 2, 7));
    c.Fill([=](float x, float y) { return sdf::Circle(x, y, px, py, std::max(0.6f, 0.025f * W)); },
           dark.WithAlpha(0.6f));
  }
}

void PaintQuestion(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  // Limiting the size by the height over 1.2 keeps the dot and its outline in the picture. On a
  // 100 x 120 canvas s is 100, the dot is centred at 103.2 with a radius of about 10.6, and the
  // outline adds 6, ending near 119.8.
  const float s = std::min(W, H / 1.2f);
  const float cx = W / 2, cy = H * 0.34f, r = s * 0.24f, t = s * 0.085f;
  auto glyph = [=](float x, float y) {
    // The hook: a ring cut open at the lower left, then the stem and the dot.
    float ring = sdf::Ring(x, y, cx, cy, r, t);
    float ang = std::atan2(y - cy, x - cx);  // y down: +pi/2 is straight below
    // The gap runs from straight below to 171 degrees, just short of the left side. It begins
    // where the stem leaves the ring, so hook and stem join. The huge distance in the gap means
    // the ring adds nothing there to the union.
    bool open = ang > kPi * 0.5f && ang < kPi * 0.95f;
    float hook = open ? 1e9f : ring;
    float stem = sdf::Segment(x, y, cx, cy + r, cx, cy + r + s * 0.16f, t);
    float dot = sdf::Circle(x, y, cx, H * 0.86f, t * 1.25f);
    return sdf::Union(sdf::Union(hook, stem), dot);
  };
  // The same glyph grown by 6% of its size is painted first in a dark tone; the white glyph on top
  // leaves it as an outline. The tick, the cross and the hand get their outlines in the same way.
  c.Fill([=](float x, float y) { return glyph(x, y) - s * 0.06f; },
         Paint(0.15f, 0.17f, 0.28f, 0.55f));
  c.Fill(glyph, kWhite);
}

void PaintBadgeCircle(PixelCanvas& c, Paint fill) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float r = std::min(W, H) / 2 - 0.5f;
  c.Fill([=](float x, float y) { return sdf::Circle(x, y, W / 2, H / 2, r); }, kWhite);
  c.Fill([=](float x, float y) { return sdf::Circle(x, y, W / 2, H / 2, r * 0.86f); },
         [=](float, float y) { return fill.Mixed(kWhite, 0.25f * (1 - y / H)); }, 0, 0, W, H);
}

void PaintRewardIcon(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const Paint red{0.96f, 0.33f, 0.30f, 1};
  // A screen with a play button: the video that unlocks the bottle.
  c.Fill(
      [=](float x, float y) {
        return sdf::RoundBox(x, y, W / 2, H * 0.47f, W * 0.47f, H * 0.36f, H * 0.12f);
      },
      kWhite);
  // The red face is smaller than the white one by 7% of the width and height on each side, which
  // leaves the screen's white frame.
  c.Fill(
      [=](float x, float y) {
        return sdf::RoundBox(x, y, W / 2, H * 0.47f, W * 0.40f, H * 0.29f, H * 0.08f);
      },
      [=](float, float y) { return red.Mixed(kWhite, 0.25f * (1 - y / H)); }, 0, 0, W, H);
  c.Fill(
      [=](float x, float y) {
        return sdf::Polygon(x, y,
                            {W * 0.41f, H * 0.31f, W * 0.66f, H * 0.47f, W * 0.41f, H * 0.63f}) -
               0.5f;
      },
      kWhite);
  c.Fill(
      [=](float x, float y) {
        return sdf::RoundBox(x, y, W / 2, H * 0.9f, W * 0.22f, H * 0.04f, H * 0.04f);
      },
      kWhite.WithAlpha(0.9f));
}

void PaintPlusIcon(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  // The badge fills the middle of the canvas, so it must be painted before the plus. The arms
  // reach 0.31 of the smaller side from the centre, within the coloured disc's 0.43 or so.
  PaintBadgeCircle(c, Paint(0.25f, 0.75f, 0.35f, 1));
  const float a = std::min(W, H) * 0.24f, t = std::min(W, H) * 0.07f;
  c.Fill(
      [=](float x, float y) {
        return sdf::Union(sdf::Segment(x, y, W / 2 - a, H / 2, W / 2 + a, H / 2, t),
                          sdf::Segment(x, y, W / 2, H / 2 - a, W / 2, H / 2 + a, t));
      },
      kWhite);
}

void PaintTick(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float s = std::min(W, H), t = s * 0.09f;
  auto mark = [=](float x, float y) {
    // Both strokes end at the same point, so the union closes the corner of the tick without a
    // notch. With the outline the right arm reaches 0.48 of the size from the centre, just inside
    // the picture.
    return sdf::Union(
        sdf::Segment(x, y, W / 2 - s * 0.30f, H / 2, W / 2 - s * 0.08f, H / 2 + s * 0.22f, t),
        sdf::Segment(x, y, W / 2 - s * 0.08f, H / 2 + s * 0.22f, W / 2 + s * 0.33f,
                     H / 2 - s * 0.24f, t));
  };
  c.Fill([=](float x, float y) { return mark(x, y) - s * 0.06f; }, kWhite);
  c.Fill(mark, Paint(0.22f, 0.74f, 0.30f, 1));
}

void PaintCross(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float s = std::min(W, H), a = s * 0.27f, t = s * 0.09f;
  auto mark = [=](float x, float y) {
    return sdf::Union(sdf::Segment(x, y, W / 2 - a, H / 2 - a, W / 2 + a, H / 2 + a, t),
                      sdf::Segment(x, y, W / 2 - a, H / 2 + a, W / 2 + a, H / 2 - a, t));
  };
  c.Fill([=](float x, float y) { return mark(x, y) - s * 0.06f; }, kWhite);
  c.Fill(mark, Paint(0.92f, 0.26f, 0.26f, 1));
}

void PaintDroplet(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float r = std::min(W, H) / 2 - 0.5f;
  c.Fill([=](float x, float y) { return sdf::Circle(x, y, W / 2, H / 2, r); },
         [=](float x, float y) {
           // The distance is measured from a highlight up and to the left of the centre, so the
           // shade deepens towards the lower right. On a square canvas d stays below about 0.87;
           // the cap at 1 matters for elongated ones.
           float d = std::hypot(x - W * 0.38f, y - H * 0.35f) / (r * 1.6f);
           return kWhite.WithAlpha(1.0f).Mixed(Paint(0.85f, 0.85f, 0.85f, 0.9f), std::min(1.0f, d));
         },
         0, 0, W, H);
}

void PaintSparkle(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  std::vector<float> pts;
  const float R = std::min(W, H) / 2 - 0.5f, r = R * 0.28f;
  // Eight vertices, 45 degrees apart, alternate between the full radius and 0.28 of it. The long
  // ones fall at the top, right, bottom and left.
  for (int i = 0; i < 8; ++i) {
    float a = -kPi / 2 + i * kPi / 4;
    float rr = i % 2 ? r : R;
    pts.push_back(W / 2 + rr * std::cos(a));
    pts.push_back(H / 2 + rr * std::sin(a));
  }
  c.Fill([=](float x, float y) { return sdf::Polygon(x, y, pts); }, kWhite);
}

// --- UI icons ----------------------------------------------------------------------------
// Painted in white and greys: the image's colour gives them their hue.

// The waiting spinner: a faint track and an arc that fades from its round head, at the top,
// back along three quarters of the ring, so that the ring's turn shows. The head leads
// clockwise, the way the waiting indicator turns it.
void PaintSpinner(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float cx = W / 2, cy = H / 2;
  const float half = std::max(0.8f, std::min(W, H) * 0.06f);  // half the ring's thickness
  // The ring's outer edge, r + half, ends half a pixel inside the canvas. At 64 pixels half is
  // 3.84 and r is 27.66.
  const float r = std::min(W, H) / 2 - half - 0.5f;
  auto ring = [=](float x, float y) { return sdf::Ring(x, y, cx, cy, r, half); };
  c.Fill(ring, kWhite.WithAlpha(0.18f));
  const float head = -kPi / 2;  // screen angles grow clockwise (y points down)
  c.Fill(
      ring,
      [=](float x, float y) {
        float behind = head - std::atan2(y - cy, x - cx);  // how far counter-clockwise of the head
        // This wraps the angle into 0 to 2 pi, since the difference above can be as low as -1.5
        // pi. A point at the far left gives -1.5 pi, which becomes 0.5 pi.
        behind -= 2 * kPi * std::floor(behind / (2 * kPi));
        // Opacity falls evenly over three quarters of a turn: 2/3 at the left, 1/3 at the bottom,
        // 0 at the right. The clamp holds it at 0 in the last quarter, where just the faint track
        // shows.
        return kWhite.WithAlpha(std::clamp(1.0f - behind / (1.5f * kPi), 0.0f, 1.0f));
      },
      0, 0, W, H);
  // The disc rounds off the head, where the arc would otherwise jump from clear to full in a
  // straight cut.
  c.Fill([=](float x, float y) { return sdf::Circle(x, y, cx, cy - r, half); }, kWhite);
}

// Two equal discs are offset vertically, the darker one down and the lighter one up. A strip of
// the darker disc 0.09 r high stays visible at the bottom and reads as the coin's edge.
void PaintCoin(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float r = std::min(W, H) / 2 - 0.5f, cx = W / 2, cy = H / 2;
  c.Fill([=](float x, float y) { return sdf::Circle(x, y, cx, cy + r * 0.06f, r * 0.94f); },
         Paint(0.55f, 0.55f, 0.55f, 1));
  c.Fill(
      [=](float x, float y) { return sdf::Circle(x, y, cx, cy - r * 0.03f, r * 0.94f); },
      [=](float, float y) { return Paint(1, 1, 1, 1).Mixed(Paint(0.82f, 0.82f, 0.82f, 1), y / H); },
      0, 0, W, H);
  c.Fill(
      [=](float x, float y) {
        return sdf::Ring(x, y, cx, cy - r * 0.03f, r * 0.72f, std::max(0.6f, r * 0.05f));
      },
      Paint(0.72f, 0.72f, 0.72f, 1));
  std::vector<float> star;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.22f : r * 0.48f;
    star.push_back(cx + rr * std::cos(a));
    // The star follows the raised face, as the engraved ring does; all three share the centre cy -
    // 0.03 r and have to move together.
    star.push_back(cy - r * 0.03f + rr * std::sin(a));
  }
  c.Fill([=](float x, float y) { return sdf::Polygon(x, y, star); }, Paint(0.80f, 0.80f, 0.80f, 1));
  c.Fill(
      [=](float x, float y) {
        return sdf::Segment(x, y, cx - r * 0.55f, cy - r * 0.45f, cx - r * 0.25f, cy - r * 0.68f,
                            std::max(0.6f, r * 0.07f));
      },
      kWhite.WithAlpha(0.9f));
}

void PaintHand(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float s = std::min(W, H);
  // The drawing lives in a square of side s centred in the canvas, and the shapes use coordinates
  // from that square's corner. On a 100 x 60 canvas s is 60, ox is 20 and oy is 0. The icons below
  // work the same way.
  const float ox = (W - s) / 2, oy = (H - s) / 2;
  // A gloved hand pointing down with its index finger.
  auto hand = [=](float x, float y) {
    float u = x - ox, v = y - oy;
    float palm = sdf::RoundBox(u, v, s * 0.56f, s * 0.34f, s * 0.22f, s * 0.17f, s * 0.11f);
    float knuckles = sdf::Union(sdf::Circle(u, v, s * 0.56f, s * 0.52f, s * 0.075f),
                                sdf::Union(sdf::Circle(u, v, s * 0.68f, s * 0.5f, s * 0.07f),
                                           sdf::Circle(u, v, s * 0.77f, s * 0.44f, s * 0.06f)));
    float finger = sdf::Segment(u, v, s * 0.42f, s * 0.42f, s * 0.42f, s * 0.9f, s * 0.08f);
    float thumb = sdf::Segment(u, v, s * 0.36f, s * 0.28f, s * 0.24f, s * 0.46f, s * 0.065f);
    float cuff = sdf::RoundBox(u, v, s * 0.57f, s * 0.11f, s * 0.23f, s * 0.075f, s * 0.04f);
    return sdf::Union(sdf::Union(sdf::Union(palm, knuckles), finger), sdf::Union(thumb, cuff));
  };
  c.Fill([=](float x, float y) { return hand(x, y) - s * 0.035f; }, Paint(0.15f, 0.15f, 0.2f, 1));
  c.Fill(
      hand,
      [=](float x, float) {
        return Paint(1, 1, 1, 1).Mixed(Paint(0.85f, 0.87f, 0.92f, 1), (x - ox) / s);
      },
      0, 0, W, H);
  // Creases between the curled fingers and on the cuff.
  for (float fx : {0.62f, 0.73f}) {
    // The union has no edges inside it, so the curled fingers need drawn lines between them. The
    // two positions lie midway between the knuckle centres at 0.56, 0.68 and 0.77.
    c.Fill(
        [=](float x, float y) {
          return sdf::Segment(x, y, ox + s * fx, oy + s * 0.44f, ox + s * fx, oy + s * 0.5f,
                              std::max(0.6f, s * 0.012f));
        },
        Paint(0.6f, 0.62f, 0.7f, 1));
  }
  c.Fill(
      [=](float x, float y) {
        return sdf::Segment(x, y, ox + s * 0.36f, oy + s * 0.185f, ox + s * 0.78f, oy + s * 0.185f,
                            std::max(0.6f, s * 0.012f));
      },
      Paint(0.6f, 0.62f, 0.7f, 1));
}

// The cone is common to both states; on adds two sound waves and off adds a small cross in the
// same space to its right.
void PaintSpeaker(PixelCanvas& c, bool on) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float s = std::min(W, H), ox = (W - s) / 2, oy = (H - s) / 2;
  const float t = std::max(0.8f, s * 0.06f);
  c.Fill(
      [=](float x, float y) {
        return sdf::Polygon(x - ox, y - oy,
                            {s * 0.12f, s * 0.38f, s * 0.3f, s * 0.38f, s * 0.52f, s * 0.16f,
                             s * 0.52f, s * 0.84f, s * 0.3f, s * 0.62f, s * 0.12f, s * 0.62f}) -
               0.3f;
      },
      kWhite);
  if (on) {
    for (float r : {0.2f, 0.34f}) {
      c.Fill(
          [=](float x, float y) {
            // The angle is measured from the centre of the rings, with 0 pointing right. Keeping
            // 0.9 radians, about 52 degrees, to each side turns a full ring into an arc that opens
            // away from the cone.
            float ang = std::atan2(y - oy - s * 0.5f, x - ox - s * 0.5f);
            return std::fabs(ang) < 0.9f
                       ? sdf::Ring(x - ox, y - oy, s * 0.5f, s * 0.5f, s * r, t / 2)
                       : 1e9f;
          },
          kWhite);
    }
  } else {
    c.Fill(
        [=](float x, float y) {
          return sdf::Union(
              sdf::Segment(x - ox, y - oy, s * 0.62f, s * 0.36f, s * 0.88f, s * 0.64f, t / 2),
              sdf::Segment(x - ox, y - oy, s * 0.62f, s * 0.64f, s * 0.88f, s * 0.36f, t / 2));
        },
        kWhite);
  }
}

void PaintPhone(PixelCanvas& c, bool on) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float s = std::min(W, H), ox = (W - s) / 2, oy = (H - s) / 2;
  const float t = std::max(0.8f, s * 0.06f);
  c.Fill(
      [=](float x, float y) {
        // The screen is cut out of the case, so it stays transparent. It sits slightly high: the
        // case leaves 0.08 s above it and 0.14 s below.
        return sdf::Subtract(
            sdf::RoundBox(x - ox, y - oy, s * 0.5f, s * 0.5f, s * 0.2f, s * 0.36f, s * 0.07f),
            sdf::RoundBox(x - ox, y - oy, s * 0.5f, s * 0.47f, s * 0.13f, s * 0.25f, s * 0.02f));
      },
      kWhite);
  if (on) {
    for (int side = -1; side <= 1; side += 2) {
      for (int k = 0; k < 2; ++k) {
        // The strokes stand at 0.2 and 0.1 of the size on the left and at 0.8 and 0.9 on the
        // right. The outer one of each pair, k = 1, is also the longer.
        float bx = s * (0.5f + side * (0.3f + 0.1f * k));
        c.Fill(
            [=](float x, float y) {
              return sdf::Segment(x - ox, y - oy, bx, s * (0.38f - 0.04f * k), bx,
                                  s * (0.62f + 0.04f * k), t / 2);
            },
            kWhite);
      }
    }
  } else {
    c.Fill(
        [=](float x, float y) {
          return sdf::Segment(x - ox, y - oy, s * 0.18f, s * 0.82f, s * 0.82f, s * 0.18f, t / 2);
        },
        kWhite);
  }
}

void PaintTrophy(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float s = std::min(W, H), ox = (W - s) / 2, oy = (H - s) / 2;
  auto cup = [=](float x, float y) {
    float u = x - ox, v = y - oy;
    // The second argument is negative where v is greater than 0.12 s, that is, below that height.
    // It cuts the top off the circle and gives the cup a flat rim.
    float bowl = sdf::Intersect(sdf::Circle(u, v, s * 0.5f, s * 0.2f, s * 0.3f), s * 0.12f - v);
    float handles = sdf::Union(sdf::Ring(u, v, s * 0.2f, s * 0.3f, s * 0.1f, s * 0.035f),
                               sdf::Ring(u, v, s * 0.8f, s * 0.3f, s * 0.1f, s * 0.035f));
    float stem = sdf::RoundBox(u, v, s * 0.5f, s * 0.62f, s * 0.06f, s * 0.12f, s * 0.02f);
    float base = sdf::RoundBox(u, v, s * 0.5f, s * 0.82f, s * 0.22f, s * 0.07f, s * 0.03f);
    return sdf::Union(sdf::Union(bowl, handles), sdf::Union(stem, base));
  };
  c.Fill(
      cup,
      [=](float x, float) {
        return Paint(1, 1, 1, 1).Mixed(Paint(0.78f, 0.78f, 0.78f, 1), (x - ox) / s);
      },
      0, 0, W, H);
  c.Fill(
      [=](float x, float y) {
        return sdf::Segment(x - ox, y - oy, s * 0.36f, s * 0.2f, s * 0.4f, s * 0.38f,
                            std::max(0.6f, s * 0.03f));
      },
      kWhite.WithAlpha(0.9f));
}

void PaintPadlock(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float s = std::min(W, H), ox = (W - s) / 2, oy = (H - s) / 2;
  c.Fill(
      [=](float x, float y) {
        float u = x - ox, v = y - oy;
        // Just the part of the ring above 0.45 s is kept. The lock's body starts at 0.42 s, so it
        // covers the cut ends of the shackle.
        float shackle =
            v < s * 0.45f ? sdf::Ring(u, v, s * 0.5f, s * 0.38f, s * 0.18f, s * 0.055f) : 1e9f;
        return sdf::Union(shackle,
                          sdf::RoundBox(u, v, s * 0.5f, s * 0.64f, s * 0.3f, s * 0.22f, s * 0.06f));
      },
      Paint(0.85f, 0.85f, 0.85f, 1));
  c.Fill(
      [=](float x, float y) {
        return sdf::Union(
            sdf::Circle(x - ox, y - oy, s * 0.5f, s * 0.6f, s * 0.06f),
            sdf::Segment(x - ox, y - oy, s * 0.5f, s * 0.6f, s * 0.5f, s * 0.74f, s * 0.03f));
      },
      Paint(0.45f, 0.45f, 0.45f, 1));
}

// --- walls -------------------------------------------------------------------------------

struct WallStyle {
  Paint top, bottom;
  int pattern;  // see PaintWall
};

constexpr WallStyle kWalls[SpriteArt::WALL_COUNT] = {
    {{0.36f, 0.42f, 0.72f, 1}, {0.20f, 0.18f, 0.40f, 1}, 0},  // dusk with soft lights
    {{0.99f, 0.78f, 0.62f, 1}, {0.92f, 0.48f, 0.56f, 1}, 1},  // sunset stripes
    {{0.36f, 0.72f, 0.74f, 1}, {0.16f, 0.44f, 0.52f, 1}, 2},  // tiles
    {{0.62f, 0.44f, 0.30f, 1}, {0.42f, 0.28f, 0.18f, 1}, 3},  // wooden boards
    {{0.10f, 0.14f, 0.32f, 1}, {0.03f, 0.04f, 0.12f, 1}, 4},  // night sky
    {{0.72f, 0.92f, 0.84f, 1}, {0.46f, 0.76f, 0.68f, 1}, 5},  // polka dots
    {{0.72f, 0.36f, 0.30f, 1}, {0.50f, 0.22f, 0.20f, 1}, 6},  // bricks
    {{0.78f, 0.70f, 0.92f, 1}, {0.52f, 0.44f, 0.74f, 1}, 7},  // diamonds
    {{0.60f, 0.86f, 0.98f, 1}, {0.90f, 0.96f, 0.86f, 1}, 8},  // hills
    {{0.22f, 0.22f, 0.26f, 1}, {0.10f, 0.10f, 0.13f, 1}, 9},  // charcoal with confetti
};

// Packs a colour as 0xAARRGGBB with full alpha, rounding to the nearest step. The clamp is needed
// because patterns brighten past 1: a red of 0.99 times 1.03 would give 260, which doesn't fit in
// eight bits and would come out as 4.
uint32_t PackOpaque(float r, float g, float b) {
  auto q = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return 0xFF000000u | (q(r) << 16) | (q(g) << 8) | q(b);
}

// Paints the part of a FW x FH wall that starts at (ox, oy) into c.
void PaintWall(int index, PixelCanvas& c, int FW, int FH, int ox, int oy) {
  const WallStyle& w =
      kWalls[((index % SpriteArt::WALL_COUNT) + SpriteArt::WALL_COUNT) % SpriteArt::WALL_COUNT];
  const int W = c.width(), H = c.height();
  // The unit depends on the whole wall, not on the part being painted, or the parts would differ
  // in scale. A wall of 1080 x 1920 gives max(1080, 960) / 9 = 120 pixels.
  const float unit = std::max(FW, FH / 2) / 9.0f;  // pattern size follows the picture
  std::vector<uint32_t>& px = c.pixels();
  // The patterns without a pattern of their own (the plain gradients under scattered shapes).
  const bool plain = w.pattern == 0 || w.pattern == 4 || w.pattern == 9;
  for (int y = 0; y < H; ++y) {
    const int gy = y + oy;
    // The gradient uses the row within the whole wall, so it continues from one part to the next.
    // A wall one pixel high would divide by zero and takes the top colour instead.
    const float t = FH > 1 ? std::clamp(static_cast<float>(gy) / (FH - 1), 0.0f, 1.0f) : 0;
    const Paint base = w.top.Mixed(w.bottom, t);
    // Rows are addressed straight in the pixel store, which relies on it being W pixels per row
    // with no padding.
    uint32_t* row = &px[static_cast<size_t>(y) * W];
    if (plain) {
      std::fill(row, row + W, PackOpaque(base.r, base.g, base.b));
      continue;
    }
    // A pattern changes the brightness by a few values: each is packed once per row.
    float lastK = -1;
    // lastK starts at -1, a brightness no pattern produces, so the first pixel that needs this
    // value computes it.
    uint32_t lastPacked = 0;
    for (int x = 0; x < W; ++x) {
      const int gx = x + ox;
      float k = 1.0f;  // brightness change of the pattern
      const float fx = gx / unit, fy = gy / unit;
      switch (w.pattern) {
        case 1:
          // Adding fx and fy makes the stripes diagonal, and the parity of the stripe's number
          // picks its shade. A sum of 0.5 gives 0.6, stripe 0, the darker one; a sum of 1 gives
          // 1.2, stripe 1, the lighter.
          k = (static_cast<int>(std::floor((fx + fy) * 1.2f)) & 1) ? 1.03f : 0.98f;
          break;
        case 2: {
          // The fractional parts are the position inside a tile. With a unit of 120 a tile is
          // about 86 pixels wide, and its first 4%, about 3 pixels, is the groove on its left and
          // top.
          float gxf = fx * 1.4f - std::floor(fx * 1.4f), gyf = fy * 1.4f - std::floor(fy * 1.4f);
          k = (gxf < 0.04f || gyf < 0.04f) ? 0.86f : 1.0f + 0.03f * (0.5f - gyf);
          break;
        }
        case 3: {
          // The whole part of bx is the board's number and f the position across it. The number
          // also shifts the grain and seeds a small tint, so neighbouring boards differ.
          float bx = fx * 1.1f, f = bx - std::floor(bx);
          float grain =
              0.03f * std::sin(fy * 9.0f + std::floor(bx) * 2.1f + std::sin(fy * 2.0f) * 2.0f);
          k = (f < 0.03f ? 0.72f : 1.0f + grain) +
              0.05f * (Hash(static_cast<int>(std::floor(bx)), 0, 3) - 0.5f);
          break;
        }
        case 5: {
          // Coordinates inside a cell run from -0.5 to 0.5 around its centre. The dot's radius is
          // the root of 0.05, about 0.22 of a cell, or 18 pixels in an 80 pixel cell at a unit of
          // 120.
          float ax = fx * 1.5f - std::floor(fx * 1.5f) - 0.5f,
                ay = fy * 1.5f - std::floor(fy * 1.5f) - 0.5f;
          k = (ax * ax + ay * ay < 0.05f) ? 1.07f : 1.0f;
          break;
        }
        case 6: {
          // Within this case row is the brick course's number and hides the pixel pointer of the
          // same name, which is what the end of the loop writes through.
          float by = fy * 2.2f, row = std::floor(by);
          // Odd courses are shifted by half a brick, so the upright joints don't line up from one
          // course to the next.
          float bx = fx * 1.1f + (static_cast<int>(row) & 1) * 0.5f;
          float mx = bx - std::floor(bx), my = by - row;
          bool mortar = mx < 0.05f || my < 0.09f;
          k = mortar ? 1.35f
                     : 0.94f +
                           0.12f * Hash(static_cast<int>(std::floor(bx)), static_cast<int>(row), 6);
          break;
        }
        case 7: {
          // The sum of the two distances from the cell's centre is constant along a diamond's
          // edge. Below 0.45 is the face, from there to 0.5 a darker border, and beyond it the
          // ground between the diamonds.
          float d = std::fabs(fx * 1.3f - std::floor(fx * 1.3f) - 0.5f) +
                    std::fabs(fy * 0.9f - std::floor(fy * 0.9f) - 0.5f);
          k = d < 0.45f ? 1.04f : (d < 0.5f ? 0.93f : 0.98f);
          break;
        }
        case 8: {
          float hill1 = FH * (0.80f + 0.04f * std::sin(gx * 6.28f / FW * 1.3f + 0.5f));
          float hill2 = FH * (0.87f + 0.03f * std::sin(gx * 6.28f / FW * 2.1f + 2.0f));
          // The nearer hill is tested first because it stands in front of the other; in the
          // reverse order the farther colour would win everywhere. Hill pixels are stored as they
          // are, and the continue moves on to the next x, past the brightness step below.
          if (gy > hill2) {
            px[static_cast<size_t>(y) * W + x] = PackOpaque(0.38f, 0.66f, 0.36f);
            continue;
          }
          if (gy > hill1) {
            px[static_cast<size_t>(y) * W + x] = PackOpaque(0.52f, 0.78f, 0.45f);
            continue;
          }
          break;
        }
        default:
          break;
      }
      if (k != lastK) {
        lastK = k;
        lastPacked = PackOpaque(base.r * k, base.g * k, base.b * k);
      }
      row[x] = lastPacked;
    }
  }
  // Scattered shapes on top: soft lights, stars, confetti (placed on the whole wall).
  const float Wf = static_cast<float>(FW), Hf = static_cast<float>(FH);
  const float dx0 = static_cast<float>(ox), dy0 = static_cast<float>(oy);
  if (w.pattern == 0 || w.pattern == 4 || w.pattern == 9) {
    int n = w.pattern == 0 ? 14 : 60;
    for (int i = 0; i < n; ++i) {
      // The hash's second argument separates the properties of shape i: 1 and 2 place it, and
      // higher numbers give size, opacity, angle and colour. Subtracting the part's offset keeps a
      // shape that crosses a border whole: one at wall x 500 is drawn at 100 in a part starting at
      // 400. The seed is the index before wrapping, so walls sharing a style can still differ in
      // scatter.
      float sx = Hash(i, 1, index) * Wf - dx0, sy = Hash(i, 2, index) * Hf - dy0;
      if (w.pattern == 0) {
        float r = unit * (0.4f + 1.2f * Hash(i, 3, index));
        c.Fill([=](float x, float y) { return sdf::Circle(x, y, sx, sy, r); },
               [=](float x, float y) {
                 // The light fades from 0.10 at its centre to almost nothing at its rim. Dividing
                 // by r + 1 keeps the value from turning negative within the last pixel of the
                 // edge.
                 return kWhite.WithAlpha(0.10f * (1 - std::hypot(x - sx, y - sy) / (r + 1)));
               },
               sx - r, sy - r, sx + r, sy + r);
      } else if (w.pattern == 4) {
        // With a unit of 120 the radius lies between about 0.84 and 2.5 pixels; on small walls the
        // floor of 0.6 keeps the stars from vanishing.
        float r = std::max(0.6f, unit * 0.007f * (1 + 2 * Hash(i, 3, index)));
        c.Fill([=](float x, float y) { return sdf::Circle(x, y, sx, sy, r); },
               kWhite.WithAlpha(0.5f + 0.5f * Hash(i, 4, index)), sx - r, sy - r, sx + r, sy + r);
      } else {
        // Half a turn of angles is enough, since a stroke looks the same when turned by 180
        // degrees.
        float r = unit * 0.07f, a = Hash(i, 5, index) * kPi;
        float dx = std::cos(a) * r * 1.6f, dy = std::sin(a) * r * 1.6f;
        Paint col = Paint(0.95f, 0.78f, 0.30f, 0.8f)
                        .Mixed(Paint(0.90f, 0.40f, 0.60f, 0.8f), Hash(i, 6, index));
        c.Fill(
            [=](float x, float y) {
              return sdf::Segment(x, y, sx - dx, sy - dy, sx + dx, sy + dy, r * 0.5f);
            },
            col, sx - 2 * r, sy - 2 * r, sx + 2 * r, sy + 2 * r);
      }
    }
  }
  // A soft vignette keeps the eye on the middle.
  std::vector<float> dxs(static_cast<size_t>(W));
  // The horizontal offsets from the wall's middle are the same for all rows, so they are computed
  // once. They are fractions of the full width, from about -0.5 to 0.5, whichever part is painted.
  for (int x = 0; x < W; ++x) dxs[static_cast<size_t>(x)] = (x + ox - Wf / 2) / Wf;
  for (int y = 0; y < H; ++y) {
    const float dy = (y + oy - Hf / 2) / Hf;
    const float dyy = dy * dy;
    uint32_t* row = &px[static_cast<size_t>(y) * W];
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, with the same single-precision steps as below.
    const __m128 one = _mm_set1_ps(1.0f), zero = _mm_setzero_ps(), fade = _mm_set1_ps(0.55f),
                 vdyy = _mm_set1_ps(dyy);
    const __m128i mask = _mm_set1_epi32(255),
                  opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // The vector loop stops when fewer than four pixels remain, and x carries on into the plain
    // loop. For a width of 10 it handles 0 to 7 and leaves 8 and 9.
    for (; x + 4 <= W; x += 4) {
      const __m128 dx = _mm_loadu_ps(&dxs[static_cast<size_t>(x)]);
      const __m128 v = _mm_min_ps(
          _mm_max_ps(_mm_sub_ps(one, _mm_mul_ps(fade, _mm_add_ps(_mm_mul_ps(dx, dx), vdyy))), zero),
          one);
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      // Scales one colour channel of four pixels. The conversion back truncates, as the cast in
      // the plain loop does; rounding here would make the last few columns differ from the rest.
      // The factor is at most 1, so the result stays within its byte when shifted back.
      auto scaled = [&](int shift) {
        const __m128i c = _mm_and_si128(_mm_srli_epi32(p, shift), mask);
        return _mm_slli_epi32(_mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(c), v)), shift);
      };
      const __m128i out =
          _mm_or_si128(_mm_or_si128(opaque, scaled(16)), _mm_or_si128(scaled(8), scaled(0)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
    }
#endif
    for (; x < W; ++x) {
      float dx = dxs[static_cast<size_t>(x)];
      // The factor is 1 in the middle of the wall, about 0.86 at the middle of an edge and about
      // 0.73 in a corner. A channel of 200 at the middle of an edge becomes 172.5 and is stored as
      // 172. This step multiplies the pixels in place, so it has to run once, after the shapes.
      float v = std::clamp(1.0f - 0.55f * (dx * dx + dyy), 0.0f, 1.0f);
      uint32_t& p = row[x];
      uint32_t r = static_cast<uint32_t>(((p >> 16) & 255) * v),
               g = static_cast<uint32_t>(((p >> 8) & 255) * v),
               b = static_cast<uint32_t>((p & 255) * v);
      p = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
}

// The sprites painted by name alone.
struct Named {
  const char* name;
  // A plain function pointer, so a lambda in the table can't capture anything; the on and off
  // variants pass their flag as a constant.
  void (*paint)(PixelCanvas&);
};

constexpr Named kNamed[] = {
    {"Stopper", PaintStopper},
    {"Question", PaintQuestion},
    {"RewardIcon", PaintRewardIcon},
    {"PlusIcon", PaintPlusIcon},
    {"TutTick", PaintTick},
    {"TutCross", PaintCross},
    {"Coin", PaintCoin},
    {"Hand", PaintHand},
    {"SoundOn", [](PixelCanvas& c) { PaintSpeaker(c, true); }},
    {"SoundOff", [](PixelCanvas& c) { PaintSpeaker(c, false); }},
    {"HapticOn", [](PixelCanvas& c) { PaintPhone(c, true); }},
    {"HapticOff", [](PixelCanvas& c) { PaintPhone(c, false); }},
    {"AchieIconUnlock", PaintTrophy},
    {"AchieIconLock", PaintPadlock},
    {"Spinner", PaintSpinner},
    {"Droplet", PaintDroplet},
    {"Sparkle", PaintSparkle},
};

// Names have to match exactly, including case. The result points into the constant table and stays
// valid; it is null for an unknown name.
const Named* FindNamed(const std::string& name) {
  for (const Named& n : kNamed) {
    if (name == n.name) return &n;
  }
  return nullptr;
}

}  // namespace

// Gives the number as written, without wrapping it: "Bottle12_Mask" gives 12, and wrapping is left
// to the skin lookup. Callers have to test for a value rather than for non-zero, as skin 0 is
// valid.
std::optional<int> SpriteArt::SkinOf(const std::string& name) {
  if (auto k = NumberAfter(name, "Bottle", "_Body")) return k;
  return NumberAfter(name, "Bottle", "_Mask");
}

// The skin stores its radius as a fraction of the half width and this returns one of the full
// width, hence the 0.5: a bottom of 0.30 gives 0.15. A name that isn't a mask gets the value of
// skin 0.
float SpriteArt::MaskBottomRadius(const std::string& maskName) {
  auto k = NumberAfter(maskName, "Bottle", "_Mask");
  return SkinAt(k.value_or(0)).bottom * 0.5f;
}

// Accepts the same names as Draw without painting. The two have to be extended together when a new
// kind of name is added.
bool SpriteArt::Known(const std::string& name) {
  return FindNamed(name) != nullptr || SkinOf(name).has_value() || IsBackground(name);
}

// The coin is painted in greys and takes its gold from this colour; other names get white.
Color SpriteArt::WorldHue(const std::string& name) {
  if (name == "Coin") return {1.0f, 0.82f, 0.2f, 1.0f};
  return Color::White();
}

bool SpriteArt::IsBackground(const std::string& name) {
  return NumberAfter(name, "Wall", "").has_value();
}

// Paints a window of the wall whose top left corner is at the offsets. The full size has to be the
// same for all parts of one wall, because it sets the gradient, the pattern's scale and the
// scatter. A name that isn't a wall leaves the part untouched and reports nothing.
void SpriteArt::DrawBackgroundPart(const std::string& name, PixelCanvas& part, int fullWidth,
                                   int fullHeight, int offsetX, int offsetY) {
  if (auto w = NumberAfter(name, "Wall", ""))
    PaintWall(*w, part, fullWidth, fullHeight, offsetX, offsetY);
}

void SpriteArt::PaintPanel(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  // The radius stops growing at 28 pixels and the lip at 6, so large panels keep modest corners. A
  // 200 x 100 panel gets 28 and 6.
  const float r = std::min(std::min(W, H) * 0.28f, 28.0f);
  const float lip = std::clamp(std::min(W, H) * 0.06f, 1.0f, 6.0f);
  // A darker lip under the face gives the panel some depth; the face is lit from the top.
  c.Fill([=](float x,
             float y) { return sdf::RoundBox(x, y, W / 2, H / 2, W / 2 - 0.5f, H / 2 - 0.5f, r); },
         Paint(0.72f, 0.72f, 0.74f, 1));
  // Moving the centre up and shortening the half height, both by half the lip, keeps the top edge
  // in place and raises just the bottom one. At height 100 with a lip of 6 the face spans 0.5 to
  // 93.5 over a base that ends at 99.5.
  c.Fill(
      [=](float x, float y) {
        return sdf::RoundBox(x, y, W / 2, H / 2 - lip / 2, W / 2 - 0.5f, H / 2 - 0.5f - lip / 2, r);
      },
      [=](float, float y) { return Paint(1, 1, 1, 1).Mixed(Paint(0.9f, 0.9f, 0.92f, 1), y / H); },
      0, 0, W, H);
  c.Fill(
      [=](float x, float y) {
        return sdf::RoundBox(x, y, W / 2, H * 0.16f + lip, W / 2 - r * 0.6f - 1,
                             std::max(0.8f, H * 0.05f), H * 0.05f);
      },
      kWhite.WithAlpha(0.35f));
}

// The canvas stands for the whole body, not the cavity, so the picture lines up with a body of the
// same size and skin.
void SpriteArt::PaintSampleLiquid(int skin, PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float cx = W / 2, inHalf = kInnerHalfW * W, top = kInnerTop * H, bottom = kInnerBottom * H;
  const float r = SkinAt(skin).bottom * inHalf;
  const Paint colors[3] = {
      {0.95f, 0.36f, 0.42f, 1}, {0.30f, 0.68f, 0.95f, 1}, {0.98f, 0.80f, 0.30f, 1}};
  // Three layers of a fifth each fill 60% of the cavity. At height 100 a layer is 18.12 pixels,
  // and the lowest spans 79.38 to 97.5.
  const float layer = (bottom - top) * 0.2f;
  for (int k = 0; k < 3; ++k) {
    float y1 = bottom - k * layer, y0 = bottom - (k + 1) * layer;
    c.Fill(
        [=](float x, float y) {
          float cav =
              sdf::RoundBox2(x, y, cx, (top + bottom) / 2, inHalf, (bottom - top) / 2, 0, r);
          // The larger of the two differences is negative just between y0 and y1, which makes a
          // level slab. Intersecting it with the cavity gives the bottom layer the skin's rounded
          // corners.
          return sdf::Intersect(cav, std::max(y0 - y, y - y1));
        },
        colors[k], 0, y0 - 1, W, y1 + 1);
  }
}

// Tries the numbered forms first and then the table of fixed names. An unknown name returns false
// and leaves the canvas as it was.
bool SpriteArt::Draw(const std::string& name, PixelCanvas& canvas) {
  if (auto k = NumberAfter(name, "Bottle", "_Body")) {
    PaintBody(*k, canvas);
  } else if (auto m = NumberAfter(name, "Bottle", "_Mask")) {
    PaintMask(*m, canvas);
  } else if (auto w = NumberAfter(name, "Wall", "")) {
    // The canvas is taken as the whole wall, so the offsets are zero. Painting the same wall in
    // parts of this full size follows the same formulas.
    PaintWall(*w, canvas, canvas.width(), canvas.height(), 0, 0);
  } else if (const Named* n = FindNamed(name)) {
    n->paint(canvas);
  } else {
    return false;
  }
  return true;
}

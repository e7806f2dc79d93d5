/*
 * Paints the sprites from signed-distance shapes: a painter stacks fills from back to front, so
 * the order of its Fill calls is the layering. Sizes are fractions of the canvas, often with a
 * minimum in pixels so that thin details survive on small sprites. Draw looks a name up in the
 * table of fixed sprites and then tries it as a palette. Wall icons take another path: WallOfIcon
 * names the wall, and PaintWallIcon gets that wall already painted.
 */
#include "screens/art/shop_art.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "screens/palette_icon_name.h"

using engine::Paint;
using engine::PixelCanvas;
namespace sdf = engine::sdf;

namespace {

const Paint kWhite{1, 1, 1, 1};
const Paint kGold{1.00f, 0.82f, 0.20f, 1};

// A tile card inset by `inset` pixels: a face shaded from top to bottom, a rim and a soft
// light along the top edge. Radius and rim follow the card's size.
struct CardLook {
  Paint faceTop, faceBottom, rim;
  float rimWidth;  // as a fraction of the card's smaller side
};

// The half pixel holds the outline just inside the canvas. On a 100x100 canvas with inset 0, side
// is 99, which gives a corner radius of 12.87 and, for kNormalCard, a rim of 1.78 pixels.
void PaintCard(PixelCanvas& c, float inset, const CardLook& look) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float hw = W / 2 - inset - 0.5f, hh = H / 2 - inset - 0.5f;
  const float side = std::min(hw, hh) * 2;
  const float r = std::max(2.0f, side * 0.13f);
  const float rim = std::max(1.5f, side * look.rimWidth);
  // The face gradient divides by height, so it stays at least 1 even when the inset uses up the
  // whole canvas.
  const float top = inset, height = std::max(1.0f, H - 2 * inset);
  c.Fill([=](float x, float y) { return sdf::RoundBox(x, y, W / 2, H / 2, hw, hh, r); }, look.rim);
  // The face covers all but the border of the rim-coloured shape below it. Its radius shrinks by
  // the same amount as its sides, which keeps the rim equally wide around the corners.
  c.Fill(
      [=](float x, float y) {
        return sdf::RoundBox(x, y, W / 2, H / 2, hw - rim, hh - rim, std::max(1.0f, r - rim));
      },
      [=](float, float y) {
        return look.faceTop.Mixed(look.faceBottom, std::clamp((y - top) / height, 0.0f, 1.0f));
      },
      0, 0, W, H);
  // Light along the top of the face.
  c.Fill(
      [=](float x, float y) {
        return sdf::RoundBox(x, y, W / 2, top + rim + height * 0.035f, hw - rim - r * 0.6f,
                             std::max(0.8f, height * 0.012f), height * 0.012f);
      },
      kWhite.WithAlpha(0.16f));
}

const CardLook kNormalCard{
    {0.22f, 0.27f, 0.45f, 1}, {0.15f, 0.18f, 0.32f, 1}, {0.45f, 0.54f, 0.84f, 1}, 0.018f};
const CardLook kSelectCard{{0.27f, 0.31f, 0.52f, 1}, {0.18f, 0.21f, 0.37f, 1}, kGold, 0.030f};
const CardLook kLockCard{
    {0.14f, 0.16f, 0.26f, 1}, {0.10f, 0.12f, 0.20f, 1}, {0.27f, 0.30f, 0.42f, 1}, 0.016f};

void PaintSelectCard(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  // On a 200x200 canvas the glow is 6 pixels. It is also the inset passed to PaintCard, so the
  // card ends where the glow begins.
  const float glow = ShopArt::SELECT_GLOW * std::min(W, H);
  const float side = std::min(W, H);
  const float r = std::max(2.0f, (side - 2 * glow) * 0.13f);
  // A warm glow around the card, fading outwards.
  for (int k = 4; k >= 1; --k) {
    // Grows by 6, 4.5, 3 and then 1.5 pixels for a glow of 6. All four faint shapes overlap next
    // to the card and only the widest reaches the outer edge, which makes the fade; the widest
    // still ends half a pixel inside the canvas.
    float grow = glow * k / 4.0f;
    c.Fill(
        [=](float x, float y) {
          return sdf::RoundBox(x, y, W / 2, H / 2, W / 2 - glow + grow - 0.5f,
                               H / 2 - glow + grow - 0.5f, r + grow);
        },
        kGold.WithAlpha(0.10f));
  }
  PaintCard(c, glow, kSelectCard);
}

void PaintSelectMark(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float s = std::min(W, H), R = s / 2 - 0.5f;
  c.Fill([=](float x, float y) { return sdf::Circle(x, y, W / 2, H / 2 + s * 0.03f, R * 0.96f); },
         Paint(0.05f, 0.08f, 0.15f, 0.45f));
  c.Fill([=](float x, float y) { return sdf::Circle(x, y, W / 2, H / 2, R * 0.94f); }, kWhite);
  // Smaller than the white disc by 0.14 R, which leaves a white ring around the green: about 4.4
  // pixels on a 64-pixel sprite.
  c.Fill([=](float x, float y) { return sdf::Circle(x, y, W / 2, H / 2, R * 0.80f); },
         [=](float, float y) {
           return Paint(0.36f, 0.86f, 0.45f, 1).Mixed(Paint(0.18f, 0.62f, 0.30f, 1), y / H);
         },
         0, 0, W, H);
  const float t = std::max(0.8f, s * 0.075f);
  // The two strokes share their lower point, and joining them in one fill keeps the corner of the
  // tick seamless.
  c.Fill(
      [=](float x, float y) {
        return sdf::Union(sdf::Segment(x, y, W / 2 - s * 0.22f, H / 2 + s * 0.01f,
                                       W / 2 - s * 0.06f, H / 2 + s * 0.17f, t),
                          sdf::Segment(x, y, W / 2 - s * 0.06f, H / 2 + s * 0.17f,
                                       W / 2 + s * 0.24f, H / 2 - s * 0.16f, t));
      },
      kWhite);
}

void PaintUnselectMark(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float s = std::min(W, H), R = s / 2 - 0.5f;
  c.Fill([=](float x, float y) { return sdf::Circle(x, y, W / 2, H / 2, R * 0.86f); },
         Paint(0.04f, 0.06f, 0.12f, 0.35f));
  c.Fill(
      [=](float x, float y) {
        return sdf::Ring(x, y, W / 2, H / 2, R * 0.82f, std::max(0.8f, s * 0.05f));
      },
      kWhite.WithAlpha(0.55f));
}

void PaintLock(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  // The lock is laid out in a centred square of side s, so it keeps its proportions on a canvas
  // that isn't square. On 120x100, s is 100, ox is 10 and oy is 0.
  const float s = std::min(W, H), ox = (W - s) / 2, oy = (H - s) / 2;
  auto shackle = [=](float x, float y) {
    float u = x - ox, v = y - oy;
    // Cuts the ring to an arch: below 0.46 s the huge distance counts as far outside. The body
    // starts at 0.64 s - 0.22 s = 0.42 s and is painted later, so it hides the cut ends.
    return v < s * 0.46f ? sdf::Ring(u, v, s * 0.5f, s * 0.36f, s * 0.17f, s * 0.055f) : 1e9f;
  };
  auto body = [=](float x, float y) {
    return sdf::RoundBox(x - ox, y - oy, s * 0.5f, s * 0.64f, s * 0.29f, s * 0.22f, s * 0.07f);
  };
  // A soft shadow under the whole lock keeps it readable on any tile.
  c.Fill(
      [=](float x, float y) {
        // Taking 0.03 s from y moves the shape down by that much, and taking it from the distance
        // widens the shape on every side.
        return sdf::Union(shackle(x, y - s * 0.03f), body(x, y - s * 0.03f)) - s * 0.03f;
      },
      Paint(0.02f, 0.03f, 0.08f, 0.45f));
  c.Fill(
      shackle,
      [=](float x, float) {
        return Paint(0.92f, 0.93f, 0.96f, 1).Mixed(Paint(0.62f, 0.65f, 0.72f, 1), (x - ox) / s);
      },
      0, 0, W, H);
  c.Fill(
      body,
      [=](float, float y) {
        return Paint(1.00f, 0.86f, 0.36f, 1).Mixed(Paint(0.90f, 0.58f, 0.12f, 1), (y - oy) / s);
      },
      0, 0, W, H);
  c.Fill(
      [=](float x, float y) {
        return sdf::RoundBox(x - ox, y - oy, s * 0.5f, s * 0.47f, s * 0.24f,
                             std::max(0.6f, s * 0.02f), s * 0.02f);
      },
      kWhite.WithAlpha(0.45f));
  c.Fill(
      [=](float x, float y) {
        return sdf::Union(
            sdf::Circle(x - ox, y - oy, s * 0.5f, s * 0.61f, s * 0.055f),
            sdf::Segment(x - ox, y - oy, s * 0.5f, s * 0.62f, s * 0.5f, s * 0.74f, s * 0.025f));
      },
      Paint(0.42f, 0.25f, 0.06f, 1));
}

void PaintLockMask(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  // The same fraction as the card's corners in PaintCard, so the shade follows the tile's outline:
  // 13 pixels against the card's 12.87 at 100x100.
  const float r = std::max(2.0f, std::min(W, H) * 0.13f);
  c.Fill([=](float x,
             float y) { return sdf::RoundBox(x, y, W / 2, H / 2, W / 2 - 0.5f, H / 2 - 0.5f, r); },
         Paint(0.03f, 0.04f, 0.10f, 0.55f));
}

void PaintTabOn(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float r = std::min(W, H) * 0.3f;
  // The lip is 3 pixels on a tab 50 high and stops growing at 7, so large tabs don't get a heavy
  // edge.
  const float lip = std::clamp(std::min(W, H) * 0.06f, 1.0f, 7.0f);
  c.Fill([=](float x,
             float y) { return sdf::RoundBox(x, y, W / 2, H / 2, W / 2 - 0.5f, H / 2 - 0.5f, r); },
         Paint(0.80f, 0.50f, 0.10f, 1));
  // Half the lip comes off both the centre and the half height, so the top edges of the two shapes
  // coincide and the darker one shows only as a strip along the bottom.
  c.Fill(
      [=](float x, float y) {
        return sdf::RoundBox(x, y, W / 2, H / 2 - lip / 2, W / 2 - 0.5f, H / 2 - 0.5f - lip / 2, r);
      },
      [=](float, float y) {
        return Paint(1.00f, 0.88f, 0.36f, 1).Mixed(Paint(0.98f, 0.68f, 0.18f, 1), y / H);
      },
      0, 0, W, H);
  c.Fill(
      [=](float x, float y) {
        return sdf::RoundBox(x, y, W / 2, H * 0.2f, W / 2 - r, std::max(0.8f, H * 0.05f),
                             H * 0.05f);
      },
      kWhite.WithAlpha(0.40f));
}

// "PaletteIcon:...": the palette's colours poured into small bottles, four layers each,
// bottom first, left to right.
void PaintPaletteIcon(const std::vector<engine::Color>& colors, PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  constexpr int kLayers = 4;
  // Rounds up, so 9 colours need 3 bottles. The lower bound gives an empty palette one empty
  // bottle and keeps the divisions by tubes valid; the upper bound means that colours after the
  // sixteenth aren't drawn.
  const int tubes = std::clamp(static_cast<int>((colors.size() + kLayers - 1) / kLayers), 1, 4);
  const float gap = W * 0.06f;
  // There is a gap on both sides of each bottle, hence one more gap than bottles: with W = 100 and
  // 2 bottles, gap is 6 and tubeW is (100 - 18) / 2 = 41.
  const float tubeW = (W - gap * (tubes + 1)) / tubes;
  const float glass = std::max(1.0f, tubeW * 0.09f);
  const float top = H * 0.06f, bottom = H - std::max(1.0f, H * 0.02f);
  const float innerTop = top + H * 0.08f;
  const float layer = (bottom - glass - innerTop) / kLayers;
  for (int t = 0; t < tubes; ++t) {
    const float cx = gap + tubeW / 2 + t * (tubeW + gap);
    const float hw = tubeW / 2;
    auto outer = [=](float x, float y) {
      return sdf::RoundBox2(x, y, cx, (top + bottom) / 2, hw, (bottom - top) / 2, 0, hw);
    };
    auto inner = [=](float x, float y) {
      return sdf::RoundBox2(x, y, cx, (top + bottom) / 2, hw - glass, (bottom - top) / 2 - glass, 0,
                            hw - glass);
    };
    c.Fill(outer, Paint(0.93f, 0.97f, 1.0f, 0.85f));
    c.Fill(inner, Paint(0.10f, 0.12f, 0.22f, 0.9f));
    for (int k = 0; k < kLayers; ++k) {
      const size_t i = static_cast<size_t>(t * kLayers + k);
      // The last bottle may be partly filled; its remaining layers keep the dark interior.
      if (i >= colors.size()) break;
      const engine::Color col = colors[i];
      // y grows downwards, so layer 0 rests on the bottom glass and each further k lies one layer
      // higher.
      const float y1 = bottom - glass - k * layer, y0 = y1 - layer;
      c.Fill(
          [=](float x, float y) { return sdf::Intersect(inner(x, y), std::max(y0 - y, y - y1)); },
          [=](float x, float) {
            Paint p(col.r, col.g, col.b, 1);
            // The lightening peaks at 0.18, a little left of the bottle's centre, and falls to
            // nothing half of hw to either side.
            return p.Mixed(
                kWhite, 0.18f * std::max(0.0f, 1 - std::fabs(x - (cx - hw * 0.35f)) / (hw * 0.5f)));
          },
          0, y0 - 1, W, y1 + 1);
    }
    // The rim of the mouth and a reflection down the left side.
    c.Fill(
        [=](float x, float y) {
          return sdf::RoundBox(x, y, cx, top + glass * 0.5f, hw + glass * 0.8f, glass, glass);
        },
        Paint(0.97f, 0.99f, 1.0f, 1));
    c.Fill(
        [=](float x, float y) {
          return sdf::Segment(x, y, cx - hw * 0.45f, innerTop + layer * 0.3f, cx - hw * 0.45f,
                              bottom - layer * 0.8f, std::max(0.6f, hw * 0.12f));
        },
        kWhite.WithAlpha(0.35f));
  }
}

struct Named {
  const char* name;
  void (*paint)(PixelCanvas&);
};

// Lambdas without captures convert to plain function pointers, so the two cards that differ only
// in their look share the table with the ordinary painters. A new row is enough for both Known and
// Draw to accept a name.
constexpr Named kNamed[] = {
    {"ShopStrokeNormal", [](PixelCanvas& c) { PaintCard(c, 0, kNormalCard); }},
    {"ShopStrokeSelect", PaintSelectCard},
    {"ShopStrokeLock", [](PixelCanvas& c) { PaintCard(c, 0, kLockCard); }},
    {"ShopSelectMark", PaintSelectMark},
    {"ShopUnselectMark", PaintUnselectMark},
    {"ShopLock", PaintLock},
    {"ShopLockMask", PaintLockMask},
    {"ShopTabOn", PaintTabOn},
};

const Named* FindNamed(const std::string& name) {
  for (const Named& n : kNamed) {
    if (name == n.name) return &n;
  }
  return nullptr;
}

}  // namespace

// Asks the same two lookups as Draw. Keep them in step, or a name could be reported as known and
// then not be painted.
bool ShopArt::Known(const std::string& name) {
  return FindNamed(name) != nullptr || PaletteIconColors(name).has_value();
}

bool ShopArt::Draw(const std::string& name, PixelCanvas& canvas) {
  if (const Named* n = FindNamed(name)) {
    n->paint(canvas);
  } else if (auto colors = PaletteIconColors(name)) {
    PaintPaletteIcon(*colors, canvas);
  } else {
    // Nothing has been painted at this point, so the canvas is unchanged for an unknown name.
    return false;
  }
  return true;
}

std::optional<std::string> ShopArt::WallOfIcon(const std::string& name) {
  const std::string prefix = "WallIcon";
  // A name shorter than the prefix simply compares unequal. The rest isn't checked for being a
  // number: "WallIcon7" gives "Wall7", and "WallIcon" alone gives "Wall".
  if (name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  return "Wall" + name.substr(prefix.size());
}

void ShopArt::PaintWallIcon(const PixelCanvas& picture, PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float shadow = std::max(1.0f, std::min(W, H) * 0.03f);
  // Leaves room for the shadow below the picture. With H = 100 the shadow is 3 and cy is 48.5, so
  // the picture spans 0.5 to 96.5 and its shadow ends at 99.5.
  const float hw = W / 2 - 0.5f, hh = H / 2 - 0.5f - shadow / 2;
  const float r = std::max(2.0f, std::min(W, H) * 0.10f);
  const float cy = H / 2 - shadow / 2;
  auto shape = [=](float x, float y) { return sdf::RoundBox(x, y, W / 2, cy, hw, hh, r); };
  c.Fill([=](float x, float y) { return shape(x, y - shadow); }, Paint(0.02f, 0.03f, 0.08f, 0.5f));
  c.Fill(
      shape,
      [&picture](float x, float y) {
        // Reads the picture pixel for pixel, without scaling; the clamp repeats the border pixels
        // beyond its edge. The picture must have at least one pixel, since the clamp needs an
        // upper bound of 0 or more.
        int px = std::clamp(static_cast<int>(x), 0, picture.width() - 1);
        int py = std::clamp(static_cast<int>(y), 0, picture.height() - 1);
        uint32_t v = picture.At(px, py);
        // The top byte of the pixel is ignored and the icon is painted opaque.
        return Paint(((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1);
      },
      0, 0, W, H);
  const float rim = std::max(1.0f, std::min(W, H) * 0.018f);
  // Turns the filled shape into a band lying wholly inside its edge: with a rim of 1.8, distances
  // between -1.8 and 0 come out negative, and the middle of the band, at -0.9, gives -0.9.
  c.Fill([=](float x, float y) { return std::fabs(shape(x, y) + rim / 2) - rim / 2; },
         kWhite.WithAlpha(0.75f));
}

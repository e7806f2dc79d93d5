/*
 * Paints the sprites of the form fields straight onto a pixel canvas, without image files. A table
 * pairs each sprite name with a paint routine; Known and Draw share one lookup, so a name that is
 * known can also be drawn. The routines work in layers, later fills covering earlier ones, and
 * take their sizes from the canvas, with lower limits on some so that details survive on small
 * ones.
 */
#include "deposit/art/field_art.h"

#include <algorithm>

using engine::Paint;
using engine::PixelCanvas;
namespace sdf = engine::sdf;

namespace {

const Paint kWhite{1, 1, 1, 1};

void PaintBox(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  // Half a pixel stays free on each side, so the rounded outline is not cut off at the canvas
  // edge.
  const float hw = W / 2 - 0.5f, hh = H / 2 - 0.5f;
  const float r = std::max(2.0f, std::min(W, H) * 0.24f);
  const float rim = std::max(1.5f, std::min(W, H) * 0.035f);
  // The corner radius shrinks by the rim's width, which keeps the rim even around the corners: a
  // 100x50 canvas has r = 12 and rim = 1.75, so the face gets 10.25.
  auto face = [=](float x, float y) {
    return sdf::RoundBox(x, y, W / 2, H / 2, hw - rim, hh - rim, std::max(1.0f, r - rim));
  };
  c.Fill([=](float x, float y) { return sdf::RoundBox(x, y, W / 2, H / 2, hw, hh, r); },
         [=](float, float y) {
           return Paint(0.36f, 0.43f, 0.66f, 1).Mixed(Paint(0.52f, 0.60f, 0.86f, 1), y / H);
         },
         0, 0, W, H);
  c.Fill(
      face,
      [=](float, float y) {
        // The factor 1.6 ends the gradient early: the lighter colour is reached at 62.5% of the
        // height and holds from there down.
        return Paint(0.93f, 0.92f, 0.88f, 1)
            .Mixed(Paint(0.99f, 0.98f, 0.95f, 1), std::clamp(y / H * 1.6f, 0.0f, 1.0f));
      },
      0, 0, W, H);
  // The shade under the top edge makes the face look sunk into the rim.
  const float shade = std::max(1.0f, H * 0.07f);
  c.Fill(
      [=](float x, float y) {
        // The band is wider than the face, so the intersection trims it to the face's rounded
        // corners and keeps it off the rim.
        return sdf::Intersect(face(x, y),
                              sdf::RoundBox(x, y, W / 2, rim + shade / 2, hw, shade / 2, 0));
      },
      [=](float, float y) {
        return Paint(0.10f, 0.12f, 0.22f, 0.16f * (1 - std::clamp((y - rim) / shade, 0.0f, 1.0f)));
      },
      0, 0, W, H);
}

// A round badge: a soft shadow, a white ring and a face shaded from `top` to `bottom`; the
// glyph is painted over it by the caller. Returns the badge's size s.
float PaintBadge(PixelCanvas& c, Paint top, Paint bottom) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  // The shorter side sets the size, so the badge stays round and centred on a canvas that is not
  // square.
  const float s = std::min(W, H), R = s / 2 - 0.5f;
  c.Fill([=](float x, float y) { return sdf::Circle(x, y, W / 2, H / 2 + s * 0.035f, R * 0.95f); },
         Paint(0.03f, 0.04f, 0.10f, 0.40f));
  c.Fill([=](float x, float y) { return sdf::Circle(x, y, W / 2, H / 2, R * 0.93f); }, kWhite);
  c.Fill([=](float x, float y) { return sdf::Circle(x, y, W / 2, H / 2, R * 0.80f); },
         [=](float, float y) { return top.Mixed(bottom, y / H); }, 0, 0, W, H);
  return s;
}

void PaintWrong(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float s = PaintBadge(c, Paint(0.98f, 0.42f, 0.40f, 1), Paint(0.80f, 0.17f, 0.20f, 1));
  const float a = s * 0.16f, t = std::max(0.8f, s * 0.07f);
  c.Fill(
      [=](float x, float y) {
        return sdf::Union(sdf::Segment(x, y, W / 2 - a, H / 2 - a, W / 2 + a, H / 2 + a, t),
                          sdf::Segment(x, y, W / 2 - a, H / 2 + a, W / 2 + a, H / 2 - a, t));
      },
      kWhite);
}

void PaintOk(PixelCanvas& c) {
  const float W = static_cast<float>(c.width()), H = static_cast<float>(c.height());
  const float s = PaintBadge(c, Paint(0.40f, 0.88f, 0.48f, 1), Paint(0.16f, 0.60f, 0.29f, 1));
  const float t = std::max(0.8f, s * 0.07f);
  // Both strokes of the tick end in this point, which joins them without a gap. On a 100x100
  // canvas they run from (30, 51) to (45, 65) and on to (72, 35).
  const float kx = W / 2 - s * 0.05f, ky = H / 2 + s * 0.15f;
  c.Fill(
      [=](float x, float y) {
        return sdf::Union(sdf::Segment(x, y, W / 2 - s * 0.20f, H / 2 + s * 0.01f, kx, ky, t),
                          sdf::Segment(x, y, kx, ky, W / 2 + s * 0.22f, H / 2 - s * 0.15f, t));
      },
      kWhite);
}

struct Named {
  const char* name;
  void (*paint)(PixelCanvas&);
};

// A new sprite needs only a routine and a row here. Names match exactly, including case.
constexpr Named kNamed[] = {
    {"InputBox", PaintBox},
    {"InputWrongMark", PaintWrong},
    {"InputOkMark", PaintOk},
};

const Named* Find(const std::string& name) {
  for (const Named& n : kNamed)
    if (name == n.name) return &n;
  return nullptr;
}

}  // namespace

bool FieldArt::Known(const std::string& name) { return Find(name) != nullptr; }

bool FieldArt::Draw(const std::string& name, PixelCanvas& canvas) {
  const Named* n = Find(name);
  // An unknown name leaves the canvas untouched.
  if (!n) return false;
  n->paint(canvas);
  return true;
}

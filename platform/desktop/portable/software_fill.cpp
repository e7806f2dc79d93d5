/*
 * Fill reads the index list three at a time and holds one triangle back until the next shows
 * whether the two make a plain rectangle; Rect or Triangle then draws. Both cut their box with
 * ClipTo before they touch a pixel. Triangle steps three integer edge functions across the box,
 * collects each row in row_ and has SoftwareBlend put the covered span on the picture. Fill checks
 * no range itself, so Fits has to be asked first.
 */
#include "platform/desktop/portable/software_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/desktop/portable/software_blend.h"

namespace engine {

namespace {

// Corners are cut to whole pixels and kept with one bit below the pixel (half pixels).
constexpr int kFixedBits = 1;
// Beyond this, SDL's products of corner differences leave the range of an int.
constexpr float kLimit = 6000;

struct FixedPoint {
  int x, y;
};

// Twice the signed area of a, b and (cx, cy), positive when they run clockwise on screen (y grows
// downwards): (0,0), (2,0), (2,2) gives 2 * 2 - 0 * 2 = 4.
int64_t Cross(FixedPoint a, FixedPoint b, int64_t cx, int64_t cy) {
  return static_cast<int64_t>(b.x - a.x) * (cy - a.y) -
         static_cast<int64_t>(b.y - a.y) * (cx - a.x);
}

// Decides whether a pixel centre exactly on the edge a-b is drawn. Going clockwise, a top edge
// runs right and a left edge runs up; the other winding reverses both. Two triangles on either
// side of a shared edge thus do not both blend its pixels.
bool TopLeft(FixedPoint a, FixedPoint b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

bool SameColour(const SoftwareFill::Vertex& a, const SoftwareFill::Vertex& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// SDL_IntersectRect of a rectangle with the clip; false when nothing is left.
bool ClipTo(const SoftwareFill::Picture& p, int& x, int& y, int& w, int& h) {
  if (w <= 0 || h <= 0 || p.clipW <= 0 || p.clipH <= 0) return false;
  const int x0 = std::max(x, p.clipX), x1 = std::min(x + w, p.clipX + p.clipW);
  const int y0 = std::max(y, p.clipY), y1 = std::min(y + h, p.clipY + p.clipH);
  x = x0, y = y0, w = x1 - x0, h = y1 - y0;
  return w > 0 && h > 0;
}

}  // namespace

bool SoftwareFill::Fits(const Vertex* vertices, int count) {
  for (int i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    // Negated so that NaN, which fails these comparisons, is refused too.
    if (!(std::fabs(v.x) < kLimit && std::fabs(v.y) < kLimit)) return false;
  }
  return true;
}

// SDL_SW_FillTriangle through an intermediate picture of the triangle's box, blended over.
void SoftwareFill::Triangle(const Picture& p, const Vertex& v0, const Vertex& v1,
                            const Vertex& v2) {
  const auto fixed = [](const Vertex& v) {
    return FixedPoint{static_cast<int>(v.x) * (1 << kFixedBits),
                      static_cast<int>(v.y) * (1 << kFixedBits)};
  };
  const FixedPoint d0 = fixed(v0), d1 = fixed(v1), d2 = fixed(v2);
  int64_t area = Cross(d0, d1, d2.x, d2.y);
  // Corners in one line, perhaps only after the cut to whole pixels, cover nothing, and area is a
  // divisor below.
  if (area == 0) return;
  const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
  const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
  int rx = minX >> kFixedBits, ry = minY >> kFixedBits;
  // The right and bottom ends are left out: corners at x 2 and 5 are kept as 4 and 10 and give
  // columns 2, 3 and 4.
  int rw = (maxX - minX) >> kFixedBits, rh = (maxY - minY) >> kFixedBits;
  if (!ClipTo(p, rx, ry, rw, rh)) return;

  const bool clockwise = area > 0;
  area = std::llabs(area);
  const int64_t sign = clockwise ? 1 : -1;
  // Steps of the three edge functions along x and along y.
  const int64_t dx0 = sign * ((d1.y - d2.y) << kFixedBits),
                dx1 = sign * ((d2.y - d0.y) << kFixedBits),
                dx2 = sign * ((d0.y - d1.y) << kFixedBits);
  const int64_t dy0 = sign * ((d2.x - d1.x) << kFixedBits),
                dy1 = sign * ((d0.x - d2.x) << kFixedBits),
                dy2 = sign * ((d1.x - d0.x) << kFixedBits);
  // Starting at the middle of the box's first pixel.
  const int64_t px = (static_cast<int64_t>(rx) << kFixedBits) + (1 << kFixedBits) / 2;
  const int64_t py = (static_cast<int64_t>(ry) << kFixedBits) + (1 << kFixedBits) / 2;
  // Each weight belongs to the corner opposite its edge, and the three add up to area. They start
  // from rx and ry as ClipTo left them, so a cut triangle keeps its colours in place.
  int64_t w0Row = sign * Cross(d1, d2, px, py);
  int64_t w1Row = sign * Cross(d2, d0, px, py);
  int64_t w2Row = sign * Cross(d0, d1, px, py);
  // Weights are integers, so -1 changes only the case of exactly 0: such a pixel is dropped unless
  // the edge is top or left. The bias stays out of the colour mix.
  const int64_t bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1;
  const int64_t bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1;
  const int64_t bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;

  const bool uniform = SameColour(v0, v1) && SameColour(v1, v2);
  const auto argb = [](uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return (a & 255) << 24 | (r & 255) << 16 | (g & 255) << 8 | (b & 255);
  };
  const uint32_t flat = argb(v0.r, v0.g, v0.b, v0.a);
  if (row_.size() < static_cast<size_t>(rw)) row_.resize(static_cast<size_t>(rw));
  uint32_t* row = row_.data();
  for (int y = 0; y < rh; ++y) {
    int64_t w0 = w0Row, w1 = w1Row, w2 = w2Row;
    int first = rw, last = -1;
    for (int x = 0; x < rw; ++x) {
      uint32_t colour = 0;
      if (w0 + bias0 >= 0 && w1 + bias1 >= 0 && w2 + bias2 >= 0) {
        if (uniform) {
          colour = flat;
        } else {
          // For weights 2, 1, 1 and an area of 4, the channels 200, 100, 0 mix to 500 / 4 = 125.
          // No weight is negative here, so the result stays within the corners' values.
          const auto mix = [&](uint8_t c0, uint8_t c1, uint8_t c2) {
            return static_cast<uint32_t>((w0 * c0 + w1 * c1 + w2 * c2) / area);
          };
          colour = argb(mix(v0.r, v1.r, v2.r), mix(v0.g, v1.g, v2.g), mix(v0.b, v1.b, v2.b),
                        mix(v0.a, v1.a, v2.a));
        }
        if (first == rw) first = x;
        last = x;
      }
      row[x] = colour;
      w0 += dx0;
      w1 += dx1;
      w2 += dx2;
    }
    if (last >= first) {
      uint32_t* out = p.pixels + static_cast<size_t>(ry + y) * p.pitch + rx + first;
      SoftwareBlend::Copy(row + first, 0, out, 0, last - first + 1, 1, {});
    }
    w0Row += dy0;
    w1Row += dy1;
    w2Row += dy2;
  }
}

// SDL_RenderFillRectF in the blend mode BLEND: the rectangle cut to whole pixels (at least one
// each way) and its premultiplied colour blended over.
void SoftwareFill::Rect(const Picture& p, float fx, float fy, float fw, float fh,
                        const Vertex& colour) {
  int x = static_cast<int>(fx), y = static_cast<int>(fy);
  int w = std::max(static_cast<int>(fw), 1), h = std::max(static_cast<int>(fh), 1);
  if (!ClipTo(p, x, y, w, h)) return;
  // A colour of 200 at alpha 128 becomes 100; over 50 it gives 127 * 50 / 255 + 100 = 124. Both
  // terms round down and a + inv is 255, so no sum spills into the next channel.
  const uint32_t a = colour.a, inv = 255 - a;
  const uint32_t r = colour.r * a / 255, g = colour.g * a / 255, b = colour.b * a / 255;
  for (int j = 0; j < h; ++j) {
    uint32_t* px = p.pixels + static_cast<size_t>(y + j) * p.pitch + x;
    for (int i = 0; i < w; ++i) {
      const uint32_t d = px[i];
      const uint32_t da = d >> 24, dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
      px[i] = (inv * da / 255 + a) << 24 | (inv * dr / 255 + r) << 16 | (inv * dg / 255 + g) << 8 |
              (inv * db / 255 + b);
    }
  }
}

// SDL_SW_RenderGeometryRaw: each pair of consecutive triangles that shares two corners and
// makes an unturned rectangle of one colour is filled as that rectangle; every other triangle
// is drawn as a triangle.
void SoftwareFill::Fill(const Picture& p, const Vertex* v, const int* indices, int indexCount) {
  int prev[3] = {-1, -1, -1};
  for (int i = 0; i + 2 < indexCount; i += 3) {
    const int k0 = indices[i], k1 = indices[i + 1], k2 = indices[i + 2];
    if (prev[0] == -1) {
      prev[0] = k0, prev[1] = k1, prev[2] = k2;
      continue;
    }
    int shared = 0;
    for (int j : prev) shared += j == k0 || j == k1 || j == k2;
    bool quad = shared == 2;
    int A = -1, B = -1, C = -1, C2 = -1;
    if (quad) {
      const float x0 = v[k0].x, y0 = v[k0].y, x1 = v[k1].x, y1 = v[k1].y, x2 = v[k2].x,
                  y2 = v[k2].y;
      // The top left and bottom right corners, as SDL finds them.
      if (x0 <= x1 && y0 <= y1) {
        A = x0 <= x2 && y0 <= y2 ? k0 : k2;
      } else {
        A = x1 <= x2 && y1 <= y2 ? k1 : k2;
      }
      if (x0 >= x1 && y0 >= y1) {
        B = x0 >= x2 && y0 >= y2 ? k0 : k2;
      } else {
        B = x1 >= x2 && y1 >= y2 ? k1 : k2;
      }
      // C and C2 are the corners off the diagonal A-B, one from each triangle. With corners 0
      // (0,0), 1 (4,0), 2 (4,4), 3 (0,4) and indices 0 1 2, 0 2 3, A is 0, B is 2, C is 3 and C2
      // is 1.
      C = k0 != A && k0 != B ? k0 : (k1 != A && k1 != B ? k1 : k2);
      C2 = prev[0] != A && prev[0] != B ? prev[0]
                                        : (prev[1] != A && prev[1] != B ? prev[1] : prev[2]);
      const auto rightAngle = [&](int c) {
        return (v[A].x == v[c].x && v[B].y == v[c].y) || (v[A].y == v[c].y && v[B].x == v[c].x);
      };
      quad = rightAngle(C) && rightAngle(C2);
    }
    if (quad) {
      quad = SameColour(v[A], v[B]) && SameColour(v[A], v[C]) && SameColour(v[A], v[C2]);
    }
    if (quad) {
      const float w = v[B].x - v[A].x, h = v[B].y - v[A].y;
      // A rectangle without width or height is skipped, as Rect would widen it to a pixel.
      if (w != 0.0f && h != 0.0f) Rect(p, v[A].x, v[A].y, w, h, v[k0]);
      prev[0] = -1;
    } else {
      // Only the held triangle is drawn; the new one may still pair with the next.
      Triangle(p, v[prev[0]], v[prev[1]], v[prev[2]]);
      prev[0] = k0, prev[1] = k1, prev[2] = k2;
    }
  }
  if (prev[0] != -1) Triangle(p, v[prev[0]], v[prev[1]], v[prev[2]]);
}

}  // namespace engine

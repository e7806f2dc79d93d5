#pragma once
#include <vector>

#include "platform/core/math.h"

namespace engine {

// One corner of a triangle drawn on a DrawSurface: a screen point and its colour.
struct SurfaceVertex {
  Vector2 position;
  Color color;
};

// What a material drawer draws on: the frame being drawn, in screen pixels from the top left,
// with what is already there showing through where the colours are not opaque.
class DrawSurface {
 public:
  virtual ~DrawSurface() = default;
  // The screen point of a world point, through the camera of the frame.
  virtual Vector2 ToScreen(float worldX, float worldY) const = 0;
  // Screen pixels per world unit.
  virtual float pixelsPerUnit() const = 0;
  // Fills a convex polygon (screen points, in order around it) with one colour.
  virtual void FillPolygon(const std::vector<Vector2>& points, Color color) = 0;
  // Fills triangles (three indices into vertices each), the colour blended between corners.
  virtual void FillTriangles(const std::vector<SurfaceVertex>& vertices,
                             const std::vector<int>& indices) = 0;
};

}  // namespace engine

#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/art/liquid_geometry.h"
#include "platform/core/math.h"
#include "platform/desktop/portable/draw_surface.h"
#include "platform/desktop/portable/material_drawer.h"

// The desktop drawer of the materials "Liquid" (the layers of a bottle's liquid) and
// "LiquidCover" (the one-colour cover of a hidden bottle's lower layers). Both are drawn as
// polygons in the liquid sprite's cavity from its properties: "_FillAmount" (how much of the
// cavity is filled), "_LayerUnit" (one layer's share, 0.2 when unset), "_SARM" (how far the
// surface stays level in the world as the bottle turns, 1 when unset) and "_C1".."_C4" (the
// layers' colours, bottom first; the cover's colour is "_C1"). The surface and the layer
// boundaries are level in the world and each layer keeps its area; the cavity's bottom corners
// are those of the sprite's mask. A liquid (not a cover) catches a stream falling into it: the
// stream stops at the surface, or at the cavity's bottom when it is empty there.
//
// The shapes of a liquid depend on its size, its tilt and its fill alone: they are worked out
// once for each and kept for the last few dozen, so that still bottles cost only their drawing,
// and working out a new one allocates nothing.
class LiquidDrawer : public engine::MaterialDrawer {
 public:
  explicit LiquidDrawer(bool cover);
  void Draw(const engine::SpriteRenderer& sprite, engine::DrawSurface& surface) const override;
  std::optional<engine::LineStop> CatchLine(const engine::LineRenderer& line,
                                            const engine::SpriteRenderer& sprite) const override;

 private:
  // What the shapes are worked out from (compared bit for bit).
  struct ShapeKey {
    std::array<uint32_t, 7> bits{};  // width, height, up x, up y, fill, layer unit, radius
    bool operator==(const ShapeKey&) const = default;
  };
  // The shapes, in the liquid sprite's frame.
  struct Shape {
    ShapeKey key;
    uint64_t lastUsed = 0;
    std::array<Polygon2, 4> layers;  // the cover uses the first
    int layerCount = 0;              // layers drawn (the last one's colour is the top colour)
    Polygon2 rim;                    // the lighter band under the surface (may be empty)
    bool hasSurface = false;         // the surface's two ends
    Point2 surfaceA, surfaceB;
  };
  const Shape& ShapeFor(float w, float h, Point2 up, float fill, float unit, float radius) const;

  bool cover_;
  mutable std::vector<Shape> shapes_;  // kept from the start; the first used_ hold shapes
  mutable size_t used_ = 0;
  mutable uint64_t uses_ = 0;
  // Room for working a shape out.
  mutable Polygon2 cavity_, band_, scratch_, surfaceBand_;
  // Room for one polygon's screen points and for the surface's fade.
  mutable std::vector<engine::Vector2> points_;
  mutable std::vector<engine::SurfaceVertex> fade_;
};

#pragma once
#include <optional>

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
class LiquidDrawer : public engine::MaterialDrawer {
 public:
  explicit LiquidDrawer(bool cover) : cover_(cover) {}
  void Draw(const engine::SpriteRenderer& sprite, engine::DrawSurface& surface) const override;
  std::optional<engine::LineStop> CatchLine(const engine::LineRenderer& line,
                                            const engine::SpriteRenderer& sprite) const override;

 private:
  bool cover_;
};

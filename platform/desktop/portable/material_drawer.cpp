/*
 * Gives MaterialDrawer a default CatchLine that catches no line, so overriding it is optional.
 */
#include "platform/desktop/portable/material_drawer.h"

namespace engine {

std::optional<LineStop> MaterialDrawer::CatchLine(const LineRenderer&,
                                                  const SpriteRenderer&) const {
  return std::nullopt;
}

}  // namespace engine

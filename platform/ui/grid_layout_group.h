#pragma once
#include "platform/core/math.h"
#include "platform/ui/layout_group.h"

namespace engine {

// Places the children in cells of cellSize, row by row from the top left, `spacing` apart.
// The number of columns is constraintCount with FIXED_COLUMN_COUNT, or as many as fit the
// padded width with FLEXIBLE (at least one). The block of cells is aligned by childAlignment.
class GridLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup)
 public:
  enum class Constraint { FLEXIBLE, FIXED_COLUMN_COUNT };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::FLEXIBLE;
  int constraintCount = 2;

  void ApplyLayout() override;

 protected:
  bool OwnValuesAsNoted() const override { return ownNoted_ == ownValues(); }
  void NoteOwnValues() override { ownNoted_ = ownValues(); }

 private:
  struct OwnValues {
    Vector2 cellSize, spacing;
    Constraint constraint;
    int constraintCount;
    bool operator==(const OwnValues&) const = default;
  };
  OwnValues ownValues() const { return {cellSize, spacing, constraint, constraintCount}; }
  OwnValues ownNoted_{};
};

}  // namespace engine

#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/layout_group.h"

namespace engine {

// Stacks the children from the top, each with its own height, `spacing` apart. With
// controlChildWidth each child takes the padded width; otherwise it keeps its width and is
// aligned by childAlignment's column.
class VerticalLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup)
 public:
  float spacing = 0;
  bool controlChildWidth = false;

  void ApplyLayout() override;

 protected:
  bool OwnValuesAsNoted() const override { return ownNoted_ == ownValues(); }
  void NoteOwnValues() override { ownNoted_ = ownValues(); }

 private:
  std::vector<Vector2> sizes_;  // room for the children's sizes while it lays them out
  struct OwnValues {
    float spacing;
    bool controlChildWidth;
    bool operator==(const OwnValues&) const = default;
  };
  OwnValues ownValues() const { return {spacing, controlChildWidth}; }
  OwnValues ownNoted_{};
};

}  // namespace engine

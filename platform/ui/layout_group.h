#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/structure_cache.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_structure.h"

namespace engine {

class RectTransform;
class Scene;

// Base of the components that place their object's children (those that are active and have
// a RectTransform, in sibling order). A layout group ties each child's anchors to its own top
// left corner and sets the child's position (and, for a grid, its size); the child's pivot is
// kept. The layouts of a scene are applied by RebuildAll before it is drawn or hit-tested,
// inner groups before the groups that contain them, so that a group can size itself to its
// content before its parent places it.
class LayoutGroup : public Component {
 public:
  uint32_t structureKinds() const override { return UiStructureKind(); }
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
  };
  Padding padding;
  // Where the block of children sits inside the padded rectangle.
  TextAnchor childAlignment = TextAnchor::UPPER_LEFT;
  // Sizes this object's height to hold its children and padding.
  bool fitHeightToContent = false;

  virtual void ApplyLayout() = 0;
  static void RebuildAll(Scene* scene);
  // Whether a group that RebuildAll applies has values (its fields, which are set directly)
  // other than those RebuildAll last applied it with: a kept layout holds only while none has.
  static bool AnyValuesChanged(Scene* scene);

 protected:
  // A subclass's own values: whether they are those noted, and noting them (RebuildAll notes
  // them as it applies the layout).
  virtual bool OwnValuesAsNoted() const = 0;
  virtual void NoteOwnValues() = 0;

  // The children it places (found once for each structure of the scene).
  const std::vector<RectTransform*>& LayoutChildren() const;
  // Places a child with its top left corner at (left, top) from this rectangle's top left
  // corner (top grows downwards), with the given size.
  static void Place(RectTransform* child, float left, float top, float width, float height);
  // Sizes this object's height for `contentHeight` (padding included) when asked to, and
  // returns the vertical offset of the block inside the padded rectangle.
  float FitOrAlign(float contentHeight);

 private:
  struct Values {
    Padding padding;
    TextAnchor childAlignment;
    bool fitHeightToContent;
    bool operator==(const Values&) const = default;
  };
  Values values() const { return {padding, childAlignment, fitHeightToContent}; }
  bool anyNoted_ = false;
  Values noted_{};
  mutable StructureCache<std::vector<RectTransform*>> children_;
};

}  // namespace engine

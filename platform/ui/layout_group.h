#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/structure_cache.h"
#include "platform/ui/text_anchor.h"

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
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };
  Padding padding;
  // Where the block of children sits inside the padded rectangle.
  TextAnchor childAlignment = TextAnchor::UPPER_LEFT;
  // Sizes this object's height to hold its children and padding.
  bool fitHeightToContent = false;

  virtual void ApplyLayout() = 0;
  static void RebuildAll(Scene* scene);

 protected:
  // The children it places (found once for each structure of the scene).
  const std::vector<RectTransform*>& LayoutChildren() const;
  // Places a child with its top left corner at (left, top) from this rectangle's top left
  // corner (top grows downwards), with the given size.
  static void Place(RectTransform* child, float left, float top, float width, float height);
  // Sizes this object's height for `contentHeight` (padding included) when asked to, and
  // returns the vertical offset of the block inside the padded rectangle.
  float FitOrAlign(float contentHeight);

 private:
  mutable StructureCache<std::vector<RectTransform*>> children_;
};

}  // namespace engine

#pragma once
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/structure_cache.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_structure.h"

namespace engine {

class Canvas;

// The rectangle of a UI object. The object's Transform stays its place in the hierarchy and
// carries rotation and scale; this component says where the rectangle sits in its parent's
// rectangle (a parent without a RectTransform stands for the canvas's rectangle):
//   anchorMin/anchorMax  fractions of the parent's rectangle that the corners are tied to;
//   sizeDelta            the size added to the distance between the anchors;
//   pivot                the point of the rectangle (fractions of its size) that the object's
//                        position designates and that it turns and scales about;
//   anchoredPosition     the pivot's offset from the anchors' reference point.
// Sizes and positions are in canvas units (screen pixels divided by the canvas's scale
// factor). The Transform's local position is kept equal to the pivot's position relative to
// the parent's pivot, as laid out by these values, so that world-space code (tweens, moves)
// works on UI objects: a change of the local position made from outside (a tween, a clone
// placed at (0, 0, 0)) is read back into anchoredPosition the next time the rectangle is
// laid out (a Transform moved before the component was added counts as such a change).
// World positions of UI objects under a canvas are screen pixels, origin at the bottom left.
//
// Change marks: every change of a rectangle's values (anchors, pivot, size, position, by any of
// the setters below) adds one to ValueChangeCount(), so that what is worked out from the
// rectangles (the UI's walk and hit boxes) can be kept while the count stays. Setting the
// values a rectangle already has is no change.
class RectTransform : public Component {
  ENGINE_COMPONENT(RectTransform)
 public:
  uint32_t structureKinds() const override { return UiStructureKind(); }
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  Vector2 anchoredPosition();
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // Anchors, pivot, size and position at once (as a screen's layout code sets them).
  void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
           Vector2 sizeDelta);

  enum class Axis { HORIZONTAL, VERTICAL };
  // Makes the rectangle's size along the axis `size`, keeping the anchors and the pivot.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in its own local space: the pivot is the origin.
  UiRect rect();
  // The four corners in world space (screen pixels for a canvas child), with rotation and
  // scale applied: bottom left, top left, top right, bottom right.
  void GetWorldCorners(Vector3 out[4]);
  // The axis-aligned bounds of the world corners.
  UiRect WorldBounds();
  // The canvas this object belongs to (the nearest one above it, or on itself), or none.
  Canvas* canvas() const;

  // The parent's rectangle in the parent's local space (the canvas's, or the screen's when
  // there is no canvas above).
  UiRect ParentRect() const;
  // Lays out this object and every RectTransform above it so that Transform positions agree
  // with the rectangle values. The queries above call it.
  void SyncChain();
  // Lays this object out alone, assuming its parent is laid out already (walks that go from
  // the canvas down use it).
  void SyncSelf();

  // Change marks (see above).
  static uint64_t ValueChangeCount() { return valueChanges_; }

 private:
  // Reads a move of the Transform made from outside since the last layout into
  // anchoredPosition (with the values as they were), so that a change of values keeps it.
  void Absorb();
  // Writes the local position that the values give.
  void Write();
  template <class F>
  void Change(F&& set) {
    Absorb();
    const Values before = values();
    set();
    if (!(values() == before)) ++valueChanges_;
    Write();
  }
  struct Values {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    bool operator==(const Values&) const = default;
  };
  Values values() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_}; }
  Vector2 AnchorReference(const UiRect& parentRect) const;

  // What the layout needs to know of the hierarchy around this object, found once for each
  // structure of the scene.
  struct Links {
    Canvas* ownCanvas = nullptr;  // the object's own enabled canvas
    bool hasParent = false;
    // The parent's rectangle is, in this order: its own canvas's, its RectTransform's, or the
    // canvas it belongs to.
    Canvas* parentCanvas = nullptr;
    RectTransform* parentRect = nullptr;
    Canvas* parentCanvasAbove = nullptr;
    // The objects from the root down to this one that lay out (a RectTransform) or place
    // themselves (a canvas without one).
    std::vector<std::pair<RectTransform*, Canvas*>> chain;
  };
  const Links& links() const;
  void Link(Links& out) const;
  mutable StructureCache<Links> links_;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_{0, 0};
  Vector2 lastLocal_{0, 0};  // the local position written at the last layout
  static inline uint64_t valueChanges_ = 0;
};

}  // namespace engine

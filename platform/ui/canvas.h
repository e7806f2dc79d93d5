#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_structure.h"

namespace engine {

// The root of a UI tree, drawn over the whole screen (screen-space overlay). Canvases are
// drawn and hit-tested in ascending sortingOrder (equal orders: in the order they were
// created), each above the world. A canvas below another canvas's object is its own tree:
// it is drawn in its own sortingOrder, not as part of the outer one.
//
// The scaler: the canvas measures the screen in canvas units so that a layout made for
// referenceResolution fits other screens. With w = screen width / reference width and
// h = screen height / reference height, the scale factor is w^(1-m) * h^m for
// m = matchWidthOrHeight (0 follows the width, 1 the height). The canvas's rectangle is the
// screen size divided by the scale factor, and its object is placed at the screen's centre
// with that scale, so that world positions below it are screen pixels.
class Canvas : public Component {
  ENGINE_COMPONENT(Canvas)
 public:
  uint32_t structureKinds() const override { return UiStructureKind(); }
  int sortingOrder = 0;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.0f;

  float scaleFactor() const;
  // The canvas's size in canvas units.
  Vector2 size() const;
  // Its rectangle in its own local space (centred on the origin).
  UiRect rect() const;
  // Puts the canvas object at the screen's centre with the scale factor (no rotation).
  void PlaceTransform();

  // The nearest canvas on the object or above it (only enabled canvases count), or none.
  static Canvas* Of(const GameObject* obj);
  // The object's own first enabled canvas, or none.
  static Canvas* OnObject(const GameObject* obj);
  // The screen size in pixels (from the backend).
  static Vector2 ScreenSize();

  void Awake() override { PlaceTransform(); }
  // Places it again, unless nothing it is placed from can have changed since it was placed.
  void LateUpdate() override;
  // It places itself again only after a change made in the same frame.
  FrameNeed NextFrameNeed() const override { return FrameNeed::Never(); }

 private:
  // The scale factor, worked out again only when the screen or the scaler changes.
  struct Scale {
    Vector2 screen{-1, -1};
    Vector2 reference;
    float match = 0;
    float factor = 1;
  };
  mutable Scale scale_;
  // What it was last placed from (a copy has not been placed).
  struct Placed {
    bool valid = false;
    uint64_t transforms = 0;  // Transform::WatchedChangeCount() once placed
    Scale scale;              // the screen and the scaler it was placed for
    Placed() = default;
    Placed(uint64_t t, const Scale& s) : valid(true), transforms(t), scale(s) {}
    Placed(const Placed&) {}
    Placed& operator=(const Placed&) = default;
  };
  Placed placed_;
};

}  // namespace engine

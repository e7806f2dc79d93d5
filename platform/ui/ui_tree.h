#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Scene;
class Selectable;

// Walks the UI of a scene in drawing order: canvases by ascending sortingOrder (equal orders
// in creation order), and within a canvas its objects depth first, parents before children
// and later siblings after (on top of) earlier ones, each object's graphics in component
// order. Only active objects and enabled graphics are listed. Walking lays out the layout
// groups and the rectangles first, so Transform positions are current.
//
// What the walk visits depends on the UI's structure alone (UiStructureVersion) and on the
// canvases' sorting orders: it is worked out once for each of them and kept. Where the walk
// puts things (the layouts, the rectangles laid out, the clips) is kept too, while nothing it
// depends on changes: no rectangle's values (RectTransform::ValueChangeCount), no watched
// transform (Transform::WatchedChangeCount: the walk watches every object it visits and those
// above its canvases), no layout group's values, no canvas's scaler and not the screen's size.
// Otherwise a walk lays out again, in the same order as a fresh walk would; a walk that itself
// moved something is followed by one more at the next call, as a walk of every call would
// settle. The lists returned belong to the tree and hold until its next walk.
class UiTree {
 public:
  struct Node {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    // The clip of the RectMask2Ds above the graphic, in screen pixels (origin bottom left).
    bool clipped = false;
    UiRect clip;
  };

  static const std::vector<Canvas*>& CanvasesInOrder(Scene* scene);
  static const std::vector<Node>& GraphicsInOrder(Scene* scene);
  // Every Selectable on an active object of the scene, in creation order.
  static const std::vector<Selectable*>& Selectables(Scene* scene);

  // Whether a screen point (pixels, origin bottom left) lies in the graphic's rectangle as it
  // is turned and scaled on screen. A graphic scaled to nothing holds no point.
  static bool Contains(const Graphic* graphic, Vector2 screenPoint);
  // Whether the node takes a pointer hit at the point: a raycast target whose canvas groups
  // all block raycasts, holding the point within its clips.
  static bool TakesHit(const Node& node, Vector2 screenPoint);
  // The top-most graphic under the point that takes pointer hits, or none. Each graphic's box
  // on screen is kept with the walk, so that a graphic far from the point is passed over
  // without working out where the point lies in it.
  static Graphic* Raycast(Scene* scene, Vector2 screenPoint);
};

}  // namespace engine

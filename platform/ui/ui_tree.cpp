#include "platform/ui/ui_tree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_structure.h"

namespace engine {
namespace {

// Rectangles that do not meet give an empty result, not a negative size: spans 0 to 10 and 20 to
// 30 give x0 20 and x1 10, which the max raises to 20 for a width of 0.
UiRect Intersect(const UiRect& a, const UiRect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return UiRect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// One thing a walk does, in the order the walk does them.
struct Step {
  enum Kind : uint8_t { SYNC_CHAIN, SYNC_SELF, PLACE, MASK, GRAPHIC };
  Kind kind;
  RectTransform* rect = nullptr;  // SYNC_CHAIN, SYNC_SELF, MASK
  Canvas* canvas = nullptr;       // PLACE, GRAPHIC
  Graphic* graphic = nullptr;     // GRAPHIC
  int clipIn = -1;                // MASK: the clip it narrows; GRAPHIC: its clip (-1: none)
  int clipOut = -1;               // MASK: the clip it measures
};

// What a walk's layout depends on besides the structure, as it was when the walk began.
struct Seen {
  bool walked = false;
  uint64_t rectangles = 0;
  uint64_t transforms = 0;
  Vector2 screen;
  struct Scaler {
    Vector2 reference;
    float match;
    bool operator==(const Scaler&) const = default;
  };
  std::vector<Scaler> scalers;  // of the canvases
};

// A graphic's box on screen: every point at which it can take a hit lies in it (a little more
// room is left than rounding needs). The whole plane when its rectangle is turned on edge or
// worked out from values that are not finite: every point is tried then.
struct HitBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Without a branch for each bound: most boxes a raycast looks at are far from the point.
  bool MayHold(Vector2 p) const { return (p.x >= x0) & (p.x <= x1) & (p.y >= y0) & (p.y <= y1); }
};

// The walk of one scene structure.
struct Plan {
  const Scene* scene = nullptr;
  uint64_t version = 0;
  std::vector<Canvas*> canvases;
  std::vector<int> sortingOrders;  // of the canvases, when the walk was worked out
  std::vector<Selectable*> selectables;
  std::vector<Step> steps;
  int clipCount = 0;
  // Filled by each walk.
  std::vector<UiRect> clips;
  std::vector<UiTree::Node> nodes;
  Seen seen;
  uint64_t walks = 0;
  // Of the nodes, worked out by the first raycast after a walk.
  std::vector<HitBox> boxes;
  uint64_t boxesWalk = 0;  // the walk they were worked out for
};

Plan& ThePlan() {
  static Plan plan;
  return plan;
}

void Visit(GameObject* obj, Canvas* canvas, int clip, bool isRoot, Plan& plan) {
  if (!obj->activeInHierarchy() || obj->destroyPending()) return;
  if (!isRoot && Canvas::OnObject(obj)) return;  // drawn as a tree of its own
  obj->transform()->Watch();
  RectTransform* rt = obj->GetComponent<RectTransform>();
  if (rt) {
    plan.steps.push_back({Step::SYNC_SELF, rt});
  } else if (isRoot) {
    plan.steps.push_back({Step::PLACE, nullptr, canvas});
  }
  for (const auto& c : obj->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->enabled()) plan.steps.push_back({Step::GRAPHIC, nullptr, canvas, g, clip});
  }
  if (rt) {
    for (const auto& c : obj->components()) {
      auto* m = dynamic_cast<RectMask2D*>(c.get());
      if (!m || !m->enabled()) continue;
      const int narrowed = plan.clipCount++;
      plan.steps.push_back({Step::MASK, rt, nullptr, nullptr, clip, narrowed});
      clip = narrowed;
      break;
    }
  }
  for (Transform* t : obj->transform()->children())
    Visit(t->gameObject(), canvas, clip, false, plan);
}

void Build(Scene* scene, Plan& plan) {
  plan.scene = scene;
  plan.version = UiStructureVersion(*scene);
  plan.canvases.clear();
  for (Canvas* c : scene->FindObjectsOfType<Canvas>()) {
    if (c->enabled()) plan.canvases.push_back(c);
  }
  std::stable_sort(
      plan.canvases.begin(), plan.canvases.end(),
      [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  plan.sortingOrders.clear();
  for (const Canvas* c : plan.canvases) plan.sortingOrders.push_back(c->sortingOrder);
  plan.selectables = scene->FindObjectsOfType<Selectable>();
  plan.steps.clear();
  plan.clipCount = 0;
  for (Canvas* c : plan.canvases) {
    // A canvas below other UI objects: lay out what is above it first.
    if (auto* rt = c->GetComponent<RectTransform>()) plan.steps.push_back({Step::SYNC_CHAIN, rt});
    // Where a canvas is placed depends on the objects above it too.
    for (Transform* t = c->transform()->parent(); t; t = t->parent()) t->Watch();
    Visit(c->gameObject(), c, -1, true, plan);
  }
  plan.clips.assign(static_cast<size_t>(plan.clipCount), UiRect{});
  plan.seen.walked = false;
}

// The plan for the scene as it is now.
Plan& Current(Scene* scene) {
  Plan& plan = ThePlan();
  bool current = plan.scene == scene && plan.version == UiStructureVersion(*scene);
  for (size_t i = 0; current && i < plan.canvases.size(); ++i) {
    current = plan.canvases[i]->sortingOrder == plan.sortingOrders[i];
  }
  if (!current) Build(scene, plan);
  return plan;
}

// What the walk's layout depends on, as it is now.
void Look(const Plan& plan, Seen& seen) {
  seen.rectangles = RectTransform::ValueChangeCount();
  seen.transforms = Transform::WatchedChangeCount();
  seen.screen = Canvas::ScreenSize();
  seen.scalers.clear();
  for (const Canvas* c : plan.canvases)
    seen.scalers.push_back({c->referenceResolution, c->matchWidthOrHeight});
}

// Whether the last walk's layout still holds.
bool LayoutHolds(Scene* scene, const Plan& plan) {
  const Seen& seen = plan.seen;
  if (!seen.walked || seen.rectangles != RectTransform::ValueChangeCount() ||
      seen.transforms != Transform::WatchedChangeCount() || !(seen.screen == Canvas::ScreenSize()))
    return false;
  for (size_t i = 0; i < plan.canvases.size(); ++i) {
    const Canvas* c = plan.canvases[i];
    if (!(seen.scalers[i] == Seen::Scaler{c->referenceResolution, c->matchWidthOrHeight}))
      return false;
  }
  return !LayoutGroup::AnyValuesChanged(scene);
}

// The box on screen that holds every point at which the graphic can take a hit: the points
// whose place in the rectangle's plane lies in the rectangle (see
// RectTransformUtility::RectangleContainsScreenPoint), found from three points mapped into that
// plane.
HitBox BoxOf(const Graphic* g) {
  HitBox box;
  RectTransform* rt = g->rectTransform();
  if (!rt || !rt->transform()) return {INFINITY, INFINITY, -INFINITY, -INFINITY};  // takes no hit
  const Transform* t = rt->transform();
  // Points a screen's width apart, so that the steps keep their precision.
  constexpr float kStep = 1024;
  const Vector3 o = t->InverseTransformPoint({0, 0, 0});
  const Vector3 ex = (t->InverseTransformPoint({kStep, 0, 0}) - o) / kStep;
  const Vector3 ey = (t->InverseTransformPoint({0, kStep, 0}) - o) / kStep;
  // local = o + ex * x + ey * y, in the plane's x and y; back from a corner of the rectangle.
  const float det = ex.x * ey.y - ey.x * ex.y;
  const UiRect r = rt->rect();
  const Vector2 corners[4] = {
      {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Vector2& c : corners) {
    const float dx = c.x - o.x, dy = c.y - o.y;
    const float x = (dx * ey.y - dy * ey.x) / det;
    const float y = (dy * ex.x - dx * ex.y) / det;
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  const float room = 1 + 1e-3f * (std::fabs(x0) + std::fabs(y0) + std::fabs(x1) + std::fabs(y1));
  if (!std::isnormal(det) || !std::isfinite(room))
    return {-INFINITY, -INFINITY, INFINITY, INFINITY};
  box.x0 = x0 - room;
  box.y0 = y0 - room;
  box.x1 = x1 + room;
  box.y1 = y1 + room;
  return box;
}

}  // namespace

const std::vector<Canvas*>& UiTree::CanvasesInOrder(Scene* scene) {
  static const std::vector<Canvas*> none;
  return scene ? Current(scene).canvases : none;
}

const std::vector<Selectable*>& UiTree::Selectables(Scene* scene) {
  static const std::vector<Selectable*> none;
  // Runs no layout, unlike GraphicsInOrder.
  return scene ? Current(scene).selectables : none;
}

const std::vector<UiTree::Node>& UiTree::GraphicsInOrder(Scene* scene) {
  static const std::vector<Node> none;
  if (!scene) return none;
  Plan& plan = Current(scene);
  if (LayoutHolds(scene, plan)) return plan.nodes;
  // Seen before the walk: what the walk moves itself makes the next call walk again.
  Look(plan, plan.seen);
  plan.seen.walked = true;
  ++plan.walks;
  LayoutGroup::RebuildAll(scene);
  plan.nodes.clear();
  for (const Step& s : plan.steps) {
    switch (s.kind) {
      case Step::SYNC_CHAIN:
        s.rect->SyncChain();
        break;
      case Step::SYNC_SELF:
        s.rect->SyncSelf();
        break;
      case Step::PLACE:
        s.canvas->PlaceTransform();
        break;
      case Step::MASK: {
        UiRect b = s.rect->WorldBounds();
        plan.clips[static_cast<size_t>(s.clipOut)] =
            s.clipIn >= 0 ? Intersect(plan.clips[static_cast<size_t>(s.clipIn)], b) : b;
        break;
      }
      case Step::GRAPHIC:
        if (s.clipIn >= 0) {
          plan.nodes.push_back(
              {s.graphic, s.canvas, true, plan.clips[static_cast<size_t>(s.clipIn)]});
        } else {
          plan.nodes.push_back({s.graphic, s.canvas, false, {}});
        }
        break;
    }
  }
  return plan.nodes;
}

bool UiTree::Contains(const Graphic* graphic, Vector2 p) {
  RectTransform* rt = graphic ? graphic->rectTransform() : nullptr;
  return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, p);
}

bool UiTree::TakesHit(const Node& n, Vector2 p) {
  const Graphic* g = n.graphic;
  if (!g->raycastTarget) return false;
  if (n.clipped && !n.clip.Contains(p)) return false;
  if (!g->groups().blocksRaycasts) return false;
  return Contains(g, p);
}

Graphic* UiTree::Raycast(Scene* scene, Vector2 p) {
  const std::vector<Node>& nodes = GraphicsInOrder(scene);
  if (nodes.empty()) return nullptr;
  Plan& plan = ThePlan();
  if (plan.boxesWalk != plan.walks) {
    plan.boxesWalk = plan.walks;
    plan.boxes.clear();
    for (const Node& n : nodes) plan.boxes.push_back(BoxOf(n.graphic));
  }
  for (size_t i = nodes.size(); i-- > 0;) {
    if (plan.boxes[i].MayHold(p) && TakesHit(nodes[i], p)) return nodes[i].graphic;
  }
  return nullptr;
}

}  // namespace engine

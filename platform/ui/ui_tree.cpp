/*
 * Lists a scene's UI in drawing order in two stages. Build records the walk as a flat list of
 * steps, with clips as numbered slots; GraphicsInOrder replays those steps, syncing rectangles,
 * filling the slots and emitting nodes. Current rebuilds the record when the scene, its structure
 * version or a sorting order differs from what was recorded. One static plan serves every caller,
 * so asking about another scene overwrites the lists handed out before. Raycast reads the nodes
 * backwards, so what is drawn last is hit first.
 */
#include "platform/ui/ui_tree.h"

#include <algorithm>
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

// The walk of one scene structure.
struct Plan {
  const Scene* scene = nullptr;
  uint64_t version = 0;
  std::vector<Canvas*> canvases;
  std::vector<int> sortingOrders;  // of the canvases, when the walk was worked out
  std::vector<Selectable*> selectables;
  std::vector<Step> steps;
  // Slots handed out while building, and afterwards the size of `clips`.
  int clipCount = 0;
  // Filled by each walk.
  std::vector<UiRect> clips;
  std::vector<UiTree::Node> nodes;
};

Plan& ThePlan() {
  static Plan plan;
  return plan;
}

// Records an object's own steps before its children's, so a parent's rectangle is current when a
// child's is synced. The clip is passed by value: a mask narrows it for the objects below, and
// siblings keep the wider one.
void Visit(GameObject* obj, Canvas* canvas, int clip, bool isRoot, Plan& plan) {
  if (!obj->activeInHierarchy() || obj->destroyPending()) return;
  if (!isRoot && Canvas::OnObject(obj)) return;  // drawn as a tree of its own
  RectTransform* rt = obj->GetComponent<RectTransform>();
  if (rt) {
    plan.steps.push_back({Step::SYNC_SELF, rt});
  } else if (isRoot) {
    // Only a canvas's root is placed this way. Another object without a rectangle gets no layout
    // step, but its graphics and children are still visited.
    plan.steps.push_back({Step::PLACE, nullptr, canvas});
  }
  for (const auto& c : obj->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    // Uses the clip from above, before this object's own mask narrows it: a mask clips what is
    // below it, not the graphics beside it.
    if (g && g->enabled()) plan.steps.push_back({Step::GRAPHIC, nullptr, canvas, g, clip});
  }
  if (rt) {
    for (const auto& c : obj->components()) {
      auto* m = dynamic_cast<RectMask2D*>(c.get());
      if (!m || !m->enabled()) continue;
      // A mask's slot is numbered after the one it narrows, and its step comes later too, so the
      // replay reads only slots it has already filled.
      const int narrowed = plan.clipCount++;
      plan.steps.push_back({Step::MASK, rt, nullptr, nullptr, clip, narrowed});
      clip = narrowed;
      // One enabled mask is enough, as a second one would measure the same rectangle.
      break;
    }
  }
  for (Transform* t : obj->transform()->children())
    Visit(t->gameObject(), canvas, clip, false, plan);
}

void Build(Scene* scene, Plan& plan) {
  plan.scene = scene;
  plan.version = scene->structureVersion();
  plan.canvases.clear();
  for (Canvas* c : scene->FindObjectsOfType<Canvas>()) {
    if (c->enabled()) plan.canvases.push_back(c);
  }
  // The sort is stable so that canvases with equal orders keep the order they were found in.
  std::stable_sort(
      plan.canvases.begin(), plan.canvases.end(),
      [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  // Remembered so that Current can notice a sortingOrder set since, which it checks separately
  // from the structure version.
  plan.sortingOrders.clear();
  for (const Canvas* c : plan.canvases) plan.sortingOrders.push_back(c->sortingOrder);
  plan.selectables = scene->FindObjectsOfType<Selectable>();
  plan.steps.clear();
  plan.clipCount = 0;
  for (Canvas* c : plan.canvases) {
    // A canvas below other UI objects: lay out what is above it first.
    if (auto* rt = c->GetComponent<RectTransform>()) plan.steps.push_back({Step::SYNC_CHAIN, rt});
    Visit(c->gameObject(), c, -1, true, plan);
  }
  plan.clips.assign(static_cast<size_t>(plan.clipCount), UiRect{});
}

// The plan for the scene as it is now.
Plan& Current(Scene* scene) {
  Plan& plan = ThePlan();
  // The loop below reads the stored canvas pointers only while this holds, so they are not
  // followed once the structure has changed.
  bool current = plan.scene == scene && plan.version == scene->structureVersion();
  for (size_t i = 0; current && i < plan.canvases.size(); ++i) {
    current = plan.canvases[i]->sortingOrder == plan.sortingOrders[i];
  }
  if (!current) Build(scene, plan);
  return plan;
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
  // The layout groups place their children before any step reads a rectangle.
  LayoutGroup::RebuildAll(scene);
  Plan& plan = Current(scene);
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
        // The object's own sync step came earlier in the list, so the bounds are those of this
        // walk. An outer clip from x 0 to 100 and a mask from 50 to 150 leave 50 to 100.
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
  // This is a full walk: positions are current, and a node list obtained earlier is refilled.
  const std::vector<Node>& nodes = GraphicsInOrder(scene);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (TakesHit(*it, p)) return it->graphic;
  }
  return nullptr;
}

}  // namespace engine

#include "platform/ui/ui_tree.h"

#include <algorithm>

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

namespace engine {
namespace {

UiRect Intersect(const UiRect& a, const UiRect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return UiRect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool HasOwnCanvas(const GameObject* g) {
  for (Canvas* c : g->GetComponents<Canvas>()) {
    if (c->enabled()) return true;
  }
  return false;
}

void Visit(GameObject* obj, Canvas* canvas, bool clipped, UiRect clip, bool isRoot,
           std::vector<UiTree::Node>& out) {
  if (!obj->activeInHierarchy() || obj->destroyPending()) return;
  if (!isRoot && HasOwnCanvas(obj)) return;  // drawn as a tree of its own
  RectTransform* rt = obj->GetComponent<RectTransform>();
  if (rt) {
    rt->SyncSelf();
  } else if (isRoot) {
    canvas->PlaceTransform();
  }
  for (Graphic* g : obj->GetComponents<Graphic>()) {
    if (g->enabled()) out.push_back({g, canvas, clipped, clip});
  }
  if (rt) {
    for (RectMask2D* m : obj->GetComponents<RectMask2D>()) {
      if (!m->enabled()) continue;
      UiRect b = rt->WorldBounds();
      clip = clipped ? Intersect(clip, b) : b;
      clipped = true;
      break;
    }
  }
  // Copy: nothing should change the hierarchy while it is walked, but be safe.
  std::vector<Transform*> kids = obj->transform()->children();
  for (Transform* t : kids) Visit(t->gameObject(), canvas, clipped, clip, false, out);
}

}  // namespace

std::vector<Canvas*> UiTree::CanvasesInOrder(Scene* scene) {
  std::vector<Canvas*> out;
  if (!scene) return out;
  for (Canvas* c : scene->FindObjectsOfType<Canvas>()) {
    if (c->enabled()) out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

std::vector<UiTree::Node> UiTree::GraphicsInOrder(Scene* scene) {
  std::vector<Node> out;
  if (!scene) return out;
  LayoutGroup::RebuildAll(scene);
  for (Canvas* c : CanvasesInOrder(scene)) {
    // A canvas below other UI objects: lay out what is above it first.
    if (auto* rt = c->GetComponent<RectTransform>()) rt->SyncChain();
    Visit(c->gameObject(), c, false, {}, true, out);
  }
  return out;
}

bool UiTree::Contains(const Graphic* graphic, Vector2 p) {
  RectTransform* rt = graphic ? graphic->rectTransform() : nullptr;
  return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, p);
}

bool UiTree::TakesHit(const Node& n, Vector2 p) {
  const Graphic* g = n.graphic;
  if (!g->raycastTarget) return false;
  if (n.clipped && !n.clip.Contains(p)) return false;
  if (!CanvasGroup::Of(g->gameObject()).blocksRaycasts) return false;
  return Contains(g, p);
}

Graphic* UiTree::Raycast(Scene* scene, Vector2 p) {
  std::vector<Node> nodes = GraphicsInOrder(scene);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (TakesHit(*it, p)) return it->graphic;
  }
  return nullptr;
}

}  // namespace engine

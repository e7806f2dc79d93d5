/*
 * Applies a scene's layout groups and tells whether their settings have changed since. RebuildAll
 * takes the enabled groups deepest first, notes each one's values and calls its ApplyLayout.
 * AnyValuesChanged goes through the same list and compares the current fields with those notes.
 * The list is kept until the scene or its UI structure version changes.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_structure.h"

namespace engine {

namespace {

// The groups of a scene in the order they lay out, found once for each structure of the UI (of
// the last scene asked about).
const std::vector<LayoutGroup*>& GroupsInOrder(Scene* scene) {
  struct Order {
    const Scene* scene = nullptr;
    uint64_t version = 0;
    std::vector<LayoutGroup*> groups;
  };
  static Order order;
  const uint64_t version = UiStructureVersion(*scene);
  // There is one entry for all scenes, so asking about two scenes in turn sorts again at each
  // switch.
  if (order.scene != scene || order.version != version) {
    std::vector<std::pair<int, LayoutGroup*>> groups;
    for (LayoutGroup* g : scene->FindObjectsOfType<LayoutGroup>()) {
      if (!g->enabled()) continue;
      int depth = 0;
      for (Transform* t = g->transform()->parent(); t; t = t->parent()) ++depth;
      groups.emplace_back(depth, g);
    }
    // Deepest first: a group at depth 3 lays out before its ancestor at depth 1, which then places
    // it with its fitted height.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    order.scene = scene;
    order.version = version;
    order.groups.clear();
    for (auto& [depth, g] : groups) order.groups.push_back(g);
  }
  return order.groups;
}

}  // namespace

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
  const Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
  const uint64_t version = scene ? UiStructureVersion(*scene) : 0;
  if (scene && children_.CurrentFor(version)) return children_.value();
  std::vector<RectTransform*>& out = children_.Renew(version);
  out.clear();
  if (!transform()) return out;
  for (Transform* t : transform()->children()) {
    if (!t->gameObject()->activeSelf()) continue;
    if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

void LayoutGroup::Place(RectTransform* child, float left, float top, float width, float height) {
  Vector2 p = child->pivot();
  // With pivot (0.5, 0.5), left 10, top 20 and size 100 x 40 the position is (60, -40); top is
  // negated because y grows upwards.
  child->Set({0, 1}, {0, 1}, p, {left + p.x * width, -(top + (1 - p.y) * height)}, {width, height});
}

float LayoutGroup::FitOrAlign(float contentHeight) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return 0;
  if (fitHeightToContent) {
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::VERTICAL, contentHeight);
    return 0;
  }
  // Negative when the content is taller than the rectangle; it is not clamped.
  float spare = rt->rect().height - contentHeight;
  return spare * AnchorRowFraction(childAlignment);
}

void LayoutGroup::RebuildAll(Scene* scene) {
  if (!scene) return;
  const std::vector<LayoutGroup*>& groups = GroupsInOrder(scene);
  for (size_t i = 0; i < groups.size(); ++i) {
    LayoutGroup* g = groups[i];
    g->anyNoted_ = true;
    g->noted_ = g->values();
    g->NoteOwnValues();
    g->ApplyLayout();
  }
}

bool LayoutGroup::AnyValuesChanged(Scene* scene) {
  if (!scene) return false;
  for (const LayoutGroup* g : GroupsInOrder(scene)) {
    // A group not applied yet counts as changed, since noted_ then holds only initial values.
    if (!g->anyNoted_ || !(g->values() == g->noted_) || !g->OwnValuesAsNoted()) return true;
  }
  return false;
}

}  // namespace engine

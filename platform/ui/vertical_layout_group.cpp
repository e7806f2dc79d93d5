/*
 * Lays the children out in two passes: the first measures them and adds up the height, from which
 * FitOrAlign gives the starting offset, and the second places each below the one before.
 */
#include "platform/ui/vertical_layout_group.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void VerticalLayoutGroup::ApplyLayout() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  const std::vector<RectTransform*>& kids = LayoutChildren();
  std::vector<Vector2>& sizes = sizes_;
  sizes.clear();
  float total = padding.top + padding.bottom;
  for (size_t i = 0; i < kids.size(); ++i) {
    UiRect r = kids[i]->rect();
    sizes.push_back(r.size());
    // Spacing counts only between children: heights 20 and 30, spacing 5 and padding 10 at both
    // ends total 75.
    total += r.height + (i > 0 ? spacing : 0);
  }
  float y = padding.top + FitOrAlign(total);
  float inner = self->rect().width - padding.left - padding.right;
  for (size_t i = 0; i < kids.size(); ++i) {
    float w = controlChildWidth ? inner : sizes[i].x;
    // Spare width of 40 puts a centred child 20 past the left padding.
    float x = padding.left + (inner - w) * AnchorColumnFraction(childAlignment);
    Place(kids[i], x, y, w, sizes[i].y);
    y += sizes[i].y + spacing;
  }
}

}  // namespace engine

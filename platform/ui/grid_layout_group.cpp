/*
 * Lays out a grid in one pass: the column count gives the rows and the block size, the block is
 * aligned in the padded rectangle, and each child is then placed by its index.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void GridLayoutGroup::ApplyLayout() {
  auto* self = GetComponent<RectTransform>();
  if (!self) return;
  const std::vector<RectTransform*>& kids = LayoutChildren();
  int n = static_cast<int>(kids.size());
  float inner = self->rect().width - padding.left - padding.right;
  int cols = constraintCount;
  if (constraint == Constraint::FLEXIBLE) {
    float step = cellSize.x + spacing.x;
    // The last column needs no gap after it, so one gap is added to the width first: inner 320,
    // cells of 100 and gaps of 10 give 330 / 110 = 3 columns.
    cols = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step)) : 1;
  }
  cols = std::max(1, cols);
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  // Fewer children than columns are aligned as the narrower block they really fill.
  int usedCols = std::min(cols, std::max(n, 1));
  float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  float blockH = rows == 0 ? 0 : rows * cellSize.y + (rows - 1) * spacing.y;
  float top = padding.top + FitOrAlign(blockH + padding.top + padding.bottom);
  float left = padding.left + (inner - blockW) * AnchorColumnFraction(childAlignment);
  for (int i = 0; i < n; ++i) {
    int r = i / cols, c = i % cols;
    Place(kids[static_cast<size_t>(i)], left + c * (cellSize.x + spacing.x),
          top + r * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

}  // namespace engine

#pragma once

namespace engine {

// Where text (or a layout group's children) sits in a rectangle: three rows by three columns.
enum class TextAnchor {
  UPPER_LEFT,
  UPPER_CENTER,
  UPPER_RIGHT,
  MIDDLE_LEFT,
  MIDDLE_CENTER,
  MIDDLE_RIGHT,
  LOWER_LEFT,
  LOWER_CENTER,
  LOWER_RIGHT
};

// 0 left, 0.5 centre, 1 right.
inline float AnchorColumnFraction(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
// 0 top, 0.5 middle, 1 bottom.
inline float AnchorRowFraction(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace engine

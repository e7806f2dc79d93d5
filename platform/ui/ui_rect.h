#pragma once
#include "platform/core/math.h"

namespace engine {

// An axis-aligned rectangle: (x, y) is its minimum corner, width and height its extent.
// In canvas and screen space y grows upwards unless a caller says otherwise.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr UiRect() = default;
  constexpr UiRect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const UiRect&) const = default;
  static constexpr UiRect MinMax(float x0, float y0, float x1, float y1) {
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace engine

#pragma once
#include "platform/core/math.h"

// The one colour-equality rule of the puzzle: two colours are equal when the sum of the
// squared differences of their red, green, blue and alpha components, computed in single
// precision, is below 1e-10. Layer colours are copies of palette entries, so equal colours
// are in practice identical; the tolerance only absorbs rounding in stored palettes.
// Colours are never compared bit for bit.
bool ColorsEqual(const engine::Color& a, const engine::Color& b);

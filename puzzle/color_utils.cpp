/*
 * Compares two colours by squared distance, avoiding a square root.
 */
#include "puzzle/color_utils.h"

bool ColorsEqual(const engine::Color& a, const engine::Color& b) {
  const float dr = a.r - b.r;
  const float dg = a.g - b.g;
  const float db = a.b - b.b;
  const float da = a.a - b.a;
  const float distance = dr * dr + dg * dg + db * db + da * da;
  // The limit is squared: it means a distance below 0.00001.
  return distance < 1e-10f;
}

/*
 * Fits a picture into a window's client area and, through that fit, turns a rectangle of the
 * picture into screen pixels, with known() keeping zero sizes out of the divisions.
 */
#include "platform/webview/host_window.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Below this, a coordinate counts as the whole pixel it is nearly on.
constexpr float kSlack = 1e-3f;
}  // namespace

PictureFit PictureFit::Of(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight) {
  PictureFit v;
  // The tighter side decides: a 1600x900 picture in an 800x600 area gives min(0.5, 0.667) = 0.5,
  // so 800x450 at x = 0, y = 75.
  v.scale = std::min(static_cast<float>(areaWidth) / pictureWidth,
                     static_cast<float>(areaHeight) / pictureHeight);
  // Negated so that the NaN of 0 / 0 falls back to 1 too, as a scale of zero does.
  if (!(v.scale > 0)) v.scale = 1;
  v.width = std::max(1, static_cast<int>(std::lround(pictureWidth * v.scale)));
  v.height = std::max(1, static_cast<int>(std::lround(pictureHeight * v.scale)));
  v.x = (areaWidth - v.width) / 2.0f;
  v.y = (areaHeight - v.height) / 2.0f;
  return v;
}

bool HostWindow::known() const {
  return client.width > 0 && client.height > 0 && pictureWidth > 0 && pictureHeight > 0;
}

std::optional<ScreenRect> HostWindow::ScreenRectOf(const UiRect& area) const {
  if (!known()) return std::nullopt;
  // Where the picture's pixels are drawn in the client area.
  const PictureFit fit = PictureFit::Of(client.width, client.height, pictureWidth, pictureHeight);
  const float sx = static_cast<float>(fit.width) / pictureWidth;
  const float sy = static_cast<float>(fit.height) / pictureHeight;
  const float left = fit.left() + area.xMin() * sx;
  const float right = fit.left() + area.xMax() * sx;
  // The picture's y runs up and the screen's down, so yMax gives the top edge.
  const float top = fit.top() + (pictureHeight - area.yMax()) * sy;
  const float bottom = fit.top() + (pictureHeight - area.yMin()) * sy;
  // The edges round inward; the slack absorbs float error, so 10.0004 gives 10, not 11.
  const int x0 = std::max(0, static_cast<int>(std::ceil(left - kSlack)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(top - kSlack)));
  const int x1 = std::min(client.width, static_cast<int>(std::floor(right + kSlack)));
  const int y1 = std::min(client.height, static_cast<int>(std::floor(bottom + kSlack)));
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return ScreenRect{client.x + x0, client.y + y0, x1 - x0, y1 - y0};
}

}  // namespace engine

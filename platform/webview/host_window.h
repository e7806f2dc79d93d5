#pragma once
#include <cstdint>
#include <optional>

#include "platform/ui/ui_rect.h"

namespace engine {

// Where a picture of pictureWidth x pictureHeight shows in an area of a window: scaled to fit,
// keeping its shape, centred, with bars where the shapes differ. It is drawn at (left, top),
// width x height pixels. (The desktop draws its window with it, and so links this unit, whose
// HostWindow the browser module takes from the program that loads it.)
struct PictureFit {
  float x = 0, y = 0, scale = 1;
  int width = 0, height = 0;

  static PictureFit Of(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);
  int left() const { return static_cast<int>(x); }
  int top() const { return static_cast<int>(y); }
};

// A rectangle of the screen in whole pixels, from its top left corner, y down.
struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

// The window that shows the application's picture, for native views that sit over a part of it
// (the desktop browser's windows): the window system's id of the window, its client area on the
// screen and the size of the picture it shows (PictureFit). Given by the backend that runs the
// window (WebViewPlatform::SetHostWindow), again whenever it changes.
struct HostWindow {
  std::uint64_t nativeId = 0;  // the X11 window; 0 when there is none or it is another kind
  ScreenRect client;
  int pictureWidth = 0, pictureHeight = 0;

  bool operator==(const HostWindow&) const = default;
  // Whether it says where the picture is.
  bool known() const;
  // The screen pixels that show `area` of the picture (picture pixels, origin at the bottom
  // left, y up): only whole pixels inside it, so that nothing around it is covered; none when no
  // whole pixel of it shows, or the window is not known.
  std::optional<ScreenRect> ScreenRectOf(const UiRect& area) const;
};

}  // namespace engine

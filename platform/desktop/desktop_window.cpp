#include "platform/desktop/desktop_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/desktop/native_window.h"
#include "platform/desktop/portable/pixel_canvas.h"
#include "platform/desktop/sdl_heap.h"

namespace engine {
namespace {

constexpr int kWindowHeight = 960;

Error NoDisplay(const std::string& why) {
  return Error{"cannot open a window: no display (" + why +
               "). Use --headless to play from a script without a window, or --screenshot FILE "
               "--frames N to draw a picture offscreen."};
}

}  // namespace

Result<std::unique_ptr<DesktopWindow>> DesktopWindow::Open(int pictureWidth, int pictureHeight) {
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  // Each frame's temporary pictures are kept for the next (too late when SDL was used before:
  // it then keeps the system heap).
  SdlHeap::Install();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return NoDisplay(SDL_GetError());
  w->sdl_ = true;
  // X11 shows a picture in memory as it is: no OpenGL context is made just to show it (one that
  // a virtual display emulates in software costs far more than the picture).
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string(driver) == "x11")
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  const int winW = std::max(1, kWindowHeight * pictureWidth / pictureHeight);
  w->window_ =
      SDL_CreateWindow(Application::productName(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       winW, kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) return NoDisplay(SDL_GetError());
  // The picture is drawn in memory by the software renderer, as a screenshot is (the same
  // pixels for the same frame), and shown in the window scaled to fit.
  w->picture_ =
      SDL_CreateRGBSurfaceWithFormat(0, pictureWidth, pictureHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (w->picture_) w->renderer_ = SDL_CreateSoftwareRenderer(w->picture_);
  if (!w->renderer_) return Error{std::string("cannot draw in the window: ") + SDL_GetError()};
  w->nativeId_ = NativeWindowId(w->window_);
  return w;
}

DesktopWindow::~DesktopWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (picture_) SDL_FreeSurface(picture_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdl_) SDL_Quit();
}

HostWindow DesktopWindow::host() const {
  HostWindow host;
  host.nativeId = nativeId_;
  SDL_GetWindowPosition(window_, &host.client.x, &host.client.y);
  SDL_GetWindowSize(window_, &host.client.width, &host.client.height);
  host.pictureWidth = picture_->w;
  host.pictureHeight = picture_->h;
  return host;
}

int DesktopWindow::displayRate() const {
  SDL_DisplayMode mode;
  return SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate
                                                                                : 60;
}

BilinearScaler& DesktopWindow::ScalerTo(int w, int h) {
  if (!scaler_ || scalerW_ != w || scalerH_ != h) {
    scaler_.emplace(picture_->w, picture_->h, w, h);
    scalerW_ = w;
    scalerH_ = h;
  }
  return *scaler_;
}

void DesktopWindow::ScaleInto(SDL_Surface* shown, const SDL_Rect& dst, const ScaleBox& box) {
  if (SDL_MUSTLOCK(shown)) SDL_LockSurface(shown);
  auto* out = static_cast<uint32_t*>(shown->pixels) +
              static_cast<size_t>(dst.y) * (shown->pitch / 4) + dst.x;
  ScalerTo(dst.w, dst.h)
      .ScalePart(static_cast<const uint32_t*>(picture_->pixels),
                 static_cast<size_t>(picture_->pitch / 4), out,
                 static_cast<size_t>(shown->pitch / 4), box.x0, box.y0, box.x1, box.y1);
  if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
}

void DesktopWindow::Present(Color bars, const SDL_Rect* part) {
  SDL_Surface* shown = SDL_GetWindowSurface(window_);
  if (!shown) return;
  const PictureFit v = PictureFit::Of(shown->w, shown->h, picture_->w, picture_->h);
  SDL_Rect dst{v.left(), v.top(), v.width, v.height};
  SDL_IntersectRect(&dst, &shown->clip_rect, &dst);
  const SDL_PixelFormat* f = shown->format;
  const bool sameLayout =
      f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF;
  const bool same = shown == shown_ && shown->w == shownW_ && shown->h == shownH_;
  if (part && same && sameLayout && dst.w > 0 && dst.h > 0) {
    // The window's pixels that sample the part's pixels (each samples its two neighbours each
    // way), with a pixel to spare.
    const double sx = static_cast<double>(dst.w) / picture_->w,
                 sy = static_cast<double>(dst.h) / picture_->h;
    const ScaleBox cut{static_cast<int>(std::floor((part->x - 1) * sx)) - 2,
                       static_cast<int>(std::floor((part->y - 1) * sy)) - 2,
                       static_cast<int>(std::ceil((part->x + part->w + 1) * sx)) + 2,
                       static_cast<int>(std::ceil((part->y + part->h + 1) * sy)) + 2};
    const ScaleBox within{std::max(cut.x0, 0), std::max(cut.y0, 0), std::min(cut.x1, dst.w),
                          std::min(cut.y1, dst.h)};
    if (within.x1 <= within.x0 || within.y1 <= within.y0) return;
    ScaleInto(shown, dst, within);
    const SDL_Rect changed{dst.x + within.x0, dst.y + within.y0, within.x1 - within.x0,
                           within.y1 - within.y0};
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
    return;
  }
  const Uint32 bar = SDL_MapRGB(shown->format, static_cast<Uint8>(Clamp01(bars.r) * 255 + 0.5f),
                                static_cast<Uint8>(Clamp01(bars.g) * 255 + 0.5f),
                                static_cast<Uint8>(Clamp01(bars.b) * 255 + 0.5f));
  const SDL_Rect sides[4] = {{0, 0, shown->w, dst.y},
                             {0, dst.y + dst.h, shown->w, shown->h - dst.y - dst.h},
                             {0, dst.y, dst.x, dst.h},
                             {dst.x + dst.w, dst.y, shown->w - dst.x - dst.w, dst.h}};
  for (const SDL_Rect& r : sides) {
    if (r.w > 0 && r.h > 0) SDL_FillRect(shown, &r, bar);
  }
  if (sameLayout && dst.w > 0 && dst.h > 0) {
    ScaleInto(shown, dst, {0, 0, dst.w, dst.h});
  } else {
    SDL_BlitScaled(picture_, nullptr, shown, &dst);
  }
  SDL_UpdateWindowSurface(window_);
  shown_ = shown;
  shownW_ = shown->w;
  shownH_ = shown->h;
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/result.h"
#include "platform/desktop/portable/pixel_canvas.h"
#include "platform/webview/host_window.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

// The game's window and the picture it shows: SDL's video, a resizable portrait window titled
// with Application::productName() (960 points high at first, as wide as the picture's shape),
// and the picture in memory with the software renderer that draws it, as a screenshot is
// drawn. All of it, SDL last, is given back when the window is destroyed.
class DesktopWindow {
 public:
  // Opens the window for a picture of that size; fails when it cannot (without a display the
  // message says so and names --headless and --screenshot).
  static Result<std::unique_ptr<DesktopWindow>> Open(int pictureWidth, int pictureHeight);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Surface* picture() const { return picture_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // Where the window and its picture are on the screen, for windows laid over parts of it.
  HostWindow host() const;
  // The refresh rate of the window's display, 60 when it is not known.
  int displayRate() const;
  // Shows the picture scaled to fit (PictureFit), with bars of `bars` around it. With a part
  // (picture pixels) only what that part of the picture shows in the window is scaled again and
  // shown, when the window still holds the picture it showed last (the same surface, size and
  // place); otherwise the whole window is.
  void Present(Color bars, const SDL_Rect* part = nullptr);

 private:
  DesktopWindow() = default;
  // The scaler from the picture to a w x h area of the window, kept while those sizes hold.
  BilinearScaler& ScalerTo(int w, int h);
  // Scales the box (window pixels of the picture's area `dst`) of the picture into `shown`.
  void ScaleInto(SDL_Surface* shown, const SDL_Rect& dst, const ScaleBox& box);

  bool sdl_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* picture_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::uint64_t nativeId_ = 0;
  // The window's surface as the last whole picture was shown in it.
  const SDL_Surface* shown_ = nullptr;
  int shownW_ = 0, shownH_ = 0;
  std::optional<BilinearScaler> scaler_;
  int scalerW_ = 0, scalerH_ = 0;
};

}  // namespace engine

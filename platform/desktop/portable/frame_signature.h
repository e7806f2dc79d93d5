#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/desktop/portable/world_drawables.h"
#include "platform/ui/ui_draw_list.h"

namespace engine {

class Scene;

// Everything the desktop renderer reads to draw a frame, written down exactly: the screen's
// size, the camera, each world sprite, line and particle effect (its place on screen, its
// picture, colour, order and material values) and the UI's drawing list (with the caret's
// blink). Two frames with the same signature draw the same picture, so the window presents
// a frame only when its signature differs from the last one presented. Taking it allocates
// nothing once its lists have grown.
//
// It also tells where the picture changed: the screen's rectangle that holds every world
// drawable whose part of the signature changed, where it was and where it is now (a line's
// whole length whenever anything changed, since the sprite that catches it cuts it), so that
// only that part needs drawing again; a drawable that comes or goes changes its own box. A
// change of the screen, the camera, the UI or a particle effect changes the whole picture.
class FrameSignature {
 public:
  // What changed since the signature taken before, in screen pixels: the whole picture, or the
  // rectangle [x0, x1) x [y0, y1) (empty when only what lies off screen changed).
  struct Damage {
    bool whole = true;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return !whole && (x1 <= x0 || y1 <= y0); }
  };

  // Takes the scene's signature as it stands; true when it differs from the one taken before
  // (always at the first).
  bool Take(Scene& scene);
  // Where the last Take found changes (whole at the first).
  const Damage& damage() const { return damage_; }
  // The UI's drawing list as the last Take collected it.
  const std::vector<UiDrawItem>& ui() const { return ui_; }
  // Forgets the last signature, so that the next one counts as changed (the window was
  // exposed or resized).
  void Forget() { previous_.clear(); }

 private:
  // One world drawable's part of the signature and the screen box it draws within.
  struct Span {
    const void* component;
    size_t begin, end;
    float x0, y0, x1, y1;
    bool line;
    bool anywhere;  // no box is known: it may draw anywhere
  };
  Damage Compare() const;

  void Put(uint32_t v) { current_.push_back(v); }
  void Put(int v) { Put(static_cast<uint32_t>(v)); }
  void Put(bool v) { Put(v ? 1u : 0u); }
  void Put(float v);
  void Put(double v);
  void Put(std::string_view text);

  WorldDrawables drawables_;
  std::vector<UiDrawItem> ui_;
  std::vector<uint32_t> current_, previous_;
  std::vector<Span> spans_, previousSpans_;
  size_t headEnd_ = 0, previousHeadEnd_ = 0;    // the screen's and the camera's words end
  size_t worldEnd_ = 0, previousWorldEnd_ = 0;  // the UI's words start
  Damage damage_;
};

}  // namespace engine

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
class FrameSignature {
 public:
  // Takes the scene's signature as it stands; true when it differs from the one taken before
  // (always at the first).
  bool Take(Scene& scene);
  // Forgets the last signature, so that the next one counts as changed (the window was
  // exposed or resized).
  void Forget() { previous_.clear(); }

 private:
  void Put(uint32_t v) { current_.push_back(v); }
  void Put(int v) { Put(static_cast<uint32_t>(v)); }
  void Put(bool v) { Put(v ? 1u : 0u); }
  void Put(float v);
  void Put(double v);
  void Put(std::string_view text);

  WorldDrawables drawables_;
  std::vector<UiDrawItem> ui_;
  std::vector<uint32_t> current_, previous_;
};

}  // namespace engine

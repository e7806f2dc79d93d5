#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "platform/desktop/surface_copier.h"
#include "platform/desktop/texture_cache.h"
#include "platform/ui/ui_draw_list.h"

namespace engine {

// Draws the UI's labels: TrueType through SDL_ttf with a font found at run time (regular and
// bold), or the built-in bitmap font when none can be found or opened (logged once). Wrapped
// between words within the label's rectangle (a longer word overflows it whole), placed by its
// alignment, tinted by its colour, over its outline when it has one (TextOutline), with the
// caret of the focused input field.
class TextRenderer {
 public:
  // With a copier, labels are copied onto the renderer's picture through it.
  explicit TextRenderer(SDL_Renderer* renderer, const SurfaceCopier* copier = nullptr);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  void Draw(const UiDrawItem& item);
  void EndFrame() { cache_.EndFrame(); }
  bool usingTrueType() const { return trueType_; }

 private:
  TTF_Font* Font(int pixelSize, bool bold);
  // The label's glyphs, white on transparent, laid out as Draw places them.
  PixelCanvas PaintGlyphs(const UiDrawItem& item, TTF_Font* font, int px, int wrap, int align,
                          float column);

  SDL_Renderer* renderer_;
  const SurfaceCopier* copier_;
  TextureCache cache_;
  bool trueType_ = false;
  std::string regularPath_, boldPath_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  bool started_ = false;  // the font library was started for this renderer
};

}  // namespace engine

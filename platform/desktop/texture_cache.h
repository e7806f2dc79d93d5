#pragma once
#include <SDL.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/desktop/portable/pixel_canvas.h"

namespace engine {

// Textures painted on the CPU once and kept while they are drawn: a sprite at one pixel size,
// a label's text. Entries that have not been drawn for a while are freed at the end of a frame.
class TextureCache {
 public:
  using Painter = std::function<PixelCanvas()>;

  explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture stored under key, painted by painter when it is not there yet (nullptr when
  // the renderer cannot make it). *w and *h receive its size.
  SDL_Texture* Get(const std::string& key, const Painter& painter, int* w = nullptr, int* h = nullptr);
  // Frees what was not used during the last frames.
  void EndFrame();
  void Clear();
  size_t size() const { return entries_.size(); }

  // Uploads a canvas as a blended texture.
  static SDL_Texture* Upload(SDL_Renderer* renderer, const PixelCanvas& canvas);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, Entry> entries_;
  long frame_ = 0;
};

}  // namespace engine

#include "platform/desktop/texture_cache.h"

#include <vector>

#include "platform/core/log.h"

namespace engine {

namespace {
// A texture not drawn for this many frames is freed (about two seconds at 60 frames a second):
// labels whose text changes and sprites caught mid-animation at odd sizes do not pile up.
constexpr long kKeepFrames = 120;
}  // namespace

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [key, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
  entries_.clear();
}

SDL_Texture* TextureCache::Upload(SDL_Renderer* renderer, const PixelCanvas& canvas) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     canvas.width(), canvas.height());
  if (!t) {
    Log::Error(std::string("desktop: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, canvas.pixels().data(), canvas.width() * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Smooth edges where a sprite is turned or scaled.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* TextureCache::Get(const std::string& key, const Painter& painter, int* w, int* h) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    PixelCanvas canvas = painter();
    Entry e;
    e.texture = Upload(renderer_, canvas);
    e.w = canvas.width();
    e.h = canvas.height();
    it = entries_.emplace(key, e).first;
  }
  it->second.lastUsed = frame_;
  if (w) *w = it->second.w;
  if (h) *h = it->second.h;
  return it->second.texture;
}

void TextureCache::EndFrame() {
  ++frame_;
  if (frame_ % 30 != 0) return;
  std::vector<std::string> old;
  for (auto& [key, e] : entries_) {
    if (frame_ - e.lastUsed > kKeepFrames) old.push_back(key);
  }
  for (auto& k : old) {
    auto it = entries_.find(k);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
  }
}

}  // namespace engine

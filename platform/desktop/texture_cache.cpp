/*
 * Keeps textures in a hash map and counts frames to tell which have gone stale. The header's Get
 * and GetPaintedInto look a key up, add an entry on a miss and stamp it with the current frame;
 * EndFrame advances that count and sweeps. The cache owns the stored textures, so a returned
 * pointer is good only until Clear or a sweep destroys it.
 */
#include "platform/desktop/texture_cache.h"

#include <algorithm>
#include <functional>

#include "platform/core/log.h"

namespace engine {

namespace {
// A texture not drawn for this many frames is freed (about two seconds at 60 frames a second):
// labels whose text changes and sprites caught mid-animation at odd sizes do not pile up.
constexpr long kKeepFrames = 120;
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::~TextureCache() { Clear(); }

void TextureCache::Clear() {
  for (auto& [key, e] : entries_) {
    if (e.texture) SDL_DestroyTexture(e.texture);
  }
  entries_.clear();
}

size_t TextureCache::Hash::operator()(const TextureKey& k) const {
  size_t h = std::hash<std::string_view>()(k.text);
  // Multiplying before each number is mixed in makes their order count.
  for (int n : k.numbers) h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(n));
  return h;
}

SDL_Texture* TextureCache::Upload(const PixelCanvas& canvas) {
  // Add stores the result in the map; whoever calls Upload directly has to destroy the texture.
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                        software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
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

TextureCache::Entry& TextureCache::AddStreaming(const TextureKey& key, int w, int h) {
  Entry e;
  // SDL refuses a texture with a zero side, so an empty picture gets one pixel.
  e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                std::max(w, 1), std::max(h, 1));
  if (!e.texture) {
    Log::Error(std::string("desktop: cannot make a texture: ") + SDL_GetError());
  } else {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  }
  e.w = std::max(w, 1);
  e.h = std::max(h, 1);
  return entries_.emplace(StoredKey{std::string(key.text), key.numbers}, e).first->second;
}

TextureCache::Entry* TextureCache::Find(const TextureKey& key) {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

TextureCache::Entry& TextureCache::Add(const TextureKey& key, const PixelCanvas& canvas) {
  Entry e;
  e.texture = Upload(canvas);
  e.w = canvas.width();
  e.h = canvas.height();
  // A null texture is stored too, so a failure is not retried or logged again while the key stays
  // in use.
  return entries_.emplace(StoredKey{std::string(key.text), key.numbers}, e).first->second;
}

void TextureCache::EndFrame() {
  ++frame_;
  // Sweeps run every 30 frames: an entry last used in frame 10 goes at frame 150, not at 131.
  if (frame_ % 30 != 0) return;
  old_.clear();
  for (auto& [key, e] : entries_) {
    if (frame_ - e.lastUsed > kKeepFrames) old_.push_back(key);
  }
  // Erasing inside the loop above would invalidate its iterator, so the keys are collected first.
  for (auto& k : old_) {
    auto it = entries_.find(k);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
  }
}

}  // namespace engine

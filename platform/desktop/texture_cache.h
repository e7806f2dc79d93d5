#pragma once
#include <SDL.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/desktop/portable/pixel_canvas.h"

namespace engine {

// What a cached texture is: a name or a text and a few numbers (a size, an offset, a style).
// Finding a texture by its key costs no allocation; only a new texture's key is copied.
struct TextureKey {
  std::string_view text;
  std::array<int, 7> numbers{};
  bool operator==(const TextureKey&) const = default;
};

// Textures painted on the CPU once and kept while they are drawn: a sprite at one pixel size,
// a label's text. Entries that have not been drawn for a while are freed at the end of a frame.
class TextureCache {
 public:
  explicit TextureCache(SDL_Renderer* renderer);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture stored under key, painted by painter (a callable returning a PixelCanvas)
  // when it is not there yet (nullptr when the renderer cannot make it). *w and *h receive
  // its size.
  template <class Painter>
  SDL_Texture* Get(const TextureKey& key, Painter&& painter, int* w = nullptr, int* h = nullptr) {
    Entry* e = Find(key);
    if (!e) e = &Add(key, painter());
    e->lastUsed = frame_;
    if (w) *w = e->w;
    if (h) *h = e->h;
    return e->texture;
  }
  // The same for a texture of w x h that `paint` fills itself: paint(pixels, pitch) writes the
  // rows of ARGB8888 pixels (pitch counts pixels). With a software renderer it writes straight
  // into the texture, with no picture of the same size in between.
  template <class PaintInto>
  SDL_Texture* GetPaintedInto(const TextureKey& key, int w, int h, PaintInto&& paint,
                              int* tw = nullptr, int* th = nullptr) {
    Entry* e = Find(key);
    if (!e) {
      if (software_) {
        e = &AddStreaming(key, w, h);
        void* pixels = nullptr;
        int pitch = 0;
        if (e->texture && SDL_LockTexture(e->texture, nullptr, &pixels, &pitch) == 0) {
          paint(static_cast<uint32_t*>(pixels), static_cast<size_t>(pitch / 4));
          SDL_UnlockTexture(e->texture);
        }
      } else {
        PixelCanvas canvas(w, h);
        paint(canvas.pixels().data(), static_cast<size_t>(canvas.width()));
        e = &Add(key, canvas);
      }
    }
    e->lastUsed = frame_;
    if (tw) *tw = e->w;
    if (th) *th = e->h;
    return e->texture;
  }
  // Frees what was not used during the last frames.
  void EndFrame();
  void Clear();
  size_t size() const { return entries_.size(); }

  // Uploads a canvas as a blended texture (a streaming one for a software renderer, which the
  // SurfaceCopier can read in place).
  SDL_Texture* Upload(const PixelCanvas& canvas);

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    long lastUsed = 0;
  };
  // The stored key: it owns its text.
  struct StoredKey {
    std::string text;
    std::array<int, 7> numbers{};
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(const TextureKey& k) const;
    size_t operator()(const StoredKey& k) const { return (*this)(TextureKey{k.text, k.numbers}); }
  };
  struct Equal {
    using is_transparent = void;
    static TextureKey View(const TextureKey& k) { return k; }
    static TextureKey View(const StoredKey& k) { return {k.text, k.numbers}; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return View(a) == View(b);
    }
  };
  Entry* Find(const TextureKey& key);
  Entry& Add(const TextureKey& key, const PixelCanvas& canvas);
  Entry& AddStreaming(const TextureKey& key, int w, int h);

  SDL_Renderer* renderer_;
  bool software_ = false;  // textures are pictures in memory that can be written in place
  std::unordered_map<StoredKey, Entry, Hash, Equal> entries_;
  std::vector<StoredKey> old_;
  long frame_ = 0;
};

}  // namespace engine

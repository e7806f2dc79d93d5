#include "platform/desktop/surface_copier.h"

#include <cstdint>

#include "platform/desktop/portable/software_blend.h"

namespace engine {

namespace {
// SDL_UpperBlit's cut of one axis of a copy to the clip: the destination's start, the source's
// start and the length.
void CutToClip(int& dst, int& src, int& length, int clipStart, int clipLength) {
  const int before = clipStart - dst;
  if (before > 0) {
    length -= before;
    dst += before;
    src += before;
  }
  const int after = dst + length - clipStart - clipLength;
  if (after > 0) length -= after;
}
}  // namespace

SurfaceCopier::SurfaceCopier(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer),
      target_(target && target->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(target)
                  ? target
                  : nullptr) {}

bool SurfaceCopier::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst) const {
  if (!target_ || !texture) return false;
  SDL_BlendMode blend;
  Uint32 format = 0;
  int access = 0, tw = 0, th = 0;
  if (SDL_GetTextureBlendMode(texture, &blend) != 0 || blend != SDL_BLENDMODE_BLEND) return false;
  if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING)
    return false;
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0) return false;

  // As SDL_RenderCopyF: the source within the texture, nothing when the destination misses the
  // viewport, the destination cut to whole pixels.
  SDL_Rect from{0, 0, tw, th};
  if (src && !SDL_IntersectRect(src, &from, &from)) return true;
  const SDL_FRect view{0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
  if (!SDL_HasIntersectionF(&dst, &view)) return true;
  SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
              static_cast<int>(dst.h)};
  if (from.w != to.w || from.h != to.h) return false;  // scaled: SDL's own

  // The clip the software renderer sets on its picture, and SDL_UpperBlit's cut to it.
  SDL_Rect clip{0, 0, target_->w, target_->h};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect c;
    SDL_RenderGetClipRect(renderer_, &c);
    SDL_IntersectRect(&viewport, &c, &c);
    SDL_IntersectRect(&c, &clip, &clip);
  } else {
    SDL_IntersectRect(&viewport, &clip, &clip);
  }
  int sx = from.x, sy = from.y, w = from.w, h = from.h;
  CutToClip(to.x, sx, w, clip.x, clip.w);
  CutToClip(to.y, sy, h, clip.y, clip.h);
  if (w <= 0 || h <= 0) return true;

  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  SoftwareBlend::Modulation mod;
  SDL_GetTextureColorMod(texture, &mod.r, &mod.g, &mod.b);
  SDL_GetTextureAlphaMod(texture, &mod.a);
  SDL_RenderFlush(renderer_);  // what SDL was asked to draw before lands first
  const auto* s = static_cast<const uint32_t*>(pixels) + static_cast<size_t>(sy) * (pitch / 4) + sx;
  auto* d = static_cast<uint32_t*>(target_->pixels) +
            static_cast<size_t>(to.y) * (target_->pitch / 4) + to.x;
  SoftwareBlend::Copy(s, static_cast<size_t>(pitch / 4), d, static_cast<size_t>(target_->pitch / 4),
                      w, h, mod);
  SDL_UnlockTexture(texture);
  return true;
}

}  // namespace engine

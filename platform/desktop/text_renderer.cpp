/*
 * Draws labels by painting their glyphs once in white on the CPU, keeping the result as a texture
 * and tinting it at each draw. Draw picks a font, fetches the glyph texture and, if needed, a
 * separate outline texture from the cache, then places both by the label's alignment and adds the
 * caret. A null font selects the built-in bitmap font throughout, for painting as well as for
 * measuring.
 */
#include "platform/desktop/text_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/desktop/portable/bitmap_font.h"
#include "platform/desktop/portable/font_locator.h"
#include "platform/desktop/portable/text_outline.h"

namespace engine {

namespace {

// The first n code points of a UTF-8 text.
std::string Prefix(const std::string& s, int n) {
  // Steps over one lead byte and its continuation bytes (10xxxxxx) per code point: for "aéb" and n
  // = 2, i ends at 3. A count beyond the text gives all of it, a negative one nothing.
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

PixelCanvas FromSurface(SDL_Surface* s) {
  PixelCanvas c(s->w, s->h);
  // The text is painted in ARGB8888 already: no converted copy of it is made then.
  SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? s
                          : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  // A failed conversion leaves the canvas at the surface's size with no pixels copied.
  if (!argb) return c;
  if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
  // Copied row by row because the pitch may exceed the width times four bytes.
  for (int y = 0; y < argb->h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    std::copy(row, row + argb->w, c.pixels().begin() + static_cast<size_t>(y) * c.width());
  }
  if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
  // Frees only a converted copy; s stays the caller's.
  if (argb != s) SDL_FreeSurface(argb);
  return c;
}

// The width in pixels of the text's widest word (words end at blanks and line breaks).
int WidestWord(TTF_Font* font, const std::string& text) {
  int widest = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find_first_of(" \n", i);
    if (j == std::string::npos) j = text.size();
    // Blanks in a row give an empty word, which is skipped.
    if (j > i) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, text.substr(i, j - i).c_str(), &w, &h) == 0)
        widest = std::max(widest, w);
    }
    i = j + 1;
  }
  return widest;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, const SurfaceCopier* copier)
    : renderer_(renderer), copier_(copier), cache_(renderer) {
  // Each renderer holds the font library (counted by it) for as long as its fonts are open.
  if (TTF_Init() != 0) {
    Log::Error(std::string("desktop: the font library did not start (") + TTF_GetError() +
               "); using the built-in font");
    return;
  }
  // Set only after TTF_Init succeeds, so the destructor's TTF_Quit matches a real start.
  started_ = true;
  regularPath_ = FontLocator::Find(false);
  boldPath_ = FontLocator::Find(true);
  // Each face stands in for the other when one is absent. After both lines the paths are either
  // both set or both empty, so testing one is enough.
  if (boldPath_.empty()) boldPath_ = regularPath_;
  if (regularPath_.empty()) regularPath_ = boldPath_;
  trueType_ = !regularPath_.empty();
  if (!trueType_) Log::Error("desktop: no TrueType font found; using the built-in font");
}

TextRenderer::~TextRenderer() {
  cache_.Clear();
  // Fonts must be closed while the library is still running, hence before TTF_Quit.
  for (auto& [k, f] : fonts_) {
    if (f) TTF_CloseFont(f);
  }
  fonts_.clear();
  if (started_) TTF_Quit();
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  // May be null: a font that failed to open is remembered too and not tried again while its entry
  // lasts.
  if (it != fonts_.end()) return it->second;
  // Labels that grow and shrink in a tween ask for many sizes: keep at most a few dozen open.
  if (fonts_.size() >= 48) {
    // Draw asks for its font before it fetches any texture, so clearing here cannot free one it is
    // about to copy.
    cache_.Clear();
    for (auto& [k, f] : fonts_) {
      if (f) TTF_CloseFont(f);
    }
    fonts_.clear();
  }
  const std::string& path = bold ? boldPath_ : regularPath_;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) {
    Log::Error("desktop: cannot open the font " + Log::Escape(path) + " (" + TTF_GetError() +
               "); using the built-in font");
    // Affects every size and style: later labels skip Font and use the built-in font.
    trueType_ = false;
  }
  fonts_[key] = f;
  return f;
}

// Falls through to the bitmap font when there is no font or when SDL_ttf fails to render. The
// glyphs are white so that a colour modulation gives exactly the label's colour.
PixelCanvas TextRenderer::PaintGlyphs(const UiDrawItem& item, TTF_Font* font, int px, int wrap,
                                      int align, float column) {
  if (font) {
    // The alignment is a setting of the font, which labels share, so it is set again before each
    // painting.
    TTF_SetFontWrappedAlign(font, align);
    // Lines break between words only, as with the built-in font: a word wider than the label (a
    // long number) stays whole and overflows it, placed by the alignment.
    int lineWidth = wrap;
    // With wrap 0 SDL_ttf breaks only at line breaks, so no word needs measuring.
    if (wrap > 0) lineWidth = std::max(wrap, WidestWord(font, item.text));
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
        font, item.text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(lineWidth));
    if (s) {
      PixelCanvas c = FromSurface(s);
      SDL_FreeSurface(s);
      return c;
    }
  }
  return BitmapFont::Render(item.text, static_cast<float>(px), static_cast<float>(wrap), column,
                            item.bold);
}

void TextRenderer::Draw(const UiDrawItem& item) {
  // An empty text still goes on when it has a caret, as an empty input field does.
  if (item.text.empty() && item.caret < 0) return;
  const int px = std::clamp(static_cast<int>(std::lround(item.fontPixelSize)), 4, 400);
  const int wrap = std::max(0, static_cast<int>(std::floor(item.rect.width + 0.5f)));
  const float column = AnchorColumnFraction(item.alignment);
  const float row = AnchorRowFraction(item.alignment);
  TTF_Font* font = trueType_ ? Font(px, item.bold) : nullptr;
  const int align = column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                    : column == 1 ? TTF_WRAPPED_ALIGN_RIGHT
                                  : TTF_WRAPPED_ALIGN_CENTER;

  int tw = 0, th = 0;
  SDL_Texture* tex = nullptr;
  // The outline, in quarter pixels (0: none), is part of its texture's key.
  const int outlineQuarters =
      item.text.empty() || item.outlineColor.a <= 0
          ? 0
          : std::clamp(static_cast<int>(std::lround(item.outlineWidth * 4)), 0, 4 * 64);
  // Rounding to quarters limits how many outline textures similar widths create: 1.3 becomes 5
  // quarters, or 1.25 pixels.
  const float outlineWidth = outlineQuarters / 4.0f;
  // Holds what shapes the glyphs but not the colour or rotation, so labels differing only in those
  // share a texture. The font flag keeps bitmap and TrueType paintings apart, and the last 0 marks
  // plain glyphs.
  TextureKey key{item.text, {px, item.bold ? 1 : 0, wrap, align, font ? 1 : 0, 0}};
  if (!item.text.empty()) {
    tex = cache_.Get(
        key, [&] { return PaintGlyphs(item, font, px, wrap, align, column); }, &tw, &th);
  }
  const float lineH = font ? static_cast<float>(TTF_FontHeight(font))
                           : BitmapFont::LineHeight(static_cast<float>(px));
  // Without a texture the label counts as one line high and zero wide.
  if (th == 0) th = static_cast<int>(lineH);
  // The free space is shared out by the fractions: a text 80 wide in a rectangle of 200 at column
  // 0.5 starts 60 from the left. Text wider than the rectangle gives a negative offset and
  // overflows by the same rule.
  SDL_FRect dst{item.rect.x + (item.rect.width - tw) * column,
                item.rect.y + (item.rect.height - th) * row, static_cast<float>(tw),
                static_cast<float>(th)};
  // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128.
  auto to8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  // Turned about the label's centre, unturned through the copier where it can.
  auto copy = [&](SDL_Texture* t, const SDL_FRect& to) {
    if (std::fabs(item.rotation) > 0.01f) {
      // SDL takes the centre relative to the destination's corner. Computing it from each
      // rectangle turns outline and glyphs about the same point on screen.
      SDL_FPoint centre{item.rect.x + item.rect.width / 2 - to.x,
                        item.rect.y + item.rect.height / 2 - to.y};
      SDL_RenderCopyExF(renderer_, t, nullptr, &to, item.rotation, &centre, SDL_FLIP_NONE);
    } else if (!copier_ || !copier_->Copy(t, nullptr, to)) {
      SDL_RenderCopyF(renderer_, t, nullptr, &to);
    }
  };
  if (tex && outlineQuarters > 0) {
    // From here the key names the outline, so it cannot meet the plain glyphs' entry.
    key.numbers[5] = outlineQuarters;
    int ow = 0, oh = 0;
    SDL_Texture* outline = cache_.Get(
        key,
        [&] {
          return TextOutline::Of(PaintGlyphs(item, font, px, wrap, align, column), outlineWidth);
        },
        &ow, &oh);
    if (outline) {
      // The outline goes up and left by its padding so that its glyph shapes lie under the text,
      // which is copied afterwards.
      const float pad = static_cast<float>(TextOutline::Pad(outlineWidth));
      SDL_SetTextureColorMod(outline, to8(item.outlineColor.r), to8(item.outlineColor.g),
                             to8(item.outlineColor.b));
      SDL_SetTextureAlphaMod(outline, to8(item.outlineColor.a));
      copy(outline,
           SDL_FRect{dst.x - pad, dst.y - pad, static_cast<float>(ow), static_cast<float>(oh)});
    }
  }
  if (tex) {
    // Set at every draw, since the cached texture keeps the modulation of whichever label used it
    // last.
    SDL_SetTextureColorMod(tex, to8(item.color.r), to8(item.color.g), to8(item.color.b));
    SDL_SetTextureAlphaMod(tex, to8(item.color.a));
    copy(tex, dst);
  }
  // The caret blinks at the end of the typed part (one line).
  if (item.caret >= 0 && UiDrawList::CaretVisible(Time::realtimeSinceStartup())) {
    // The caret counts code points, so the text before it is cut by characters and then measured
    // in the font in use.
    std::string before = Prefix(item.text, item.caret);
    int bw = 0, bh = 0;
    if (font) {
      TTF_SizeUTF8(font, before.c_str(), &bw, &bh);
    } else {
      bw = static_cast<int>(BitmapFont::LineWidth(before, static_cast<float>(px), item.bold));
    }
    float x = (item.text.empty() ? item.rect.x + item.rect.width * column : dst.x) + bw;
    // The caret is one line high, placed by the same row fraction, and at least 2 pixels wide: a
    // size of 42 gives 3.
    SDL_FRect caret{x, item.rect.y + (item.rect.height - lineH) * row, std::max(2.0f, px / 14.0f),
                    lineH};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, to8(item.color.r), to8(item.color.g), to8(item.color.b),
                           to8(item.color.a));
    SDL_RenderFillRectF(renderer_, &caret);
  }
}

}  // namespace engine

#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/graphic.h"

namespace engine {

// A sprite drawn in its object's rectangle, tinted by its colour. The sprite is named; the
// backend draws each name. SLICED stretches the sprite's middle and keeps its borders (the
// backend knows each sprite's borders); FILLED draws only the fillAmount (0..1) part of it:
// HORIZONTAL from the left, VERTICAL from the bottom, RADIAL360 clockwise from the top.
// preserveAspect fits the sprite into the rectangle without distorting it. An image without a
// sprite is a plain rectangle of its colour.
class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  enum class Type { SIMPLE, SLICED, FILLED };
  enum class FillMethod { HORIZONTAL, VERTICAL, RADIAL360 };

  std::string sprite;
  Type type = Type::SIMPLE;
  FillMethod fillMethod = FillMethod::HORIZONTAL;
  float fillAmount = 1.0f;
  bool preserveAspect = false;

  // Sizes the rectangle to the sprite's own size (in canvas units, one per sprite pixel), as
  // the sprite-size source tells; without a source or a size for the sprite nothing changes.
  void SetNativeSize();

  // Where the UI learns sprite sizes: the backend (or the app, from its sprite table) installs
  // it. Returns the previous source.
  using SpriteSizeSource = std::function<std::optional<Vector2>(const std::string& sprite)>;
  static SpriteSizeSource SetSpriteSizeSource(SpriteSizeSource source);
};

}  // namespace engine

#pragma once
#include <optional>

namespace engine {

class DrawSurface;
class LineRenderer;
class SpriteRenderer;

// Where a line comes into a sprite and where it stops there, as fractions of the way from the
// line's start to its end.
struct LineStop {
  float enter = 0;
  float stop = 0;
};

// Draws the world sprites of one material (SpriteRenderer::material) in place of their
// sprite's picture, from the renderer's properties. The application registers one per
// material name with the renderer (SceneArt).
class MaterialDrawer {
 public:
  virtual ~MaterialDrawer() = default;
  virtual void Draw(const SpriteRenderer& sprite, DrawSurface& surface) const = 0;
  // Whether a line ends in this sprite (a stream falling into a vessel): the renderer then
  // draws only the line's part up to `stop`, right after the sprite (over it, under what is
  // drawn after it). Of several sprites a line passes, the first it comes into takes it.
  // Nothing (here always): the line passes the sprite by.
  virtual std::optional<LineStop> CatchLine(const LineRenderer& line,
                                            const SpriteRenderer& sprite) const;
};

}  // namespace engine

#pragma once
#include <SDL.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/texture_cache.h"
#include "platform/desktop/text_renderer.h"

namespace engine {

class Camera;
class LineRenderer;
class ParticleSystem;
class Scene;
class SpriteRenderer;
struct UiDrawItem;

// Draws one frame of a scene into a renderer whose output is the screen (Screen::width() x
// Screen::height() pixels): the camera's background, then the world's sprites, lines and
// particle effects by sorting order (equal orders in creation order), then the UI canvases on
// top through the UI's drawing list. A line falling into a bottle stops at the liquid (or the
// cavity's bottom) and is drawn between that liquid and the glass.
//
// Sprites are painted in code (SpriteArt) at their size on screen and cached; the materials
// "Liquid" and "LiquidCover" are drawn as polygons from their properties ("_FillAmount",
// "_LayerUnit", "_SARM", "_C1".."_C4"), with the surface and the layer boundaries levelled in
// the world and each layer's area kept.
class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void Draw(Scene& scene);

 private:
  void DrawSprite(const SpriteRenderer& sr, const Camera& cam);
  void DrawBackground(const SpriteRenderer& sr, SDL_FPoint centre, float pw, float ph);
  void DrawLiquid(const SpriteRenderer& sr, const Camera& cam, bool cover);
  // Draws the first `reach` (0..1) of the line.
  void DrawLine(const LineRenderer& line, const Camera& cam, float reach);
  void DrawParticles(const ParticleSystem& ps, const Camera& cam);
  void DrawUiImage(const UiDrawItem& item);
  SDL_Texture* SpriteTexture(const std::string& name, int w, int h, bool ui, int* tw, int* th);
  void Polygon(const std::vector<SDL_FPoint>& pts, SDL_Color color);
  SDL_FPoint ToScreen(const Camera& cam, float x, float y, float z = 0) const;

  SDL_Renderer* renderer_;
  TextureCache cache_;
  TextRenderer text_;
  std::set<std::string> unknownSprites_;
  int width_ = 0, height_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine

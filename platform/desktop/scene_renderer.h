#pragma once
#include <SDL.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/portable/draw_surface.h"
#include "platform/desktop/portable/scene_art.h"
#include "platform/desktop/text_renderer.h"
#include "platform/desktop/texture_cache.h"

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
// top through the UI's drawing list.
//
// Sprites are painted by the application's SpriteProvider at their size on screen and cached;
// a sprite whose material has a registered MaterialDrawer is drawn by it instead. A line that
// such a drawer catches (see MaterialDrawer::CatchLine) stops there and is drawn right after
// that sprite. The particle bursts and the round end of a free line use the provider's sprites
// "Droplet" and "Sparkle".
class SceneRenderer : private DrawSurface {
 public:
  SceneRenderer(SDL_Renderer* renderer, SceneArt art);
  ~SceneRenderer() override;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  void Draw(Scene& scene);

 private:
  struct WorldItem;

  void DrawSprite(const SpriteRenderer& sr, const Camera& cam);
  void DrawBackground(const SpriteRenderer& sr, SDL_FPoint centre, float pw, float ph);
  // Draws the first `reach` (0..1) of the line.
  void DrawLine(const LineRenderer& line, const Camera& cam, float reach);
  void DrawParticles(const ParticleSystem& ps, const Camera& cam);
  void DrawUiImage(const UiDrawItem& item);
  SDL_Texture* SpriteTexture(const std::string& name, int w, int h, bool ui, int* tw, int* th);
  void Polygon(const std::vector<SDL_FPoint>& pts, SDL_Color color);
  SDL_FPoint ToScreen(const Camera& cam, float x, float y, float z = 0) const;
  // The registered drawer of the sprite's material, or null.
  const MaterialDrawer* DrawerOf(const SpriteRenderer& sr) const;
  // The world's drawables in drawing order, with every caught line cut and moved behind the
  // sprite that catches it.
  std::vector<WorldItem> PlaceLines(const std::vector<WorldItem>& sorted) const;

  // DrawSurface, through the camera of the frame being drawn.
  Vector2 ToScreen(float worldX, float worldY) const override;
  float pixelsPerUnit() const override;
  void FillPolygon(const std::vector<Vector2>& points, Color color) override;
  void FillTriangles(const std::vector<SurfaceVertex>& vertices,
                     const std::vector<int>& indices) override;

  SDL_Renderer* renderer_;
  SceneArt art_;
  TextureCache cache_;
  TextRenderer text_;
  std::set<std::string> unknownSprites_;
  int width_ = 0, height_ = 0;
  const Camera* camera_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine

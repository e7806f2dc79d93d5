#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/portable/draw_surface.h"
#include "platform/desktop/portable/painted_picture_cache.h"
#include "platform/desktop/portable/scene_art.h"
#include "platform/desktop/portable/world_drawables.h"
#include "platform/desktop/surface_copier.h"
#include "platform/desktop/text_renderer.h"
#include "platform/desktop/texture_cache.h"
#include "platform/ui/ui_draw_list.h"

namespace engine {

class Camera;
class LineRenderer;
class ParticleSystem;
class Scene;
class SpriteRenderer;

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
  // The picture in memory that a software renderer draws into, when the caller has one: the
  // renderer may then write parts of it itself, with the very pixels the software renderer
  // would write. With oneFrame (a screenshot), no more than one frame is drawn: an opaque
  // background is painted straight into the picture instead of being kept as a texture.
  //
  // Backgrounds painted for the screen are kept in pictureFolder between runs (see
  // PaintedPictureCache), when it is given and the art has a version; one painted into a texture
  // is stored once its frame is over, at the start of the next one or when the renderer goes.
  struct Target {
    SDL_Surface* surface = nullptr;
    bool oneFrame = false;
    std::string pictureFolder;
  };
  SceneRenderer(SDL_Renderer* renderer, SceneArt art);
  SceneRenderer(SDL_Renderer* renderer, SceneArt art, Target target);
  ~SceneRenderer() override;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws the frame whole, or only within part (screen pixels): every drawable cut to it, so
  // that its pixels are those of the whole frame and the rest is left as it is. The part grows
  // to hold whole every UI picture it reaches (SDL scales a picture that is cut differently).
  // Returns where it drew (the screen when whole; empty when the part misses the screen).
  // The UI's drawing list is collected, unless the caller collected it for this very frame.
  SDL_Rect Draw(Scene& scene, const SDL_Rect* part = nullptr,
                const std::vector<UiDrawItem>* ui = nullptr);

 private:
  struct WorldItem;

  // Where a world sprite lands on screen: its centre, its size in pixels and its turn.
  struct Placement {
    SDL_FPoint centre;
    float pw = 0, ph = 0;
    float angle = 0;
    bool visible = false;
    bool background = false;  // drawn by DrawBackground (an unturned background)
  };
  Placement Place(const SpriteRenderer& sr, const Camera& cam) const;
  // Whether the sprite, drawn first, covers the whole screen with opaque pixels (an unturned
  // opaque background over all of it): the screen need not be cleared under it.
  bool CoversScreen(const SpriteRenderer& sr, const Camera& cam) const;
  // Draws the sprite; false when nothing could be drawn for it.
  bool DrawSprite(const SpriteRenderer& sr, const Camera& cam);
  bool DrawBackground(const SpriteRenderer& sr, SDL_FPoint centre, float pw, float ph);
  // The part of a background on screen (visW x visH from offX, offY of the whole fullW x fullH),
  // kept at half size: painted, or read from the pictures of an earlier run, when it is first
  // drawn. `size` names it as the painted-picture cache does.
  struct KeptPicture;
  KeptPicture& KeptBackground(const SpriteRenderer& sr, const char* size, int fullW, int fullH,
                              int offX, int offY, int visW, int visH);
  void StorePainted();
  // Clears the screen, or only the part when one is given.
  void Clear(const Camera* cam, const SDL_Rect* part);
  static SDL_Rect ClipOf(const UiDrawItem& item);
  SDL_Rect GrowOverScaledUi(SDL_Rect part, const std::vector<UiDrawItem>& items) const;

  // Draws the first `reach` (0..1) of the line.
  void DrawLine(const LineRenderer& line, const Camera& cam, float reach);
  void DrawParticles(const ParticleSystem& ps, const Camera& cam);
  void DrawUiImage(const UiDrawItem& item);
  SDL_Texture* SpriteTexture(const std::string& name, int w, int h, bool ui, int* tw, int* th);
  void Polygon(const std::vector<SDL_FPoint>& pts, SDL_Color color);
  // SDL_RenderGeometry without a texture, blended unless every corner is opaque.
  void Fill(const SDL_Vertex* vertices, int count, const int* indices, int indexCount);
  SDL_FPoint ToScreen(const Camera& cam, float x, float y, float z = 0) const;
  // The registered drawer of the sprite's material, or null.
  const MaterialDrawer* DrawerOf(const SpriteRenderer& sr) const;
  // The world's drawables in drawing order, with every caught line cut and moved behind the
  // sprite that catches it.
  const std::vector<WorldItem>& PlaceLines(const std::vector<WorldItem>& sorted);

  // DrawSurface, through the camera of the frame being drawn.
  Vector2 ToScreen(float worldX, float worldY) const override;
  float pixelsPerUnit() const override;
  void FillPolygon(const std::vector<Vector2>& points, Color color) override;
  void FillTriangles(const std::vector<SurfaceVertex>& vertices,
                     const std::vector<int>& indices) override;

  // SDL_RenderCopyF, through the copier where it can.
  void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst);

  SDL_Renderer* renderer_;
  SceneArt art_;
  Target target_;
  PaintedPictureCache pictures_;
  // Backgrounds painted into their textures during the last frame, stored in pictures_ at the
  // start of the next one (or when the renderer goes): the writing waits until the frame that
  // painted them has been shown. Their textures are still in the cache then, which frees a
  // texture only at the end of a frame in which it was not drawn.
  struct PaintedBackground {
    SDL_Texture* texture;
    std::string name, size;
    int w, h;
  };
  std::vector<PaintedBackground> painted_;
  // The backgrounds that are scaled into the picture, in place of textures.
  struct KeptPicture {
    std::string sprite, size;
    PixelCanvas half;
    BilinearScaler scaler;  // from half to its size on screen
    long lastUsed = 0;
    bool toStore = false;  // painted in the last frame: stored at the start of the next
  };
  std::vector<KeptPicture> kept_;
  long frames_ = 0;
  SurfaceCopier copier_;
  TextureCache cache_;
  TextRenderer text_;
  std::set<std::string> unknownSprites_;
  int width_ = 0, height_ = 0;
  const Camera* camera_ = nullptr;
  // Kept from frame to frame, so that a frame allocates nothing once they have grown.
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_FPoint> points_;
  std::vector<WorldItem> items_;
  std::vector<WorldItem> placed_;
  std::vector<std::pair<size_t, WorldItem>> landed_;
  std::vector<UiDrawItem> uiItems_;
  WorldDrawables drawables_;
};

}  // namespace engine

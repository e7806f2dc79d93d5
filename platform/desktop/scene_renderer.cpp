#include "platform/desktop/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/scene/camera.h"
#include "platform/scene/line_renderer.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/screen.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/ui_draw_list.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kMaxTexture = 4096;
constexpr size_t kPolygonCorners = 64;

Uint8 To8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {To8(c.r), To8(c.g), To8(c.b), To8(c.a)}; }
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Lighter(Color c, float t) {
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// Repeatable pseudo-random numbers in 0..1 for the particles of one play.
float Rand(int seed, int i, int salt) {
  uint32_t h =
      static_cast<uint32_t>(seed) * 2654435761u ^ (static_cast<uint32_t>(i) * 40503u + salt * 977u);
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  h *= 3266489917u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// The lower bound keeps a tiny sprite from asking for a picture without pixels: 0.3 becomes 1.
int SizeOf(float v) { return std::clamp(static_cast<int>(std::lround(v)), 1, kMaxTexture); }

// The painted-picture name of a background part kept at half size: apart from the full-size
// picture of the same part (another size, other pixels).
std::string HalfSize(std::string_view size) { return std::string(size) + "-half"; }

}  // namespace

// A drawable of the world with its place in the drawing order.
struct SceneRenderer::WorldItem {
  WorldDrawables::Kind kind;
  const Component* component;
  int order;
  // The position in the scene's component order. It settles equal sorting orders, which std::sort
  // would otherwise leave in an unspecified order.
  size_t sequence;
  float reach = 1;  // a line: the fraction of it drawn
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SceneArt art)
    : SceneRenderer(renderer, std::move(art), Target{}) {}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, SceneArt art, Target target)
    : renderer_(renderer),
      art_(std::move(art)),
      target_(target),
      pictures_(target_.pictureFolder, art_.version),
      copier_(renderer, target.surface),
      cache_(renderer),
      text_(renderer, &copier_) {
  if (!art_.sprites) art_.sprites = std::make_shared<SpriteProvider>();
  // Room for the polygons of a frame from the start (a turning liquid's have a few dozen
  // corners), so that a shape with more corners than any before allocates nothing.
  vertices_.reserve(kPolygonCorners);
  indices_.reserve(3 * kPolygonCorners);
  points_.reserve(kPolygonCorners);
}

// Stores what the last frame painted. The body runs before the members are destroyed, so the cache
// and its textures still exist.
SceneRenderer::~SceneRenderer() { StorePainted(); }

void SceneRenderer::StorePainted() {
  for (KeptPicture& k : kept_) {
    if (!k.toStore) continue;
    k.toStore = false;
    pictures_.Store(k.sprite, HalfSize(k.size), k.half.width(), k.half.height(),
                    k.half.pixels().data(), static_cast<size_t>(k.half.width()));
  }
  for (const PaintedBackground& p : painted_) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(p.texture, nullptr, &pixels, &pitch) != 0) continue;
    pictures_.Store(p.name, p.size, p.w, p.h, static_cast<const uint32_t*>(pixels),
                    static_cast<size_t>(pitch / 4));
    SDL_UnlockTexture(p.texture);
  }
  painted_.clear();
}

void SceneRenderer::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst) {
  // SDL draws the picture when copier_ reports that it did not do so itself.
  if (!copier_.Copy(texture, src, dst)) SDL_RenderCopyF(renderer_, texture, src, &dst);
}

SDL_FPoint SceneRenderer::ToScreen(const Camera& cam, float x, float y, float z) const {
  Vector3 s = cam.WorldToScreenPoint({x, y, z});
  // The camera's screen points count y from the bottom and SDL counts from the top, so in a window
  // 720 high a y of 700 becomes 20.
  return {s.x, static_cast<float>(height_) - s.y};
}

void SceneRenderer::Polygon(const std::vector<SDL_FPoint>& pts, SDL_Color color) {
  if (pts.size() < 3) return;
  vertices_.clear();
  indices_.clear();
  for (const SDL_FPoint& p : pts) vertices_.push_back(SDL_Vertex{p, color, {0, 0}});
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    indices_.push_back(0);
    indices_.push_back(static_cast<int>(i));
    indices_.push_back(static_cast<int>(i + 1));
  }
  Fill(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
       static_cast<int>(indices_.size()));
}

void SceneRenderer::Fill(const SDL_Vertex* vertices, int count, const int* indices,
                         int indexCount) {
  // Triangles whose corners are all opaque replace what is under them: SDL's software renderer
  // then fills them straight into the picture, where blending goes through a picture of each
  // triangle's own made and freed each time, for the very same pixels.
  const bool opaque =
      std::all_of(vertices, vertices + count, [](const SDL_Vertex& v) { return v.color.a == 255; });
  SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices, count, indices, indexCount);
}

// A null result means an ordinary picture: the sprite names no material, the name is not
// registered, or it is registered with a null drawer.
const MaterialDrawer* SceneRenderer::DrawerOf(const SpriteRenderer& sr) const {
  if (sr.material.empty()) return nullptr;
  auto it = art_.materials.find(sr.material);
  return it == art_.materials.end() ? nullptr : it->second.get();
}

// A line is cut where it first comes into a sprite that catches it and drawn right after that
// sprite: in front of it, behind what is drawn after it (a stream falls into a vessel).
const std::vector<SceneRenderer::WorldItem>& SceneRenderer::PlaceLines(
    const std::vector<WorldItem>& sorted) {
  std::vector<WorldItem>& out = placed_;
  out.clear();
  // (the index in sorted of the sprite that catches it, the cut line)
  std::vector<std::pair<size_t, WorldItem>>& landed = landed_;
  landed.clear();
  for (const WorldItem& it : sorted) {
    if (it.kind != WorldDrawables::Kind::LINE) continue;
    const auto& line = *static_cast<const LineRenderer*>(it.component);
    // The size of the list serves as the mark for a line that no sprite has caught.
    size_t into = sorted.size();
    LineStop first;
    for (size_t k = 0; k < sorted.size(); ++k) {
      if (sorted[k].kind != WorldDrawables::Kind::SPRITE) continue;
      const auto& sr = *static_cast<const SpriteRenderer*>(sorted[k].component);
      const MaterialDrawer* drawer = DrawerOf(sr);
      if (!drawer) continue;
      std::optional<LineStop> hit = drawer->CatchLine(line, sr);
      // The sprite entered first along the line wins, whatever its place in the drawing order; at
      // an equal distance the one drawn earlier stays. The mark is tested before first.enter,
      // which has no meaning until a hit is recorded.
      if (hit && (into == sorted.size() || hit->enter < first.enter)) first = *hit, into = k;
    }
    if (into == sorted.size()) continue;
    WorldItem cut = it;
    // Where the line enters decides who catches it, but the separate stop value decides how much
    // of it is drawn.
    cut.reach = first.stop;
    landed.emplace_back(into, cut);
  }
  // A caught line is left out at its own place and added right after its sprite, which may move it
  // forwards or backwards: line, vessel, foam becomes vessel, line, foam. Several lines caught by
  // one sprite keep their sorted order, because landed was filled in that order.
  for (size_t k = 0; k < sorted.size(); ++k) {
    const WorldItem& it = sorted[k];
    const bool moved = it.kind == WorldDrawables::Kind::LINE &&
                       std::any_of(landed.begin(), landed.end(), [&](const auto& l) {
                         return l.second.component == it.component;
                       });
    if (!moved) out.push_back(it);
    for (const auto& l : landed) {
      if (l.first == k) out.push_back(l.second);
    }
  }
  return out;
}

Vector2 SceneRenderer::ToScreen(float worldX, float worldY) const {
  // camera_ is set only while Draw is drawing the world, so a material drawer may call this and
  // pixelsPerUnit from within its Draw, but not later.
  SDL_FPoint p = ToScreen(*camera_, worldX, worldY);
  return {p.x, p.y};
}

float SceneRenderer::pixelsPerUnit() const {
  // The orthographic size is half the height of the view in world units: 5 in a window 720 pixels
  // high gives 72 pixels per unit.
  return static_cast<float>(height_) / (2 * camera_->orthographicSize);
}

void SceneRenderer::FillPolygon(const std::vector<Vector2>& points, Color color) {
  std::vector<SDL_FPoint>& pts = points_;
  pts.clear();
  for (const Vector2& p : points) pts.push_back({p.x, p.y});
  Polygon(pts, ToSdl(color));
}

void SceneRenderer::FillTriangles(const std::vector<SurfaceVertex>& vertices,
                                  const std::vector<int>& indices) {
  vertices_.clear();
  for (const SurfaceVertex& v : vertices)
    vertices_.push_back(SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}});
  Fill(vertices_.data(), static_cast<int>(vertices_.size()), indices.data(),
       static_cast<int>(indices.size()));
}

SDL_Texture* SceneRenderer::SpriteTexture(const std::string& name, int w, int h, bool ui, int* tw,
                                          int* th) {
  const SpriteProvider& art = *art_.sprites;
  const bool background = art.IsBackground(name);
  const bool known = art.Has(name);
  if (!known && unknownSprites_.insert(name).second) {
    Log::Debug("desktop: no art for the sprite \"" + Log::Escape(name) + "\"; drawn as a panel");
  }
  const bool variant = ui && art.HasUiVariant(name);
  // Every sprite without art shares the placeholder of its size.
  const TextureKey key{known ? std::string_view(name) : std::string_view(),
                       {known ? (variant ? 1 : 0) : 2, w, h}};
  if (known && background) {
    return cache_.GetPaintedInto(
        key, w, h,
        [&](uint32_t* pixels, size_t pitch) {
          // Backgrounds are soft: painted at half size and scaled up once.
          PixelCanvas small(std::max(1, w / 2), std::max(1, h / 2));
          art.PaintSprite(name, small, ui);
          ScaleBilinear(small.pixels().data(), small.width(), small.height(),
                        static_cast<size_t>(small.width()), pixels, std::max(1, w), std::max(1, h),
                        pitch);
        },
        tw, th);
  }
  return cache_.Get(
      key,
      [&]() {
        PixelCanvas c(w, h);
        if (!known) {
          art.PaintPlaceholder(c);
        } else {
          art.PaintSprite(name, c, ui);
        }
        return c;
      },
      tw, th);
}

SceneRenderer::Placement SceneRenderer::Place(const SpriteRenderer& sr, const Camera& cam) const {
  Placement p;
  const Transform* t = sr.transform();
  Vector3 c = t->TransformPoint({0, 0, 0});
  Vector3 ex = t->TransformPoint({sr.size.x / 2, 0, 0});
  Vector3 ey = t->TransformPoint({0, sr.size.y / 2, 0});
  SDL_FPoint sc = ToScreen(cam, c.x, c.y), sx = ToScreen(cam, ex.x, ex.y),
             sy = ToScreen(cam, ey.x, ey.y);
  float pw = 2 * std::hypot(sx.x - sc.x, sx.y - sc.y),
        ph = 2 * std::hypot(sy.x - sc.x, sy.y - sc.y);
  // (Written so that a transform gone NaN draws nothing.)
  if (!(pw >= 0.5f && ph >= 0.5f && std::isfinite(pw + ph + sc.x + sc.y))) return p;
  float reach = std::hypot(pw, ph) / 2;
  if (sc.x + reach < 0 || sc.y + reach < 0 || sc.x - reach > width_ || sc.y - reach > height_)
    return p;
  p.centre = sc;
  p.pw = pw;
  p.ph = ph;
  p.angle = std::atan2(sx.y - sc.y, sx.x - sc.x) * 180.0f / kPi;
  p.visible = true;
  p.background = art_.sprites->IsBackground(sr.sprite) && std::fabs(p.angle) <= 0.05f && !sr.flipX;
  return p;
}

namespace {
// The part of a background on screen: its full size in pixels, where its top left corner lands,
// and what of it is visible.
struct BackgroundArea {
  // All in screen pixels; x1 and y1 are exclusive. The visible part is empty when x1 <= x0 or y1
  // <= y0.
  int fullW, fullH, left, top, x0, y0, x1, y1;
};
// A 1000 x 700 picture centred at (400, 300) on an 800 x 600 screen has its corner at (-100, -50),
// and its visible part runs from (0, 0) to (800, 600).
BackgroundArea AreaOf(SDL_FPoint centre, float pw, float ph, int width, int height) {
  BackgroundArea a;
  a.fullW = std::clamp(static_cast<int>(std::lround(pw)), 1, 16384);
  a.fullH = std::clamp(static_cast<int>(std::lround(ph)), 1, 16384);
  a.left = static_cast<int>(std::lround(centre.x - a.fullW / 2.0f));
  a.top = static_cast<int>(std::lround(centre.y - a.fullH / 2.0f));
  a.x0 = std::max(0, a.left);
  a.y0 = std::max(0, a.top);
  a.x1 = std::min(width, a.left + a.fullW);
  a.y1 = std::min(height, a.top + a.fullH);
  return a;
}
}  // namespace

// Draw leaves out the clearing on this answer, so it must not say yes for anything that lets the
// old picture show through. Sprites with a material drawer are excluded, because what a drawer
// covers is not known here. Using the same AreaOf as DrawBackground keeps the two in agreement to
// the pixel.
bool SceneRenderer::CoversScreen(const SpriteRenderer& sr, const Camera& cam) const {
  if (DrawerOf(sr) || sr.sprite.empty() || sr.color.a < 1) return false;
  const Placement p = Place(sr, cam);
  if (!p.visible || !p.background) return false;
  // Opaque, a background replaces what is under it (see DrawBackground).
  const BackgroundArea a = AreaOf(p.centre, p.pw, p.ph, width_, height_);
  return a.x0 == 0 && a.y0 == 0 && a.x1 == width_ && a.y1 == height_;
}

bool SceneRenderer::DrawSprite(const SpriteRenderer& sr, const Camera& cam) {
  if (const MaterialDrawer* drawer = DrawerOf(sr)) {
    drawer->Draw(sr, *this);
    return true;
  }
  if (sr.sprite.empty() || sr.color.a <= 0) return false;
  const Placement p = Place(sr, cam);
  if (!p.visible) return false;
  const SDL_FPoint sc = p.centre;
  const float pw = p.pw, ph = p.ph, angle = p.angle;
  if (p.background) return DrawBackground(sr, sc, pw, ph);
  // Very large sprites (a background bigger than the screen) are painted no larger than the screen.
  const float cap = 1.5f * std::max(width_, height_);
  float shrink = std::max(1.0f, std::max(pw, ph) / cap);
  int tw = 0, th = 0;
  SDL_Texture* tex =
      SpriteTexture(sr.sprite, SizeOf(pw / shrink), SizeOf(ph / shrink), false, &tw, &th);
  if (!tex) return false;
  const Color tint = Times(sr.color, art_.sprites->WorldTint(sr.sprite));
  SDL_SetTextureColorMod(tex, To8(tint.r), To8(tint.g), To8(tint.b));
  SDL_SetTextureAlphaMod(tex, To8(tint.a));
  const bool opaque = art_.sprites->IsBackground(sr.sprite) && sr.color.a >= 1;
  SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const bool turned = std::fabs(angle) > 0.05f;
  if (!turned && !sr.flipX && shrink == 1.0f) {
    // Whole pixels: the software renderer then copies without scaling.
    SDL_Rect dst{static_cast<int>(std::lround(sc.x - tw / 2.0f)),
                 static_cast<int>(std::lround(sc.y - th / 2.0f)), tw, th};
    Copy(tex, nullptr,
         SDL_FRect{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                   static_cast<float>(dst.h)});
  } else {
    SDL_FRect dst{sc.x - pw / 2, sc.y - ph / 2, pw, ph};
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr,
                      sr.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
  }
  return true;
}

SceneRenderer::KeptPicture& SceneRenderer::KeptBackground(const SpriteRenderer& sr,
                                                          const char* size, int fullW, int fullH,
                                                          int offX, int offY, int visW, int visH) {
  for (KeptPicture& k : kept_) {
    if (k.sprite == sr.sprite && k.size == size) {
      k.lastUsed = frames_;
      return k;
    }
  }
  PixelCanvas half(std::max(1, visW / 2), std::max(1, visH / 2));
  bool painted = false;
  if (!pictures_.Load(sr.sprite, HalfSize(size), half.width(), half.height(), half.pixels().data(),
                      static_cast<size_t>(half.width()))) {
    art_.sprites->PaintBackgroundPart(sr.sprite, half, fullW / 2, fullH / 2, offX / 2, offY / 2);
    painted = true;
  }
  const BilinearScaler scaler(half.width(), half.height(), visW, visH);
  kept_.push_back({sr.sprite, size, std::move(half), scaler, frames_, painted});
  return kept_.back();
}

bool SceneRenderer::DrawBackground(const SpriteRenderer& sr, SDL_FPoint centre, float pw,
                                   float ph) {
  // Only the part on screen is painted, at screen resolution: a background is usually larger
  // than the view so that it covers every camera size.
  const BackgroundArea a = AreaOf(centre, pw, ph, width_, height_);
  const int fullW = a.fullW, fullH = a.fullH, left = a.left, top = a.top;
  const int x0 = a.x0, y0 = a.y0, x1 = a.x1, y1 = a.y1;
  if (x1 <= x0 || y1 <= y0) return false;
  const int visW = x1 - x0, visH = y1 - y0, offX = x0 - left, offY = y0 - top;
  // Backgrounds are soft: painted at half size and scaled up once, or read as they were
  // painted by an earlier run.
  char size[96];
  std::snprintf(size, sizeof size, "%dx%d+%d+%d-%dx%d", fullW, fullH, offX, offY, visW, visH);
  bool painted = false;
  auto paint = [&](uint32_t* pixels, size_t pitch) {
    if (pictures_.Load(sr.sprite, size, visW, visH, pixels, pitch)) return;
    PixelCanvas half(std::max(1, visW / 2), std::max(1, visH / 2));
    art_.sprites->PaintBackgroundPart(sr.sprite, half, fullW / 2, fullH / 2, offX / 2, offY / 2);
    ScaleBilinear(half.pixels().data(), half.width(), half.height(),
                  static_cast<size_t>(half.width()), pixels, visW, visH, pitch);
    painted = true;
  };
  // Opaque, in its own colours: the texture would be copied as it is over the picture, so it
  // is written there straight away.
  const bool plain = To8(sr.color.r) == 255 && To8(sr.color.g) == 255 && To8(sr.color.b) == 255;
  SDL_Surface* target = target_.surface;
  if (target && sr.color.a >= 1 && plain && target->format->format == SDL_PIXELFORMAT_ARGB8888 &&
      x1 <= target->w && y1 <= target->h) {
    SDL_RenderFlush(renderer_);  // what was drawn before lands first
    const size_t pitch = static_cast<size_t>(target->pitch / 4);
    auto* pixels = static_cast<uint32_t*>(target->pixels) + static_cast<size_t>(y0) * pitch + x0;
    if (target_.oneFrame) {
      // Drawn once: painted there.
      paint(pixels, pitch);
      if (painted) pictures_.Store(sr.sprite, size, visW, visH, pixels, pitch);
    } else {
      // Drawn again each frame: kept as it is painted, at half size (a quarter of the memory
      // of a texture), and scaled into the part of the picture being drawn.
      KeptPicture& kept = KeptBackground(sr, size, fullW, fullH, offX, offY, visW, visH);
      SDL_Rect part{x0, y0, visW, visH};
      SDL_Rect clip;
      SDL_RenderGetClipRect(renderer_, &clip);
      if (SDL_RenderIsClipEnabled(renderer_) && !SDL_IntersectRect(&part, &clip, &part))
        return true;
      kept.scaler.ScalePart(kept.half.pixels().data(), static_cast<size_t>(kept.half.width()),
                            pixels, pitch, part.x - x0, part.y - y0, part.x - x0 + part.w,
                            part.y - y0 + part.h);
    }
    return true;
  }
  const TextureKey key{sr.sprite, {3, fullW, fullH, offX, offY, visW, visH}};
  int tw = 0, th = 0;
  SDL_Texture* tex = cache_.GetPaintedInto(key, visW, visH, paint, &tw, &th);
  if (!tex) return false;
  // Kept once the picture has been shown (see StorePainted).
  if (painted && pictures_.enabled()) painted_.push_back({tex, sr.sprite, size, visW, visH});
  SDL_SetTextureColorMod(tex, To8(sr.color.r), To8(sr.color.g), To8(sr.color.b));
  SDL_SetTextureAlphaMod(tex, To8(sr.color.a));
  SDL_SetTextureBlendMode(tex, sr.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  Copy(tex, nullptr,
       SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(tw),
                 static_cast<float>(th)});
  return true;
}

void SceneRenderer::DrawLine(const LineRenderer& line, const Camera& cam, float reach) {
  const Vector3 from = line.positions[0];
  const Vector3 to = from + (line.positions[1] - from) * reach;
  SDL_FPoint a = ToScreen(cam, from.x, from.y);
  SDL_FPoint b = ToScreen(cam, to.x, to.y);
  float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  if (len < 0.5f) return;
  const float ppu = static_cast<float>(height_) / (2 * cam.orthographicSize);
  float nx = -dy / len, ny = dx / len;
  const float endWidth = line.startWidth + (line.endWidth - line.startWidth) * reach;
  const Color endColor = {line.startColor.r + (line.endColor.r - line.startColor.r) * reach,
                          line.startColor.g + (line.endColor.g - line.startColor.g) * reach,
                          line.startColor.b + (line.endColor.b - line.startColor.b) * reach,
                          line.startColor.a + (line.endColor.a - line.startColor.a) * reach};
  float wa = line.startWidth * ppu / 2, wb = endWidth * ppu / 2;
  SDL_Color ca = ToSdl(line.startColor), cb = ToSdl(endColor);
  SDL_Vertex v[4] = {{{a.x + nx * wa, a.y + ny * wa}, ca, {0, 0}},
                     {{a.x - nx * wa, a.y - ny * wa}, ca, {0, 0}},
                     {{b.x - nx * wb, b.y - ny * wb}, cb, {0, 0}},
                     {{b.x + nx * wb, b.y + ny * wb}, cb, {0, 0}}};
  int idx[6] = {0, 1, 2, 0, 2, 3};
  Fill(v, 4, idx, 6);
  // A caught line ends flat where it stops; one falling free ends round.
  if (reach < 1) return;
  int d = SizeOf(2 * wb);
  int tw = 0, th = 0;
  if (SDL_Texture* tex = SpriteTexture("Droplet", d, d, false, &tw, &th)) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, cb.r, cb.g, cb.b);
    SDL_SetTextureAlphaMod(tex, cb.a);
    SDL_FRect dst{b.x - tw / 2.0f, b.y - th / 2.0f, static_cast<float>(tw), static_cast<float>(th)};
    Copy(tex, nullptr, dst);
  }
}

void SceneRenderer::DrawParticles(const ParticleSystem& ps, const Camera& cam) {
  const float duration = ps.duration > 0 ? ps.duration : 1.0f;
  const float age = ps.age();
  if (age < 0 || age > duration) return;
  const float t = age / duration;
  const Vector3 o = ps.transform()->position();
  const float ppu = static_cast<float>(height_) / (2 * cam.orthographicSize);
  auto sprite = [&](const char* name, float wx, float wy, float sizeUnits, Color color,
                    float angle) {
    int px = SizeOf(sizeUnits * ppu);
    if (px < 2) px = 2;
    int tw = 0, th = 0;
    SDL_Texture* tex = SpriteTexture(name, px, px, false, &tw, &th);
    if (!tex) return;
    SDL_FPoint c = ToScreen(cam, wx, wy);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, To8(color.r), To8(color.g), To8(color.b));
    SDL_SetTextureAlphaMod(tex, To8(color.a));
    SDL_FRect dst{c.x - tw / 2.0f, c.y - th / 2.0f, static_cast<float>(tw), static_cast<float>(th)};
    if (angle != 0) {
      SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
    } else {
      Copy(tex, nullptr, dst);
    }
  };
  // Droplets thrown up from the effect's origin and falling back, and sparkles spreading around it.
  const Color base = ps.startColor;
  const float fade = 1 - t * t;
  for (int i = 0; i < 14; ++i) {
    float a = (25 + 130 * Rand(ps.seed, i, 1)) * kPi / 180;
    float speed = 2.2f + 2.0f * Rand(ps.seed, i, 2);
    float x = o.x + std::cos(a) * speed * age;
    float y = o.y + std::sin(a) * speed * age - 4.5f * age * age;
    float size = (0.10f + 0.10f * Rand(ps.seed, i, 3)) * (1 - 0.4f * t);
    sprite("Droplet", x, y, size, {base.r, base.g, base.b, base.a * fade}, 0);
  }
  for (int i = 0; i < 7; ++i) {
    float a = (i / 7.0f + 0.1f * Rand(ps.seed, i, 4)) * 2 * kPi;
    float r = 0.25f + 1.1f * t * (0.7f + 0.3f * Rand(ps.seed, i, 5));
    float size = 0.30f * (1 - t) + 0.05f;
    Color c = Lighter(base, 0.55f);
    c.a = base.a * fade;
    sprite("Sparkle", o.x + std::cos(a) * r, o.y + 0.2f + std::sin(a) * r, size, c,
           200 * t + 40 * i);
  }
}

void SceneRenderer::DrawUiImage(const UiDrawItem& item) {
  const UiRect& r = item.rect;
  if (r.width <= 0.5f || r.height <= 0.5f) return;
  const float fill = item.imageType == Image::Type::FILLED ? item.fillAmount : 1.0f;
  if (fill <= 0) return;
  SDL_FPoint centre{r.width / 2, r.height / 2};
  if (item.sprite.empty()) {
    // A plain rectangle of its colour (turned with the item).
    float cs = std::cos(item.rotation * kPi / 180), sn = std::sin(item.rotation * kPi / 180);
    float x0 = -r.width / 2, x1 = r.width / 2, y0 = -r.height / 2, y1 = r.height / 2;
    if (item.imageType == Image::Type::FILLED && item.fillMethod == Image::FillMethod::HORIZONTAL)
      x1 = x0 + r.width * fill;
    if (item.imageType == Image::Type::FILLED && item.fillMethod == Image::FillMethod::VERTICAL)
      y0 = y1 - r.height * fill;
    float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    std::vector<SDL_FPoint>& pts = points_;
    pts.clear();
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
      pts.push_back({cx + x * cs - y * sn, cy + x * sn + y * cs});
    }
    const SDL_Color color = ToSdl(item.color);
    // An opaque rectangle that lies unturned on whole pixels covers exactly the pixels from
    // its top left corner to its bottom right one with its colour: they are filled as they
    // are, without the triangles' work per pixel.
    auto whole = [](float v) { return std::fabs(v) < 1e6f && std::floor(v) == v; };
    if (color.a == 255 && pts[0].y == pts[1].y && pts[1].x == pts[2].x && pts[2].y == pts[3].y &&
        pts[3].x == pts[0].x && pts[1].x > pts[0].x && pts[3].y > pts[0].y && whole(pts[0].x) &&
        whole(pts[0].y) && whole(pts[2].x) && whole(pts[2].y)) {
      const SDL_Rect rect{static_cast<int>(pts[0].x), static_cast<int>(pts[0].y),
                          static_cast<int>(pts[2].x - pts[0].x),
                          static_cast<int>(pts[2].y - pts[0].y)};
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
      SDL_RenderFillRect(renderer_, &rect);
      return;
    }
    Polygon(pts, color);
    return;
  }
  int tw = 0, th = 0;
  SDL_Texture* tex = SpriteTexture(item.sprite, SizeOf(r.width), SizeOf(r.height), true, &tw, &th);
  if (!tex) return;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex, To8(item.color.r), To8(item.color.g), To8(item.color.b));
  SDL_SetTextureAlphaMod(tex, To8(item.color.a));
  SDL_FRect dst{r.x, r.y, r.width, r.height};
  SDL_Rect src{0, 0, tw, th};
  if (item.imageType == Image::Type::FILLED && fill < 1) {
    if (item.fillMethod == Image::FillMethod::HORIZONTAL) {
      src.w = std::max(1, static_cast<int>(tw * fill));
      dst.w = r.width * fill;
    } else if (item.fillMethod == Image::FillMethod::VERTICAL) {
      src.h = std::max(1, static_cast<int>(th * fill));
      src.y = th - src.h;
      dst.h = r.height * fill;
      dst.y = r.y + r.height - dst.h;
      centre.y = r.height / 2 - (r.height - dst.h);
    } else {
      // Radial: a fan from the top, clockwise, over the texture.
      std::vector<SDL_Vertex> v;
      std::vector<int> idx;
      SDL_Color col{255, 255, 255, 255};
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
      col = ToSdl(item.color);
      v.push_back({{r.x + r.width / 2, r.y + r.height / 2}, col, {0.5f, 0.5f}});
      int steps = std::max(2, static_cast<int>(fill * 90));
      for (int i = 0; i <= steps; ++i) {
        float a = fill * 2 * kPi * i / steps;
        float dx = std::sin(a), dy = -std::cos(a);
        float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        float u = 0.5f + dx * k, w = 0.5f + dy * k;
        v.push_back({{r.x + u * r.width, r.y + w * r.height}, col, {u, w}});
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
      }
      SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                         static_cast<int>(idx.size()));
      return;
    }
  }
  if (std::fabs(item.rotation) > 0.01f) {
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, item.rotation, &centre, SDL_FLIP_NONE);
  } else if (dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h)) {
    SDL_Rect d{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)), src.w,
               src.h};
    Copy(tex, &src,
         SDL_FRect{static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.w),
                   static_cast<float>(d.h)});
  } else {
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
  }
}

void SceneRenderer::Clear(const Camera* cam, const SDL_Rect* part) {
  Color bg = cam ? cam->backgroundColor : Color{0.1f, 0.1f, 0.15f, 1};
  SDL_SetRenderDrawColor(renderer_, To8(bg.r), To8(bg.g), To8(bg.b), 255);
  if (!part) {
    SDL_RenderClear(renderer_);
    return;
  }
  // A clear ignores the clip: the part alone is filled with the same pixels.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, part);
}

SDL_Rect SceneRenderer::ClipOf(const UiDrawItem& item) {
  return {static_cast<int>(std::floor(item.clip.x)), static_cast<int>(std::floor(item.clip.y)),
          static_cast<int>(std::ceil(item.clip.width)),
          static_cast<int>(std::ceil(item.clip.height))};
}

SDL_Rect SceneRenderer::GrowOverScaledUi(SDL_Rect part,
                                         const std::vector<UiDrawItem>& items) const {
  // SDL's scaled copies are not cut by a clip to the pixels they have whole: a part that
  // reaches into a UI picture takes all of it (as far as its own clip lets it draw).
  const SDL_Rect screen{0, 0, width_, height_};
  for (int pass = 0; pass < 16; ++pass) {
    bool grown = false;
    for (const UiDrawItem& item : items) {
      if (item.kind != UiDrawItem::Kind::IMAGE) continue;
      const UiRect& r = item.rect;
      float reach = 0;
      if (std::fabs(item.rotation) > 0.01f) reach = std::hypot(r.width, r.height) / 2;
      const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
      const float hw = std::max(r.width / 2, reach) + 2, hh = std::max(r.height / 2, reach) + 2;
      if (!std::isfinite(cx + cy + hw + hh)) return screen;
      const float x0 = std::clamp(cx - hw, -1.0f, width_ + 1.0f),
                  y0 = std::clamp(cy - hh, -1.0f, height_ + 1.0f);
      const float x1 = std::clamp(cx + hw, -1.0f, width_ + 1.0f),
                  y1 = std::clamp(cy + hh, -1.0f, height_ + 1.0f);
      SDL_Rect box{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                   static_cast<int>(std::ceil(x1) - std::floor(x0)),
                   static_cast<int>(std::ceil(y1) - std::floor(y0))};
      if (item.clipped) {
        const SDL_Rect clip = ClipOf(item);
        if (!SDL_IntersectRect(&box, &clip, &box)) continue;
      }
      if (!SDL_IntersectRect(&box, &screen, &box)) continue;
      SDL_Rect both;
      if (!SDL_IntersectRect(&box, &part, &both) || SDL_RectEquals(&both, &box)) continue;
      SDL_UnionRect(&part, &box, &part);
      grown = true;
    }
    if (!grown) return part;
  }
  return screen;
}

SDL_Rect SceneRenderer::Draw(Scene& scene, const SDL_Rect* part,
                             const std::vector<UiDrawItem>* ui) {
  StorePainted();
  width_ = Screen::width();
  height_ = Screen::height();
  const SDL_Rect screen{0, 0, width_, height_};
  SDL_Rect within = screen;
  // The UI's list first: a part grows over the UI pictures it reaches.
  if (!ui) UiDrawList::Collect(&scene, uiItems_);
  const std::vector<UiDrawItem>& items = ui ? *ui : uiItems_;
  if (part) {
    if (!SDL_IntersectRect(part, &screen, &within)) return SDL_Rect{0, 0, 0, 0};
    within = GrowOverScaledUi(within, items);
  }
  // Drawn within the part alone (every drawable, each cut to it) or whole.
  const SDL_Rect* cut = SDL_RectEquals(&within, &screen) ? nullptr : &within;
  const Camera* cam = Camera::main();
  SDL_RenderSetClipRect(renderer_, cut);

  camera_ = cam;
  bool cleared = false;
  if (cam) {
    std::vector<WorldItem>& items = items_;
    items.clear();
    // The drawables keep the order of the scene's components: equal sorting orders draw in it.
    const std::vector<WorldDrawables::Entry>& drawables = drawables_.Of(scene);
    for (size_t seq = 0; seq < drawables.size(); ++seq) {
      const WorldDrawables::Entry& d = drawables[seq];
      if (!d.component->isActiveAndEnabled()) continue;
      WorldItem it{d.kind, d.component, 0, seq};
      switch (it.kind) {
        case WorldDrawables::Kind::SPRITE:
          it.order = static_cast<const SpriteRenderer*>(it.component)->sortingOrder;
          break;
        case WorldDrawables::Kind::LINE:
          it.order = static_cast<const LineRenderer*>(it.component)->sortingOrder;
          break;
        case WorldDrawables::Kind::PARTICLES: {
          const auto* ps = static_cast<const ParticleSystem*>(it.component);
          if (!ps->isPlaying()) continue;
          it.order = ps->sortingOrder;
          break;
        }
      }
      items.push_back(it);
    }
    std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
      return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (const WorldItem& it : PlaceLines(items)) {
      if (!cleared) {
        cleared = true;
        // An opaque background drawn first over the whole screen replaces every pixel: the
        // screen is cleared only when it cannot be drawn after all.
        if (it.kind == WorldDrawables::Kind::SPRITE) {
          const auto& sr = *static_cast<const SpriteRenderer*>(it.component);
          if (CoversScreen(sr, *cam)) {
            if (!DrawSprite(sr, *cam)) Clear(cam, cut);
            continue;
          }
        }
        Clear(cam, cut);
      }
      switch (it.kind) {
        case WorldDrawables::Kind::SPRITE:
          DrawSprite(*static_cast<const SpriteRenderer*>(it.component), *cam);
          break;
        case WorldDrawables::Kind::LINE:
          DrawLine(*static_cast<const LineRenderer*>(it.component), *cam, it.reach);
          break;
        case WorldDrawables::Kind::PARTICLES:
          DrawParticles(*static_cast<const ParticleSystem*>(it.component), *cam);
          break;
      }
    }
  }
  if (!cleared) Clear(cam, cut);
  camera_ = nullptr;

  for (const UiDrawItem& item : items) {
    if (item.clipped) {
      SDL_Rect clip = ClipOf(item);
      if (clip.w <= 0 || clip.h <= 0) continue;
      if (cut && !SDL_IntersectRect(&clip, cut, &clip)) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
    }
    if (item.kind == UiDrawItem::Kind::IMAGE) {
      DrawUiImage(item);
    } else {
      text_.Draw(item);
    }
    if (item.clipped) SDL_RenderSetClipRect(renderer_, cut);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  cache_.EndFrame();
  text_.EndFrame();
  // The kept backgrounds go as the textures do: when they have not been drawn for a while.
  ++frames_;
  std::erase_if(kept_, [&](const KeptPicture& k) { return frames_ - k.lastUsed > 120; });
  return within;
}

}  // namespace engine

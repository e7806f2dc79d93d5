/*
 * Works out how many screen pixels one canvas unit covers and keeps the canvas's object centred on
 * the screen at that scale. scaleFactor feeds both size and PlaceTransform, and its cached inputs
 * are stored again in placed_, which lets LateUpdate skip frames where neither the screen, the
 * scaler nor a watched transform changed.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene/screen.h"

namespace engine {

Vector2 Canvas::ScreenSize() {
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::scaleFactor() const {
  Vector2 s = ScreenSize();
  if (s == scale_.screen && referenceResolution == scale_.reference &&
      matchWidthOrHeight == scale_.match)
    return scale_.factor;
  float factor = 1;
  // A size of zero or less keeps the factor at 1, which avoids the logarithm of zero and a
  // division by zero in size().
  if (referenceResolution.x > 0 && referenceResolution.y > 0 && s.x > 0 && s.y > 0) {
    float m = Clamp01(matchWidthOrHeight);
    // Blending the logarithms gives a weighted geometric mean: a 2160x1920 screen against
    // 1080x1920 has lw = 1 and lh = 0, so m = 0.5 gives 2^0.5, about 1.41, and m = 0 gives 2.
    float lw = std::log2(s.x / referenceResolution.x);
    float lh = std::log2(s.y / referenceResolution.y);
    factor = std::exp2(lw + (lh - lw) * m);
  }
  scale_ = {s, referenceResolution, matchWidthOrHeight, factor};
  return factor;
}

Vector2 Canvas::size() const {
  Vector2 s = ScreenSize();
  float f = scaleFactor();
  return {s.x / f, s.y / f};
}

UiRect Canvas::rect() const {
  Vector2 s = size();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

void Canvas::PlaceTransform() {
  Transform* t = transform();
  if (!t) return;
  Vector2 s = ScreenSize();
  float f = scaleFactor();
  if (!t->parent()) {
    // Its world values are its local ones.
    t->Watch();
    t->SetLocalPosition({s.x * 0.5f, s.y * 0.5f, 0});
    t->SetLocalRotation(Quaternion::Identity());
    t->SetLocalScale({f, f, 1});
    // The count is read after the writes above, so that they are not taken for a later change.
    placed_ = {Transform::WatchedChangeCount(), scale_};
    return;
  }
  // Placed from the objects above it too.
  for (Transform* a = t; a; a = a->parent()) a->Watch();
  t->SetPosition({s.x * 0.5f, s.y * 0.5f, 0});
  t->SetRotation(Quaternion::Identity());
  // The parent's scale is divided out: a factor of 2 under a parent scaled by 4 needs a local
  // scale of 0.5.
  Vector3 ps = t->parent() ? t->parent()->lossyScale() : Vector3::One();
  auto div = [](float a, float b) { return b == 0 ? a : a / b; };
  t->SetLocalScale({div(f, ps.x), div(f, ps.y), div(1, ps.z)});
  placed_ = {Transform::WatchedChangeCount(), scale_};
}

void Canvas::LateUpdate() {
  // A canvas placed for this screen and this scale, with no watched transform changed since
  // (its own and those above it are watched), is where it would be placed.
  if (placed_.valid && placed_.transforms == Transform::WatchedChangeCount() &&
      placed_.scale.screen == ScreenSize() && placed_.scale.reference == referenceResolution &&
      placed_.scale.match == matchWidthOrHeight)
    return;
  PlaceTransform();
}

Canvas* Canvas::OnObject(const GameObject* obj) {
  if (!obj) return nullptr;
  for (const auto& component : obj->components()) {
    auto* c = dynamic_cast<Canvas*>(component.get());
    if (c && c->enabled()) return c;
  }
  return nullptr;
}

Canvas* Canvas::Of(const GameObject* obj) {
  for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
    if (Canvas* c = OnObject(t->gameObject())) return c;
  }
  return nullptr;
}

}  // namespace engine

#include "platform/desktop/portable/frame_signature.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/scene/camera.h"
#include "platform/scene/line_renderer.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/screen.h"
#include "platform/scene/sprite_renderer.h"

namespace engine {

void FrameSignature::Put(float v) { Put(std::bit_cast<uint32_t>(v)); }

void FrameSignature::Put(double v) {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  Put(static_cast<uint32_t>(bits));
  Put(static_cast<uint32_t>(bits >> 32));
}

void FrameSignature::Put(std::string_view text) {
  Put(static_cast<uint32_t>(text.size()));
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t word = 0;
    std::memcpy(&word, text.data() + i, std::min<size_t>(4, text.size() - i));
    Put(word);
  }
}

bool FrameSignature::Take(Scene& scene) {
  current_.clear();
  Put(Screen::width());
  Put(Screen::height());
  const Camera* cam = Camera::main();
  Put(cam != nullptr);
  if (cam) {
    const Vector3 p = cam->transform()->position();
    Put(p.x);
    Put(p.y);
    Put(p.z);
    Put(cam->orthographicSize);
    const Color& bg = cam->backgroundColor;
    for (float c : {bg.r, bg.g, bg.b, bg.a}) Put(c);
    for (const WorldDrawables::Entry& d : drawables_.Of(scene)) {
      if (!d.component->isActiveAndEnabled()) continue;
      Put(static_cast<uint32_t>(d.kind));
      const Transform* t = d.component->transform();
      switch (d.kind) {
        case WorldDrawables::Kind::SPRITE: {
          const auto& sr = *static_cast<const SpriteRenderer*>(d.component);
          // Three points give the whole placement: position, turn and scale.
          for (Vector3 local : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}}) {
            const Vector3 w = t->TransformPoint(local);
            Put(w.x);
            Put(w.y);
          }
          Put(sr.sprite);
          Put(sr.material);
          for (float c : {sr.color.r, sr.color.g, sr.color.b, sr.color.a}) Put(c);
          Put(sr.size.x);
          Put(sr.size.y);
          Put(sr.sortingOrder);
          Put(sr.flipX);
          for (const auto& [name, value] : sr.floats()) {
            Put(name);
            Put(value);
          }
          for (const auto& [name, c] : sr.colors()) {
            Put(name);
            for (float v : {c.r, c.g, c.b, c.a}) Put(v);
          }
          break;
        }
        case WorldDrawables::Kind::LINE: {
          const auto& line = *static_cast<const LineRenderer*>(d.component);
          for (const Vector3& p : line.positions) {
            Put(p.x);
            Put(p.y);
          }
          for (const Color& c : {line.startColor, line.endColor}) {
            for (float v : {c.r, c.g, c.b, c.a}) Put(v);
          }
          Put(line.startWidth);
          Put(line.endWidth);
          Put(line.sortingOrder);
          break;
        }
        case WorldDrawables::Kind::PARTICLES: {
          const auto& ps = *static_cast<const ParticleSystem*>(d.component);
          Put(ps.isPlaying());
          if (!ps.isPlaying()) break;
          const Vector3 o = t->position();
          Put(o.x);
          Put(o.y);
          Put(ps.age());
          Put(ps.duration);
          Put(ps.seed);
          Put(ps.sortingOrder);
          for (float v : {ps.startColor.r, ps.startColor.g, ps.startColor.b, ps.startColor.a})
            Put(v);
          break;
        }
      }
    }
  }
  UiDrawList::Collect(&scene, ui_);
  bool caret = false;
  for (const UiDrawItem& item : ui_) {
    Put(static_cast<uint32_t>(item.kind));
    Put(item.canvasSortingOrder);
    for (float v : {item.rect.x, item.rect.y, item.rect.width, item.rect.height, item.rotation})
      Put(v);
    for (float v : {item.color.r, item.color.g, item.color.b, item.color.a}) Put(v);
    Put(item.clipped);
    if (item.clipped) {
      for (float v : {item.clip.x, item.clip.y, item.clip.width, item.clip.height}) Put(v);
    }
    if (item.kind == UiDrawItem::Kind::IMAGE) {
      Put(item.sprite);
      Put(static_cast<uint32_t>(item.imageType));
      Put(static_cast<uint32_t>(item.fillMethod));
      Put(item.fillAmount);
      Put(item.preserveAspect);
    } else {
      Put(item.text);
      Put(item.fontPixelSize);
      Put(static_cast<uint32_t>(item.alignment));
      Put(item.bold);
      Put(item.outlineWidth);
      for (float v :
           {item.outlineColor.r, item.outlineColor.g, item.outlineColor.b, item.outlineColor.a})
        Put(v);
      Put(item.caret);
      caret = caret || item.caret >= 0;
    }
  }
  if (caret) Put(UiDrawList::CaretVisible(Time::realtimeSinceStartup()));
  const bool changed = current_ != previous_;
  current_.swap(previous_);
  return changed;
}

}  // namespace engine

/*
 * Decides whether a frame would look different from the one before, and which rectangle of it
 * changed, without drawing it. Take writes what the picture depends on as a row of words in three
 * parts: screen and camera, world drawables, then UI. Each world drawable also gets a span, which
 * marks its words and the screen box it may draw in. Compare matches the spans of both frames and
 * joins the boxes of those that differ, and Take then swaps the buffers so that this frame becomes
 * the previous one.
 */
#include "platform/desktop/portable/frame_signature.h"

#include <algorithm>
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

// Bits are compared, not values: an unchanged NaN counts as the same, while 0 and -0 differ.
void FrameSignature::Put(float v) { Put(std::bit_cast<uint32_t>(v)); }

void FrameSignature::Put(double v) {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  Put(static_cast<uint32_t>(bits));
  Put(static_cast<uint32_t>(bits >> 32));
}

// The length goes first, so neighbouring texts cannot run together. The bytes follow four to a
// word, the last one filled up with zeros: "abcde" takes three words, 5, "abcd" and "e".
void FrameSignature::Put(std::string_view text) {
  Put(static_cast<uint32_t>(text.size()));
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t word = 0;
    std::memcpy(&word, text.data() + i, std::min<size_t>(4, text.size() - i));
    Put(word);
  }
}

namespace {

// How far a drawable may draw past its box: rounding to whole pixels, the one-pixel fade
// over a liquid's surface, a turned picture's edge.
constexpr float kMargin = 4;

// Starts inside out, so the first point added sets all four sides. A box that got no point keeps
// x1 below x0, which Compare takes as drawing nothing.
struct Box {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  void Add(float x, float y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  // One infinite side makes the sum infinite or NaN. An empty box still counts as finite, as its
  // sides cancel out.
  bool finite() const { return std::isfinite(x0 + y0 + x1 + y1); }
};

}  // namespace

bool FrameSignature::Take(Scene& scene) {
  current_.clear();
  spans_.clear();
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
  }
  // End of the part whose change affects the whole picture: every box below depends on the screen
  // size and the camera.
  headEnd_ = current_.size();
  if (cam) {
    const float height = static_cast<float>(Screen::height());
    const float ppu = height / (2 * cam->orthographicSize);
    auto screen = [&](Box& box, Vector3 w) {
      const Vector3 s = cam->WorldToScreenPoint(w);
      // Camera points count y from the bottom, boxes from the top: at height 1080, y 1000 becomes
      // 80.
      box.Add(s.x, height - s.y);
    };
    for (const WorldDrawables::Entry& d : drawables_.Of(scene)) {
      // A disabled drawable gets no span, so switching it off looks to Compare as if it had gone.
      if (!d.component->isActiveAndEnabled()) continue;
      // Spans hold offsets, not pointers, because current_ may move in memory as it grows.
      Span span{d.component, current_.size(), 0, 0, 0, 0, 0, false, false};
      Box box;
      float grow = kMargin;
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
          // Names go in with their values, so the same value set under another name is a change
          // too.
          for (const auto& [name, value] : sr.floats()) {
            Put(name);
            Put(value);
          }
          for (const auto& [name, c] : sr.colors()) {
            Put(name);
            for (float v : {c.r, c.g, c.b, c.a}) Put(v);
          }
          // All four corners are needed, since a turned sprite can reach furthest at any of them.
          for (float x : {-sr.size.x / 2, sr.size.x / 2}) {
            for (float y : {-sr.size.y / 2, sr.size.y / 2})
              screen(box, t->TransformPoint({x, y, 0}));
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
          for (const Vector3& p : line.positions) screen(box, p);
          // Its width each side, and the round drop at its free end.
          grow += 2 * std::max(std::fabs(line.startWidth), std::fabs(line.endWidth)) * ppu;
          span.line = true;
          break;
        }
        case WorldDrawables::Kind::PARTICLES: {
          const auto& ps = *static_cast<const ParticleSystem*>(d.component);
          Put(ps.isPlaying());
          // A stopped system leaves only its kind and this flag, with an empty box. Starting or
          // stopping therefore changes its words, and the playing side's anywhere makes the damage
          // the whole picture.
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
          span.anywhere = true;  // its droplets and sparkles fly about
          break;
        }
      }
      span.end = current_.size();
      // A box or margin that is not finite cannot bound a redraw, so a change to this drawable
      // counts for the whole picture.
      if (!box.finite() || !std::isfinite(grow)) span.anywhere = true;
      span.x0 = box.x0 - grow, span.y0 = box.y0 - grow;
      span.x1 = box.x1 + grow, span.y1 = box.y1 + grow;
      spans_.push_back(span);
    }
  }
  // The UI's words run from here to the end. They have no spans, so any change in them damages the
  // whole picture.
  worldEnd_ = current_.size();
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
  // The time's effect is recorded only while a caret is shown: its blink then changes the
  // signature, and without one a still picture stays equal from frame to frame.
  if (caret) Put(UiDrawList::CaretVisible(Time::realtimeSinceStartup()));
  const bool changed = current_ != previous_;
  // Compare reads both frames, so it must run before the swaps. The two end marks are swapped
  // along with the words they index, and the old buffers are reused by the next call.
  damage_ = changed ? Compare() : Damage{false, 0, 0, 0, 0};
  current_.swap(previous_);
  spans_.swap(previousSpans_);
  std::swap(headEnd_, previousHeadEnd_);
  std::swap(worldEnd_, previousWorldEnd_);
  return changed;
}

FrameSignature::Damage FrameSignature::Compare() const {
  // A default Damage stands for the whole picture; it is the answer wherever no box can be relied
  // on.
  const Damage whole;
  const auto same = [&](size_t a0, size_t a1, size_t b0, size_t b1) {
    // The lengths are compared first, because std::equal reads as many words from previous_ as the
    // current range holds.
    return a1 - a0 == b1 - b0 && std::equal(current_.begin() + static_cast<std::ptrdiff_t>(a0),
                                            current_.begin() + static_cast<std::ptrdiff_t>(a1),
                                            previous_.begin() + static_cast<std::ptrdiff_t>(b0));
  };
  // previous_ is empty on the first call, which therefore reports the whole picture.
  if (previous_.empty() || !same(0, headEnd_, 0, previousHeadEnd_) ||
      !same(worldEnd_, current_.size(), previousWorldEnd_, previous_.size()))
    return whole;
  Box box;
  bool any = false;
  auto add = [&](const Span& s) {
    if (s.x1 >= s.x0) box.Add(s.x0, s.y0), box.Add(s.x1, s.y1);  // (a drawable with no box
  };                                                             // draws nothing)
  // A drawable that came or went changes its own box; false when it may draw anywhere (then
  // the whole picture changed).
  const auto alone = [&](const Span& s) {
    if (s.anywhere) return false;
    add(s);
    any = true;
    return true;
  };
  // Both lists keep the scene's order: the drawables met before one that was there before too
  // are gone since; one that was not there came now.
  size_t j = 0;
  for (const Span& now : spans_) {
    // With A B C before and A C D now, A pairs with A; C is found past B, so B is gone and its box
    // is added; D is not found and counts as new. A drawable that moved back in the order counts
    // as gone and come again.
    size_t k = j;
    while (k < previousSpans_.size() && previousSpans_[k].component != now.component) ++k;
    if (k == previousSpans_.size()) {
      // j stays put here, so the drawables not yet paired can still match the next ones.
      if (!alone(now)) return whole;
      continue;
    }
    for (; j < k; ++j) {
      if (!alone(previousSpans_[j])) return whole;
    }
    const Span& before = previousSpans_[j++];
    if (same(now.begin, now.end, before.begin, before.end)) continue;
    if (now.anywhere || before.anywhere) return whole;
    // Both boxes are needed: the new one to draw it, the old one to clear the place it left.
    add(now);
    add(before);
    any = true;
  }
  for (; j < previousSpans_.size(); ++j) {
    if (!alone(previousSpans_[j])) return whole;
  }
  // Once anything has changed, the boxes of all lines join in, from both frames and even for lines
  // that stayed the same, so the rectangle can be much larger than the change.
  if (any) {
    for (const Span& s : spans_) {
      if (s.line) add(s);
    }
    for (const Span& s : previousSpans_) {
      if (s.line) add(s);
    }
  }
  Damage d{false, 0, 0, 0, 0};
  if (!any) return d;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Sides are held to the screen and rounded outwards to whole pixels: 10.2 to 20.1 becomes 10 to
  // 21.
  d.x0 = static_cast<int>(std::floor(std::clamp(box.x0, 0.0f, w)));
  d.y0 = static_cast<int>(std::floor(std::clamp(box.y0, 0.0f, h)));
  d.x1 = static_cast<int>(std::ceil(std::clamp(box.x1, 0.0f, w)));
  d.y1 = static_cast<int>(std::ceil(std::clamp(box.y1, 0.0f, h)));
  return d;
}

}  // namespace engine

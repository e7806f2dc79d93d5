/*
 * Turns anchors, pivot, size and offset into a rectangle and a Transform position, and reads
 * outside moves of that Transform back in. Sizes are pulled: rect() asks ParentRect(), which asks
 * the parent's rect(), until a canvas or the screen answers. Positions are pushed: Write() stores
 * the local position and remembers it in lastLocal_, and Absorb() takes a later difference from it
 * as a move. The links to parents and canvases are kept per structure version, so queries need not
 * walk the hierarchy each time.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_structure.h"

namespace engine {

void RectTransform::Link(Links& out) const {
  out.ownCanvas = Canvas::OnObject(gameObject());
  Transform* p = transform() ? transform()->parent() : nullptr;
  out.hasParent = p != nullptr;
  out.parentCanvas = nullptr;
  out.parentRect = nullptr;
  out.parentCanvasAbove = nullptr;
  if (p) {
    GameObject* pg = p->gameObject();
    out.parentCanvas = Canvas::OnObject(pg);
    if (!out.parentCanvas) out.parentRect = pg->GetComponent<RectTransform>();
    if (!out.parentCanvas && !out.parentRect) out.parentCanvasAbove = Canvas::Of(pg);
  }
  out.chain.clear();
  for (Transform* t = transform(); t; t = t->parent()) {
    GameObject* g = t->gameObject();
    if (auto* rt = g->GetComponent<RectTransform>()) {
      // An object with both a RectTransform and a canvas enters as the former, whose Write()
      // places the canvas itself.
      out.chain.emplace_back(rt, nullptr);
    } else if (Canvas* c = Canvas::OnObject(g)) {
      out.chain.emplace_back(nullptr, c);
    }
  }
  std::reverse(out.chain.begin(), out.chain.end());
}

const RectTransform::Links& RectTransform::links() const {
  const Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
  const uint64_t version = scene ? UiStructureVersion(*scene) : 0;
  // Without a scene there is no structure number: worked out at each call.
  if (!scene || !links_.CurrentFor(version)) Link(links_.Renew(version));
  return links_.value();
}

UiRect RectTransform::ParentRect() const {
  const Links& l = links();
  if (l.hasParent) {
    if (l.parentCanvas) return l.parentCanvas->rect();
    if (l.parentRect) return l.parentRect->rect();
    if (l.parentCanvasAbove) return l.parentCanvasAbove->rect();
  }
  Vector2 s = Canvas::ScreenSize();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

UiRect RectTransform::rect() {
  if (Canvas* c = links().ownCanvas) return c->rect();
  UiRect p = ParentRect();
  // A parent 800 wide, anchors 0 to 1 and sizeDelta -20 give 780; with equal anchors the size is
  // sizeDelta alone.
  float w = p.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  float h = p.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchorReference(const UiRect& p) const {
  float x0 = p.x + p.width * anchorMin_.x, x1 = p.x + p.width * anchorMax_.x;
  float y0 = p.y + p.height * anchorMin_.y, y1 = p.y + p.height * anchorMax_.y;
  // For a parent from x -400 to 400 with anchors 0.25 and 0.75, the anchors lie at -200 and 200,
  // and pivot 0.5 gives 0.
  return {x0 + (x1 - x0) * pivot_.x, y0 + (y1 - y0) * pivot_.y};
}

void RectTransform::Absorb() {
  if (!transform()) return;
  Vector3 lp = transform()->localPosition();
  if (lp.x == lastLocal_.x && lp.y == lastLocal_.y) return;
  // Measured with the current anchors and pivot, so this must run before a setter changes them.
  Vector2 ref = AnchorReference(ParentRect());
  const Vector2 moved{lp.x - ref.x, lp.y - ref.y};
  if (!(moved == anchoredPosition_)) ++valueChanges_;
  anchoredPosition_ = moved;
  lastLocal_ = {lp.x, lp.y};
}

void RectTransform::Write() {
  Transform* t = transform();
  if (!t) return;
  if (Canvas* c = links().ownCanvas) {
    c->PlaceTransform();
    Vector3 lp = t->localPosition();
    // Noting the canvas's own placement keeps Absorb() from taking it for an outside move.
    lastLocal_ = {lp.x, lp.y};
    return;
  }
  Vector2 ref = AnchorReference(ParentRect());
  Vector2 want{ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y};
  Vector3 lp = t->localPosition();
  if (lp.x != want.x || lp.y != want.y) t->SetLocalPosition({want.x, want.y, lp.z});
  lastLocal_ = want;
}

void RectTransform::SyncSelf() {
  // Absorbing comes first; Write() would otherwise overwrite an outside move with the old
  // position.
  Absorb();
  Write();
}

void RectTransform::SyncChain() {
  if (!gameObject()) return;
  const Links& l = links();
  for (size_t i = 0; i < l.chain.size(); ++i) {
    auto [rt, canvas] = l.chain[i];
    if (rt) {
      rt->SyncSelf();
    } else {
      canvas->PlaceTransform();
    }
  }
}

Vector2 RectTransform::anchoredPosition() {
  Absorb();
  return anchoredPosition_;
}

// Nothing is absorbed here: the new position replaces any outside move.
void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (!(v == anchoredPosition_)) ++valueChanges_;
  anchoredPosition_ = v;
  Write();
}

void RectTransform::SetAnchorMin(Vector2 v) {
  Change([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
  Change([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Change([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void RectTransform::SetPivot(Vector2 v) {
  Change([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
  Change([&] { sizeDelta_ = v; });
}

void RectTransform::Set(Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 pos, Vector2 size) {
  // Values lists size before position, the reverse of the parameters; both are Vector2, so a swap
  // would still compile.
  if (!(Values{aMin, aMax, pivot, size, pos} == values())) ++valueChanges_;
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  pivot_ = pivot;
  anchoredPosition_ = pos;
  sizeDelta_ = size;
  Write();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  UiRect p = ParentRect();
  Vector2 d = sizeDelta_;
  if (axis == Axis::HORIZONTAL) {
    d.x = size - p.width * (anchorMax_.x - anchorMin_.x);
  } else {
    // For height 300 in a parent 800 high with anchors 0 and 0.5, sizeDelta becomes 300 - 400 =
    // -100.
    d.y = size - p.height * (anchorMax_.y - anchorMin_.y);
  }
  SetSizeDelta(d);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) {
  // TransformPoint goes through the ancestors' Transforms too, so the whole chain must be laid out
  // first.
  SyncChain();
  UiRect r = rect();
  Transform* t = transform();
  Vector3 local[4] = {{r.xMin(), r.yMin(), 0},
                      {r.xMin(), r.yMax(), 0},
                      {r.xMax(), r.yMax(), 0},
                      {r.xMax(), r.yMin(), 0}};
  for (int i = 0; i < 4; ++i) out[i] = t ? t->TransformPoint(local[i]) : local[i];
}

UiRect RectTransform::WorldBounds() {
  Vector3 c[4];
  GetWorldCorners(c);
  // Rotation can make any corner the outermost, so all four are compared.
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return UiRect::MinMax(x0, y0, x1, y1);
}

Canvas* RectTransform::canvas() const { return Canvas::Of(gameObject()); }

}  // namespace engine

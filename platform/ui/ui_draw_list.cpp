/*
 * Flattens a scene's UI into a list of draw items in screen pixels with y pointing down. Collect
 * refreshes the tints, walks the graphics in the order UiTree gives, and writes one item for each
 * that can be seen. The caller's vector doubles as a pool, so old items are overwritten in place.
 */
#include "platform/ui/ui_draw_list.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tree.h"

namespace engine {
namespace {
// Measures in the screen plane only; z is ignored.
float Length(Vector3 a, Vector3 b) { return std::hypot(b.x - a.x, b.y - a.y); }
}  // namespace

std::vector<UiDrawItem> UiDrawList::Collect(Scene* scene) {
  std::vector<UiDrawItem> out;
  Collect(scene, out);
  return out;
}

void UiDrawList::Collect(Scene* scene, std::vector<UiDrawItem>& out) {
  // Counts the finished items. It rises only at the end of a pass, so a graphic skipped midway
  // leaves its slot to the next one.
  size_t used = 0;
  if (!scene) {
    out.clear();
    return;
  }
  // Must precede the loop, which reads the tinted colours; it also reaches targets assigned since
  // the last press.
  for (Selectable* s : UiTree::Selectables(scene)) s->ApplyTint();
  const float screenH = Canvas::ScreenSize().y;
  InputField* focused = InputField::focused();
  for (const UiTree::Node& n : UiTree::GraphicsInOrder(scene)) {
    const Graphic* g = n.graphic;
    RectTransform* rt = g->rectTransform();
    if (!rt) continue;
    Color color = g->EffectiveColor();
    if (color.a <= 0) continue;
    if (used == out.size()) out.emplace_back();
    UiDrawItem& item = out[used];
    // Every field is written again (the texts keep their room).
    item.kind = UiDrawItem::Kind::IMAGE;
    item.clipped = false;
    item.clip = {};
    item.sprite.clear();
    item.imageType = Image::Type::SIMPLE;
    item.fillMethod = Image::FillMethod::HORIZONTAL;
    item.fillAmount = 1;
    item.preserveAspect = false;
    item.text.clear();
    item.fontPixelSize = 0;
    item.alignment = TextAnchor::UPPER_LEFT;
    item.bold = false;
    item.outlineColor = {};
    item.outlineWidth = 0;
    item.caret = -1;
    item.graphic = g;
    item.object = g->gameObject();
    item.canvasSortingOrder = n.canvas->sortingOrder;
    item.color = color;
    // The walk has laid the rectangle out; the corners are screen pixels, y up.
    UiRect local = rt->rect();
    Transform* t = rt->transform();
    Vector3 bl = t->TransformPoint({local.xMin(), local.yMin(), 0});
    Vector3 tl = t->TransformPoint({local.xMin(), local.yMax(), 0});
    Vector3 br = t->TransformPoint({local.xMax(), local.yMin(), 0});
    Vector3 tr = t->TransformPoint({local.xMax(), local.yMax(), 0});
    // Edge lengths come from the transformed corners, so scale is included and rotation does not
    // distort them. The rectangle is stored unrotated about its centre, with the turn kept apart.
    float w = Length(bl, br), h = Length(bl, tl);
    float cx = (bl.x + tr.x) * 0.5f, cy = screenH - (bl.y + tr.y) * 0.5f;
    item.rect = {cx - w * 0.5f, cy - h * 0.5f, w, h};
    // Negated because y is flipped: a bottom edge pointing straight up the screen measures 90 and
    // is stored as -90.
    item.rotation = -std::atan2(br.y - bl.y, br.x - bl.x) * kRad2Deg;
    if (n.clipped) {
      item.clipped = true;
      // The top edge becomes the origin: on a screen 1920 high, a clip from y 100 to 400 starts at
      // 1520.
      item.clip = {n.clip.x, screenH - n.clip.yMax(), n.clip.width, n.clip.height};
    }
    if (auto* img = dynamic_cast<const Image*>(g)) {
      item.kind = UiDrawItem::Kind::IMAGE;
      item.sprite = img->sprite;
      item.imageType = img->type;
      item.fillMethod = img->fillMethod;
      item.fillAmount = Clamp01(img->fillAmount);
      item.preserveAspect = img->preserveAspect;
    } else if (auto* txt = dynamic_cast<const Text*>(g)) {
      item.kind = UiDrawItem::Kind::TEXT;
      item.text = txt->text;
      item.alignment = txt->alignment;
      item.bold = txt->bold;
      // Pixels per canvas unit: a rectangle 50 high drawn 100 pixels high gives 2, so font size 14
      // becomes 28. A height of zero cannot be divided by, hence the transform's scale.
      float scale = local.height != 0 ? h / std::fabs(local.height) : std::fabs(t->lossyScale().y);
      item.fontPixelSize = static_cast<float>(txt->fontSize) * scale;
      if (txt->outlineWidth > 0 && txt->outlineColor.a > 0) {
        item.outlineWidth = txt->outlineWidth * scale;
        item.outlineColor = txt->outlineColor;
        // The outline has its own colour, so tint and group fading must be applied here: 1 * 0.5 *
        // 0.5 gives 0.25.
        item.outlineColor.a *= g->tint().a * g->groups().alpha;
      }
      if (focused && focused->textComponent.get() == txt) item.caret = focused->caretPosition();
    } else {
      continue;  // a graphic kind the backends do not know
    }
    ++used;
  }
  // Drops items left over from a longer earlier list.
  out.resize(used);
}

// Shown for the first 0.6 of each second: visible at 3.5, hidden at 3.7.
bool UiDrawList::CaretVisible(double realSeconds) { return std::fmod(realSeconds, 1.0) < 0.6; }

}  // namespace engine

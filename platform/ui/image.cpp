/*
 * Resizes an image to its sprite's size, which it asks of one replaceable source shared by all
 * images.
 */
#include "platform/ui/image.h"

#include "platform/ui/rect_transform.h"

namespace engine {
namespace {
Image::SpriteSizeSource& Source() {
  static Image::SpriteSizeSource s;
  return s;
}
}  // namespace

Image::SpriteSizeSource Image::SetSpriteSizeSource(SpriteSizeSource source) {
  SpriteSizeSource old = std::move(Source());
  Source() = std::move(source);
  return old;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  // An empty std::function tests false, and calling it would throw std::bad_function_call.
  if (!rt || !Source()) return;
  std::optional<Vector2> size = Source()(sprite);
  if (!size) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::HORIZONTAL, size->x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::VERTICAL, size->y);
}

}  // namespace engine

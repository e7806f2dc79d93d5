#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/image.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_rect.h"

namespace engine {

class GameObject;
class Graphic;
class Scene;

// One thing to draw, in screen pixels with the origin at the TOP LEFT and y growing
// downwards (the renderer's frame):
//   rect       the graphic's rectangle before rotation, centred where the turned rectangle's
//              centre is (so drawing rect turned about its centre gives the true shape);
//   rotation   degrees clockwise as seen on screen, about rect's centre;
//   color      the graphic's colour x its button tint, alpha x the canvas groups' alpha;
//   clip       when clipped, only the part inside clip shows (same frame).
// Image items carry the sprite and its drawing mode; text items the text (already masked for
// password fields), its alignment and its font size in pixels, its outline (width in pixels, 0
// for none; colour with its alpha x the canvas groups' alpha) and, for the text of the focused
// input field, the caret as a count of characters before it (else -1).
struct UiDrawItem {
  enum class Kind { IMAGE, TEXT };
  Kind kind = Kind::IMAGE;
  const Graphic* graphic = nullptr;
  const GameObject* object = nullptr;
  int canvasSortingOrder = 0;
  UiRect rect;
  float rotation = 0;
  Color color;
  bool clipped = false;
  UiRect clip;

  // IMAGE
  std::string sprite;
  Image::Type imageType = Image::Type::SIMPLE;
  Image::FillMethod fillMethod = Image::FillMethod::HORIZONTAL;
  float fillAmount = 1;
  bool preserveAspect = false;

  // TEXT
  std::string text;
  float fontPixelSize = 0;
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool bold = false;
  Color outlineColor;
  float outlineWidth = 0;
  int caret = -1;
};

// What the backends draw for the UI: every visible graphic of every active canvas, in drawing
// order (first = bottom). Graphics whose effective alpha is 0 are left out (they still take
// pointer hits). Collecting refreshes button tints and layouts.
class UiDrawList {
 public:
  static std::vector<UiDrawItem> Collect(Scene* scene);
  // The same into `out`, whose items (and the room of their texts) are reused: a backend that
  // keeps the list from frame to frame collects without allocating once it has grown.
  static void Collect(Scene* scene, std::vector<UiDrawItem>& out);
  // Whether a caret is drawn at this real time: it blinks, shown for the first 0.6 s of every
  // second.
  static bool CaretVisible(double realSeconds);
};

}  // namespace engine

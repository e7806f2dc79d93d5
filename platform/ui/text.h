#pragma once
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace engine {

// A text label drawn in its object's rectangle: UTF-8 text, a font size in canvas units, a
// colour, one of nine alignments and a bold switch. The backend lays out and wraps the lines
// within the rectangle; text never shrinks to fit.
//
// An outline of outlineWidth canvas units (0: none) in outlineColor may be drawn round the
// glyphs, under them, so that the label reads over any background; the outline fades with the
// label's canvas groups.
class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  Text() { color = Color{0.196f, 0.196f, 0.196f, 1}; }

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UPPER_LEFT;
  bool bold = false;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
};

}  // namespace engine

#pragma once
#include <string>

#include "platform/desktop/portable/pixel_canvas.h"

// The art of the form fields, painted in code with its own colours (the images show it
// untinted):
//   "InputBox"        the entry box: a light face sunk into a blue-grey rim, a soft shade
//                     under its top edge
//   "InputWrongMark"  a red badge with a white cross
//   "InputOkMark"     a green badge with a white tick
class FieldArt {
 public:
  static bool Known(const std::string& name);
  // Paints the sprite over the whole canvas; false when the name is none of the fields'.
  static bool Draw(const std::string& name, engine::PixelCanvas& canvas);
};

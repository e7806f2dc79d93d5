#pragma once
#include <string>

#include "platform/core/result.h"

namespace engine {

// Writes pictures as 8-bit RGBA PNG files through libpng, a row at a time: no copy of the
// whole picture is made.
class PngWriter {
 public:
  // Writes an opaque picture from its ARGB8888 pixels (rows top to bottom, `pitch` bytes
  // apart; the alpha written is 255), or says why it could not.
  static Result<> WriteOpaque(const std::string& path, int width, int height,
                              const void* argbPixels, int pitch);
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes 8-bit RGBA PNG files (zlib-compressed, one filter per row).
class PngWriter {
 public:
  // rgba: width*height*4 bytes, rows top to bottom. Returns false with *error on failure.
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgba, std::string* error);
  static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace engine

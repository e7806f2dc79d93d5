#include "platform/desktop/portable/png_writer.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Encodes into an open file. libpng reports a failure by jumping back here: nothing in this
// function has a destructor to skip. `row` has room for one row of RGBA bytes.
bool Encode(std::FILE* file, int width, int height, const unsigned char* argb, int pitch,
            png_bytep row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // The difference to the pixel above packs the game's flat colours and vertical gradients
  // well, so that deflate's fastest level still makes a file about as small as its default
  // level makes with other filters, in a third of the time (a screenshot is written while the
  // caller waits).
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const unsigned char* line = argb + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    for (int x = 0; x < width; ++x) {
      uint32_t p;
      std::memcpy(&p, line + static_cast<size_t>(x) * 4, 4);
      png_bytep o = row + static_cast<size_t>(x) * 4;
      o[0] = static_cast<png_byte>(p >> 16);
      o[1] = static_cast<png_byte>(p >> 8);
      o[2] = static_cast<png_byte>(p);
      o[3] = 255;
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

Result<> PngWriter::WriteOpaque(const std::string& path, int width, int height,
                                const void* argbPixels, int pitch) {
  if (width <= 0 || height <= 0 || !argbPixels || pitch < width * 4)
    return Error{"bad picture size"};
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return Error{std::string("cannot write ") + path + ": " + std::strerror(errno)};
  std::vector<png_byte> row(static_cast<size_t>(width) * 4);
  bool ok =
      Encode(f, width, height, static_cast<const unsigned char*>(argbPixels), pitch, row.data());
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) return Error{"cannot write " + path};
  return {};
}

}  // namespace engine

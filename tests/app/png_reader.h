/*
 * Decodes a whole PNG held in memory into RGBA bytes. ReadPng checks and walks the chunks, joins
 * the compressed data, inflates it in one go and undoes the row filters from the top down, since a
 * row may be predicted from the one above. PngImage takes the result. After a failure it may
 * already hold a size or some rows, so use it only when ReadPng returns true.
 */
#pragma once
// A small PNG reader for the tests (8-bit RGB or RGBA, not interlaced), so that the pictures
// the game writes can be checked without SDL.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct PngImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows top to bottom
  struct Pixel {
    int r, g, b, a;
  };
  // x and y must lie inside the picture. In one 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 =
  // 92.
  Pixel At(int x, int y) const {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

// Returns false with *error when the file is not a PNG this reader understands.
inline bool ReadPng(const std::string& path, PngImage* out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (d.size() < 8 || !std::equal(kSig, kSig + 8, d.begin()))
    return *error = "not a PNG file", false;
  auto be32 = [&](size_t i) {
    return (uint32_t(d[i]) << 24) | (uint32_t(d[i + 1]) << 16) | (uint32_t(d[i + 2]) << 8) |
           d[i + 3];
  };
  int colorType = -1, channels = 0;
  std::vector<uint8_t> packed;
  // A chunk is length, type, body and CRC; all but the body take 4 bytes each, hence the 12.
  for (size_t i = 8; i + 12 <= d.size();) {
    uint32_t len = be32(i);
    std::string type(d.begin() + i + 4, d.begin() + i + 8);
    if (i + 12 + len > d.size()) return *error = "truncated chunk " + type, false;
    const uint8_t* body = d.data() + i + 8;
    // The CRC covers the type and the body, not the length.
    uLong crc = crc32(0, d.data() + i + 4, len + 4);
    if (crc != be32(i + 8 + len)) return *error = "bad CRC in " + type, false;
    if (type == "IHDR") {
      out->width = static_cast<int>(be32(i + 8));
      out->height = static_cast<int>(be32(i + 12));
      if (body[8] != 8 || body[12] != 0)
        return *error = "only 8-bit, non-interlaced pictures", false;
      colorType = body[9];
      channels = colorType == 6 ? 4 : colorType == 2 ? 3 : 0;
      if (!channels) return *error = "only RGB and RGBA pictures", false;
    } else if (type == "IDAT") {
      // The compressed stream may be split anywhere between chunks, so it is inflated only once
      // joined.
      packed.insert(packed.end(), body, body + len);
    } else if (type == "IEND") {
      break;
    }
    i += 12 + len;
  }
  if (channels == 0 || out->width <= 0 || out->height <= 0) return *error = "no header", false;
  const size_t stride = static_cast<size_t>(out->width) * channels;
  // Each row has a filter byte ahead of its pixels: 3 RGB pixels take 1 + 9 bytes.
  std::vector<uint8_t> raw((stride + 1) * out->height);
  uLongf rawLen = raw.size();
  if (uncompress(raw.data(), &rawLen, packed.data(), packed.size()) != Z_OK || rawLen != raw.size())
    return *error = "bad picture data", false;
  std::vector<uint8_t> cur(stride), prev(stride, 0);
  // Alpha starts at 255, so RGB pictures come out opaque.
  out->rgba.assign(static_cast<size_t>(out->width) * out->height * 4, 255);
  for (int y = 0; y < out->height; ++y) {
    const uint8_t* row = raw.data() + y * (stride + 1);
    const int filter = row[0];
    for (size_t x = 0; x < stride; ++x) {
      // The same channel of the pixels to the left, above and above left, zero outside the
      // picture.
      int a = x >= static_cast<size_t>(channels) ? cur[x - channels] : 0, b = prev[x],
          c = x >= static_cast<size_t>(channels) ? prev[x - channels] : 0;
      int v = row[1 + x], pred = 0;
      switch (filter) {
        case 0:
          pred = 0;
          break;
        case 1:
          pred = a;
          break;
        case 2:
          pred = b;
          break;
        case 3:
          pred = (a + b) / 2;
          break;
        case 4: {
          // With a = 10, b = 20, c = 12, p is 18 and b is nearest; ties prefer a, then b.
          int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default:
          return *error = "bad filter", false;
      }
      // The sum wraps at 256: 200 + 100 gives 44.
      cur[x] = static_cast<uint8_t>(v + pred);
    }
    for (int x = 0; x < out->width; ++x) {
      for (int k = 0; k < channels; ++k)
        out->rgba[(static_cast<size_t>(y) * out->width + x) * 4 + k] = cur[x * channels + k];
    }
    prev.swap(cur);
  }
  return true;
}

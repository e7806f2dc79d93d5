// The screenshot's PNG: written through libpng a row at a time from the frame's pixels, read
// back exactly (opaque, in RGBA order), whatever the rows' pitch; failures are reported.
#include "platform/desktop/portable/png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/png_reader.h"

namespace {

namespace fs = std::filesystem;

std::string TempPath(const std::string& name) {
  return (fs::path(testing::TempDir()) / ("png_writer_" + name)).string();
}

TEST(PngWriterTest, WritesTheFramesPixelsOpaqueRowByRow) {
  const int w = 37, h = 23;
  // Rows padded beyond their pixels, as a surface's may be; the alpha is what drawing left.
  const int pitch = w * 4 + 12;
  std::vector<uint8_t> frame(static_cast<size_t>(pitch) * h, 0xEE);
  auto pixel = [](int x, int y) {
    return (static_cast<uint32_t>((x * 7 + y) & 255) << 24) |
           (static_cast<uint32_t>(x * 5 & 255) << 16) | (static_cast<uint32_t>(y * 11 & 255) << 8) |
           static_cast<uint32_t>((x ^ y) & 255);
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixel(x, y);
      std::memcpy(&frame[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4], &p, 4);
    }
  }
  const std::string path = TempPath("rows.png");
  const engine::Result<> written = engine::PngWriter::WriteOpaque(path, w, h, frame.data(), pitch);
  ASSERT_TRUE(written) << written.error();
  std::string error;
  PngImage img;
  ASSERT_TRUE(ReadPng(path, &img, &error)) << error;
  ASSERT_EQ(img.width, w);
  ASSERT_EQ(img.height, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t p = pixel(x, y);
      const PngImage::Pixel got = img.At(x, y);
      ASSERT_EQ(got.r, static_cast<int>((p >> 16) & 255)) << x << "," << y;
      ASSERT_EQ(got.g, static_cast<int>((p >> 8) & 255)) << x << "," << y;
      ASSERT_EQ(got.b, static_cast<int>(p & 255)) << x << "," << y;
      ASSERT_EQ(got.a, 255) << x << "," << y;
    }
  }
  fs::remove(path);
}

TEST(PngWriterTest, ReportsWhatCannotBeWritten) {
  const uint32_t one = 0xFF102030;
  const engine::Result<> noFolder =
      engine::PngWriter::WriteOpaque(TempPath("none/dir/x.png"), 1, 1, &one, 4);
  EXPECT_FALSE(noFolder);
  EXPECT_NE(noFolder.error().find("cannot write"), std::string::npos) << noFolder.error();
  const engine::Result<> empty = engine::PngWriter::WriteOpaque(TempPath("bad.png"), 0, 1, &one, 4);
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.error(), "bad picture size");
  EXPECT_FALSE(engine::PngWriter::WriteOpaque(TempPath("bad.png"), 2, 1, &one, 4))
      << "rows shorter than the width";
  // A full disk: libpng's failure comes back as a failed write, not a crash.
  if (fs::exists("/dev/full")) {
    std::vector<uint32_t> big(256 * 256, 0xFF336699);
    const engine::Result<> full =
        engine::PngWriter::WriteOpaque("/dev/full", 256, 256, big.data(), 256 * 4);
    EXPECT_FALSE(full);
    EXPECT_EQ(full.error(), "cannot write /dev/full");
  }
}

}  // namespace

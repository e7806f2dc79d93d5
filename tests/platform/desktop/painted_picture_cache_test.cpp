// The painted pictures kept between runs: a stored picture reads back exactly, whatever the rows'
// pitch; a file that is not whole, not this picture's or not this version's reads as absent
// (and the picture stored again replaces it); a folder that cannot be written keeps nothing.
#include "platform/desktop/portable/painted_picture_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PaintedPictureCache;

constexpr int kW = 29, kH = 17;
constexpr const char* kSize = "58x34+0+0-29x17";

// A fresh folder of the test's own, not made yet.
std::string Folder(const std::string& name) {
  static const test_support::ScratchDir scratch("painted-pictures-");
  const std::string dir = scratch / name;
  fs::remove_all(dir);
  return dir;
}

std::vector<uint32_t> Picture(int w, int h, uint32_t salt = 0) {
  std::vector<uint32_t> p(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < p.size(); ++i)
    p[i] = 0xFF000000u | static_cast<uint32_t>((i * 2654435761u) ^ salt) >> 8;
  return p;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
}

bool Loads(const PaintedPictureCache& cache, const std::vector<uint32_t>& expected) {
  std::vector<uint32_t> got(expected.size(), 0);
  return cache.Load("Wall3", kSize, kW, kH, got.data(), kW) && got == expected;
}

TEST(PaintedPictureCacheTest, AStoredPictureReadsBackExactlyWhateverThePitch) {
  const PaintedPictureCache cache(Folder("hit"), "7");
  const std::vector<uint32_t> picture = Picture(kW, kH);
  std::vector<uint32_t> got(picture.size(), 0);
  EXPECT_FALSE(cache.Load("Wall3", kSize, kW, kH, got.data(), kW));  // nothing stored yet
  cache.Store("Wall3", kSize, kW, kH, picture.data(), kW);
  EXPECT_TRUE(Loads(cache, picture));
  // Rows further apart than their pixels, as a texture's may be: only the pixels are kept and
  // only they are written.
  const size_t pitch = kW + 5;
  std::vector<uint32_t> padded(pitch * kH, 0xDEADBEEF);
  for (int y = 0; y < kH; ++y)
    std::copy_n(&picture[static_cast<size_t>(y) * kW], kW, &padded[y * pitch]);
  cache.Store("Wall3", kSize, kW, kH, padded.data(), pitch);
  EXPECT_TRUE(Loads(cache, picture));
  std::vector<uint32_t> into(pitch * kH, 0x12345678);
  ASSERT_TRUE(cache.Load("Wall3", kSize, kW, kH, into.data(), pitch));
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x)
      ASSERT_EQ(into[y * pitch + x], picture[static_cast<size_t>(y) * kW + x]) << x << "," << y;
    EXPECT_EQ(into[y * pitch + kW], 0x12345678u);
  }
  // Another name or size is another picture.
  EXPECT_FALSE(cache.Load("Wall4", kSize, kW, kH, got.data(), kW));
  EXPECT_FALSE(cache.Load("Wall3", "58x34+0+0-29x16", kW, kH - 1, got.data(), kW));
  // A name keeps only its latest picture; the pictures of other names stay.
  const std::vector<uint32_t> other = Picture(kW, kH - 1, 5);
  for (const char* name : {"Wall", "Wall3-x", "Wall30"})
    cache.Store(name, kSize, kW, kH, picture.data(), kW);
  cache.Store("Wall3", "58x34+0+0-29x16", kW, kH - 1, other.data(), kW);
  EXPECT_TRUE(cache.Load("Wall3", "58x34+0+0-29x16", kW, kH - 1, got.data(), kW));
  EXPECT_FALSE(cache.Load("Wall3", kSize, kW, kH, got.data(), kW));
  for (const char* name : {"Wall", "Wall3-x", "Wall30"})
    EXPECT_TRUE(cache.Load(name, kSize, kW, kH, got.data(), kW)) << name;
  cache.Store("Wall3", kSize, kW, kH, picture.data(), kW);
  // No temporary file is left behind.
  for (const auto& entry :
       fs::directory_iterator(fs::path(cache.PathOf("Wall3", kSize)).parent_path()))
    EXPECT_EQ(entry.path().extension(), ".picture") << entry.path();
}

TEST(PaintedPictureCacheTest, NamesOfAnyTextStayInTheFolder) {
  const std::string folder = Folder("names");
  const PaintedPictureCache cache(folder, "1");
  const std::vector<uint32_t> picture = Picture(kW, kH);
  for (const std::string name : {"../../escape", "a/b", "sp ace\n", ""}) {
    const fs::path path = cache.PathOf(name, kSize);
    EXPECT_EQ(path.parent_path(), fs::path(folder)) << name;
    cache.Store(name, kSize, kW, kH, picture.data(), kW);
    std::vector<uint32_t> got(picture.size(), 0);
    EXPECT_TRUE(cache.Load(name, kSize, kW, kH, got.data(), kW) && got == picture) << name;
  }
  // "a/b" and "a_2fb" are told apart by the file's header as well as by its name.
  std::vector<uint32_t> got(picture.size(), 0);
  EXPECT_FALSE(cache.Load("a_2fb", kSize, kW, kH, got.data(), kW));
}

// Each kind of bad file is read as no picture; storing the picture again mends it.
TEST(PaintedPictureCacheTest, ABadFileIsNoPictureAndIsReplacedWhenStoredAgain) {
  const std::vector<uint32_t> picture = Picture(kW, kH);
  struct Case {
    const char* what;
    std::function<void(const std::string& path, const std::string& good)> spoil;
  };
  const std::vector<Case> cases = {
      {"missing", [](const std::string& path, const std::string&) { fs::remove(path); }},
      {"empty", [](const std::string& path, const std::string&) { WriteFile(path, ""); }},
      {"short by a byte",
       [](const std::string& path, const std::string& good) {
         WriteFile(path, good.substr(0, good.size() - 1));
       }},
      {"header only",
       [](const std::string& path, const std::string& good) {
         WriteFile(path, good.substr(0, good.size() - kW * kH * 4));
       }},
      {"a byte too long",
       [](const std::string& path, const std::string& good) { WriteFile(path, good + "x"); }},
      {"a pixel changed",
       [](const std::string& path, const std::string& good) {
         std::string bad = good;
         bad[bad.size() - 7] ^= 0x10;
         WriteFile(path, bad);
       }},
      {"another magic",
       [](const std::string& path, const std::string& good) {
         std::string bad = good;
         bad[0] = 'X';
         WriteFile(path, bad);
       }},
      {"another version",
       [](const std::string& path, const std::string&) {
         const PaintedPictureCache older(fs::path(path).parent_path().string(), "6");
         const std::vector<uint32_t> old = Picture(kW, kH, 99);
         older.Store("Wall3", kSize, kW, kH, old.data(), kW);
       }},
      {"another picture's size in it",
       [](const std::string& path, const std::string&) {
         // The file of a 17x29 picture under this one's name: as many pixels, not this size.
         const std::string dir = fs::path(path).parent_path().string();
         const PaintedPictureCache cache(dir, "7");
         const std::vector<uint32_t> turned = Picture(kH, kW);
         cache.Store("Wall3", "other", kH, kW, turned.data(), kH);
         fs::rename(cache.PathOf("Wall3", "other"), path);
       }},
      {"a checksum that is not a number",
       [](const std::string& path, const std::string& good) {
         std::string bad = good;
         const size_t end = good.size() - kW * kH * 4 - 1;  // the header's last line break
         bad[end - 1] = 'z';
         WriteFile(path, bad);
       }},
      {"unreadable (a folder in its place)",
       [](const std::string& path, const std::string&) {
         fs::remove(path);
         fs::create_directory(path);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PaintedPictureCache cache(Folder("bad"), "7");
    const std::string path = cache.PathOf("Wall3", kSize);
    cache.Store("Wall3", kSize, kW, kH, picture.data(), kW);
    ASSERT_TRUE(Loads(cache, picture));
    c.spoil(path, ReadFile(path));
    std::vector<uint32_t> got(picture.size(), 0);
    EXPECT_FALSE(cache.Load("Wall3", kSize, kW, kH, got.data(), kW));
    if (fs::is_directory(path)) fs::remove(path);
    cache.Store("Wall3", kSize, kW, kH, picture.data(), kW);
    EXPECT_TRUE(Loads(cache, picture));
  }
}

TEST(PaintedPictureCacheTest, AFolderThatCannotBeWrittenKeepsNothing) {
  // A file where the folder should be: neither the folder nor a picture in it can be made.
  const std::string blocked = Folder("blocked");
  WriteFile(blocked, "not a folder");
  const std::vector<uint32_t> picture = Picture(kW, kH);
  for (const std::string& folder : {blocked, blocked + "/below"}) {
    const PaintedPictureCache cache(folder, "7");
    cache.Store("Wall3", kSize, kW, kH, picture.data(), kW);
    std::vector<uint32_t> got(picture.size(), 0);
    EXPECT_FALSE(cache.Load("Wall3", kSize, kW, kH, got.data(), kW)) << folder;
  }
  EXPECT_EQ(ReadFile(blocked), "not a folder");
  // Without a folder or a version nothing is kept either.
  const std::string unversioned = Folder("nov");
  for (const PaintedPictureCache& off : {PaintedPictureCache(), PaintedPictureCache("", "7"),
                                         PaintedPictureCache(unversioned, "")}) {
    EXPECT_FALSE(off.enabled());
    off.Store("Wall3", kSize, kW, kH, picture.data(), kW);
    std::vector<uint32_t> got(picture.size(), 0);
    EXPECT_FALSE(off.Load("Wall3", kSize, kW, kH, got.data(), kW));
  }
  EXPECT_FALSE(fs::exists(unversioned));
}

}  // namespace

// Every sound source of the scene has its clip among the game's assets, as a WAV file the
// mixer can play (PCM, one or two channels, 16 bits), and the music is long enough to loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

struct WavInfo {
  bool ok = false;
  int channels = 0, bits = 0;
  uint32_t rate = 0, dataBytes = 0;
};

WavInfo ReadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WavInfo w;
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 ||
      std::memcmp(d.data() + 8, "WAVE", 4) != 0)
    return w;
  auto le16 = [&](size_t i) { return d[i] | (d[i + 1] << 8); };
  auto le32 = [&](size_t i) {
    return uint32_t(d[i]) | (uint32_t(d[i + 1]) << 8) | (uint32_t(d[i + 2]) << 16) |
           (uint32_t(d[i + 3]) << 24);
  };
  bool fmt = false;
  for (size_t i = 12; i + 8 <= d.size();) {
    uint32_t len = le32(i + 4);
    if (i + 8 + len > d.size()) return w;
    if (std::memcmp(d.data() + i, "fmt ", 4) == 0 && len >= 16) {
      fmt = le16(i + 8) == 1;  // PCM
      w.channels = le16(i + 10);
      w.rate = le32(i + 12);
      w.bits = le16(i + 22);
    } else if (std::memcmp(d.data() + i, "data", 4) == 0) {
      w.dataBytes = len;
    }
    i += 8 + len + (len & 1);
  }
  w.ok = fmt && w.dataBytes > 0;
  return w;
}

TEST(SoundAssetsTest, EverySourceOfTheSceneHasAPlayableClip) {
  std::ifstream in(BOTTLES_ASSET_DIR "/config/screens.json");
  nlohmann::json cfg = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(cfg.is_object());
  const nlohmann::json& sources = cfg["audio"]["sources"];
  ASSERT_TRUE(sources.is_array());
  ASSERT_FALSE(sources.empty());
  for (const auto& s : sources) {
    const std::string name = s.get<std::string>();
    SCOPED_TRACE(name);
    WavInfo w = ReadWav(std::string(BOTTLES_ASSET_DIR) + "/Sounds/" + name + ".wav");
    ASSERT_TRUE(w.ok);
    EXPECT_TRUE(w.channels == 1 || w.channels == 2);
    EXPECT_EQ(w.bits, 16);
    const double seconds = static_cast<double>(w.dataBytes) / (w.rate * w.channels * 2);
    EXPECT_GT(seconds, 0.03);
    if (name == "backgroundMusic") {
      EXPECT_GT(seconds, 8.0);
    } else {
      EXPECT_LT(seconds, 3.0);  // effects are short: they restart on every play
    }
  }
}

}  // namespace

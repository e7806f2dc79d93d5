/*
 * Tests the zlib wrapper in three ways: against fixed streams, against itself by round trips, and
 * against Python's zlib in both directions. Between these, streams are cut short, altered or
 * extended to show that a failure gives an error and an empty value, not part of the output. The
 * Python tests skip themselves when python3 is absent. The random inputs come from fixed seeds, so
 * a failure repeats.
 */
#include "platform/crypto/zlib_codec.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/crypto/digest.h"
#include "tests/platform/crypto/python_peer.h"
#include "tests/platform/crypto/test_hex.h"

using crypto_test::FromHex;
using engine::crypto::ToHex;
using engine::crypto::ZlibCompress;
using engine::crypto::ZlibDecompress;

namespace {

// With compressible set the text uses just the letters a to d, so it packs well. Otherwise any
// byte value can appear, NUL included, which deflate can hardly shrink. The generator is passed by
// reference, so successive calls continue one sequence.
std::string RandomText(std::mt19937& gen, std::size_t n, bool compressible) {
  std::string s;
  for (std::size_t i = 0; i < n; ++i)
    s += compressible ? static_cast<char>('a' + gen() % 4) : static_cast<char>(gen() & 0xff);
  return s;
}

// Streams as zlib writes them (checked against Python's zlib), and a stored block by hand.
TEST(Zlib, InflatesKnownStreams) {
  // Header 789c, then 0300, a final block that holds nothing but its end marker, then 00000001,
  // the Adler-32 of no bytes.
  auto empty = ZlibDecompress(FromHex("789c030000000001"));
  ASSERT_TRUE(empty.ok()) << empty.error();
  EXPECT_EQ(empty.value(), "");
  auto hello = ZlibDecompress(FromHex("789ccb48cdc9c90700062c0215"));
  ASSERT_TRUE(hello.ok()) << hello.error();
  EXPECT_EQ(hello.value(), "hello");
  // A stored (uncompressed) block: header 7801, block 01 0500 faff "hello", Adler-32 062c0215.
  auto stored = ZlibDecompress(FromHex("7801 01 0500 faff 68656c6c6f 062c0215"));
  ASSERT_TRUE(stored.ok()) << stored.error();
  EXPECT_EQ(stored.value(), "hello");
}

TEST(Zlib, CompressWritesRfc1950Header) {
  auto z = ZlibCompress("hello");
  ASSERT_TRUE(z.ok());
  // Two header bytes and four check bytes are the least a stream can have. The assertion also
  // keeps size() - 4 below from wrapping around.
  ASSERT_GE(z.value().size(), 6u);
  // CMF 0x78 (deflate, 32 KiB window), FLG 0x9c (default level, check bits).
  EXPECT_EQ(ToHex(z.value().substr(0, 2)), "789c");
  // Adler-32 of "hello", big-endian, closes the stream.
  EXPECT_EQ(ToHex(z.value().substr(z.value().size() - 4)), "062c0215");
}

TEST(Zlib, RoundTrips) {
  std::mt19937 gen(3);
  // 65535 is the most a stored deflate block can hold, so the sizes around it cross from one block
  // to more when the data does not compress. Size 0 covers empty input.
  for (std::size_t n : {0u, 1u, 2u, 100u, 65535u, 65536u, 65537u, 300000u}) {
    for (bool compressible : {true, false}) {
      const std::string s = RandomText(gen, n, compressible);
      auto z = ZlibCompress(s);
      ASSERT_TRUE(z.ok());
      auto back = ZlibDecompress(z.value());
      ASSERT_TRUE(back.ok()) << n << ": " << back.error();
      EXPECT_EQ(back.value(), s);
    }
  }
}

TEST(Zlib, EveryTruncationFails) {
  std::mt19937 gen(5);
  // The mix of compressible and random text makes the cuts fall in differently coded data.
  const std::string s = RandomText(gen, 5000, true) + RandomText(gen, 500, false);
  const std::string z = ZlibCompress(s).value();
  // Stops short of z.size(), so the complete stream is not among the prefixes; cut 0 is the empty
  // input.
  for (std::size_t cut = 0; cut < z.size(); ++cut) {
    auto r = ZlibDecompress(std::string_view(z).substr(0, cut));
    EXPECT_FALSE(r.ok()) << "prefix of " << cut << " of " << z.size() << " bytes";
    EXPECT_TRUE(r.value().empty());
  }
}

TEST(Zlib, DamageFails) {
  const std::string z = ZlibCompress("The quick brown fox jumps over the lazy dog").value();
  struct Case {
    const char* what;
    std::string stream;
  };
  std::string badHeader = z;
  // CMF and FLG read as one big-endian number must divide by 31. 0x789c is 30876 = 31 * 996, and
  // the flipped bit makes it 30877.
  badHeader[1] = static_cast<char>(badHeader[1] ^ 1);  // FCHECK no longer fits
  std::string badMethod = z;
  // The low four bits name the method, and 8 is deflate. 0x799c also leaves a remainder of 8 when
  // divided by 31, so this header breaks both rules.
  badMethod[0] = 0x79;
  std::string badCheck = z;
  // The last byte belongs to the Adler-32, so the data still inflates in full and just the final
  // comparison can fail.
  badCheck.back() = static_cast<char>(badCheck.back() ^ 0x40);
  std::string trailing = z + "x";
  std::string twoStreams = z + z;
  const Case cases[] = {
      {"header check", badHeader},   {"method", badMethod},
      {"Adler-32", badCheck},        {"trailing byte", trailing},
      {"second stream", twoStreams}, {"raw deflate", z.substr(2)},
      {"not zlib", "hello world"},   {"empty", ""},
  };
  for (const auto& c : cases) {
    auto r = ZlibDecompress(c.stream);
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_TRUE(r.value().empty()) << c.what;
    EXPECT_FALSE(r.error().empty()) << c.what;
  }
}

TEST(Zlib, EveryFlippedBitIsCaughtOrHarmless) {
  // Adler-32 catches changes the deflate decoder itself accepts.
  const std::string s = "bottle-pouring puzzle, bottle-pouring puzzle, four layers each";
  const std::string z = ZlibCompress(s).value();
  for (std::size_t i = 0; i < z.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string d = z;
      d[i] = static_cast<char>(d[i] ^ (1 << bit));
      auto r = ZlibDecompress(d);
      // Some flips may pass, such as one in the padding bits between the last block and the
      // byte-aligned Adler-32. Those must still give the original text.
      if (r.ok()) {
        EXPECT_EQ(r.value(), s) << i << ":" << bit;
      }
    }
  }
}

TEST(Zlib, OutputLimitIsAFailure) {
  // The output is exactly 1048576 bytes. A limit of that size must pass and one byte less must
  // fail, so the limit is inclusive.
  const std::string big(1 << 20, 'a');
  const std::string z = ZlibCompress(big).value();
  EXPECT_TRUE(ZlibDecompress(z, big.size()).ok());
  auto r = ZlibDecompress(z, big.size() - 1);
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.value().empty());
}

TEST(Zlib, PythonInflatesOurStreamsAndWeInflatePythons) {
  if (!crypto_test::HavePython()) GTEST_SKIP() << "python3 is not installed";
  std::mt19937 gen(11);
  const std::string s =
      RandomText(gen, 20000, true) + "\xe4\xbd\xa0\xe5\xa5\xbd" + RandomText(gen, 300, false);
  // Python inflates ours.
  auto ours = ZlibCompress(s);
  ASSERT_TRUE(ours.ok());
  auto inflated = crypto_test::RunPython(R"(
import sys, zlib
open(sys.argv[2], 'wb').write(zlib.decompress(open(sys.argv[1], 'rb').read()))
)",
                                         ours.value());
  // RunPython gives nothing when the script exits non-zero, which is what an exception from
  // zlib.decompress leads to.
  ASSERT_TRUE(inflated.has_value());
  EXPECT_EQ(*inflated, s);
  // We inflate Python's, at several levels.
  for (int level : {0, 1, 6, 9}) {
    auto theirs = crypto_test::RunPython(
        "import sys, zlib\nopen(sys.argv[2], 'wb').write(zlib.compress(open(sys.argv[1], "
        "'rb').read(), " +
            std::to_string(level) + "))\n",
        s);
    ASSERT_TRUE(theirs.has_value());
    auto back = ZlibDecompress(*theirs);
    ASSERT_TRUE(back.ok()) << level << ": " << back.error();
    EXPECT_EQ(back.value(), s);
  }
}

TEST(Zlib, PythonAlsoRefusesWhatWeRefuse) {
  if (!crypto_test::HavePython()) GTEST_SKIP() << "python3 is not installed";
  const std::string z =
      ZlibCompress("a text long enough to be worth packing, packing, packing").value();
  std::string badCheck = z;
  badCheck.back() = static_cast<char>(badCheck.back() ^ 1);
  for (const std::string& bad : {z.substr(0, z.size() - 1), badCheck}) {
    EXPECT_FALSE(ZlibDecompress(bad).ok());
    // zlib.decompress raises on both: a truncated stream and a wrong check value.
    auto out = crypto_test::RunPython(R"(
import sys, zlib
try:
    zlib.decompress(open(sys.argv[1], 'rb').read())
    verdict = 'accepted'
except zlib.error:
    verdict = 'refused'
open(sys.argv[2], 'w').write(verdict)
)",
                                      bad);
    // The script writes a verdict in both outcomes. A missing output therefore means that Python
    // itself failed, not that it refused the stream.
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, "refused");
  }
}

}  // namespace

/*
 * Checks the digest helpers against published test vectors. Each vector is hashed, the result is
 * asserted ok before its value is read, and the lower-case hex text is compared whole. The raw
 * digests are checked only for length, and the hex conversion on its own with a few bytes.
 */
#include "platform/crypto/digest.h"

#include <gtest/gtest.h>

using engine::crypto::Md5Hex;
using engine::crypto::Sha1Hex;

namespace {

TEST(Digest, Sha1MatchesFips180Vectors) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const auto& [in, hex] : cases) {
    auto r = Sha1Hex(in);
    ASSERT_TRUE(r.ok());
    // Prints the length rather than the input, since one input is a million bytes long.
    EXPECT_EQ(r.value(), hex) << in.size();
  }
}

TEST(Digest, Md5MatchesRfc1321Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [in, hex] : cases) {
    auto r = Md5Hex(in);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), hex) << in;
  }
}

TEST(Digest, RawDigestsHaveTheirSizes) {
  EXPECT_EQ(engine::crypto::Sha1("x").value().size(), 20u);
  EXPECT_EQ(engine::crypto::Md5("x").value().size(), 16u);
  // The explicit length 4 is needed because the literal starts with a NUL byte, which would
  // otherwise end the string at once. Bytes 00 and 0f show that leading zeros are kept.
  EXPECT_EQ(engine::crypto::ToHex(std::string("\x00\x0f\xf0\xff", 4)), "000ff0ff");
}

}  // namespace

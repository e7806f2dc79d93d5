/*
 * Checks two AES wrappers that treat the IV differently. AESUtils::AESEncrypt makes a new IV for
 * each call and puts it in front of the cipher text before Base64, so the receiver needs only the
 * key. AESTool is given key and IV when it is built, and its Base64 text holds cipher text alone.
 * Failures come back as a failed result plus a log line, and the tests capture the log to make
 * sure that no key gets into it.
 */
#include "platform/crypto/aes.h"

#include <gtest/gtest.h>

#include "netkit/util/aes_tool.h"
#include "netkit/util/aes_utils.h"
#include "platform/crypto/base64.h"
#include "tests/netkit/log_capture.h"

using netkit::AESTool;
using netkit::AESUtils;
using netkit_test::LogCapture;

namespace {

TEST(AESEncrypt, KeyLengths) {
  const std::string body = R"({"timestamp":1700000000,"charge_id":1})";
  struct Case {
    std::string key;
    bool ok;
  };
  const Case cases[] = {
      {"0123456789", false},                       // 10 bytes
      {"0123456789abcdef", true},                  // 16: AES-128
      {"0123456789abcdef01234567", true},          // 24: AES-192
      {"0123456789abcdef0123456789abcdef", true},  // 32: AES-256
      {"", false},
      {"0123456789abcdef0", false},
  };
  for (const auto& c : cases) {
    LogCapture log;
    const engine::Result<std::string> out = AESUtils::AESEncrypt(c.key, body);
    EXPECT_EQ(out.ok(), c.ok) << c.key.size();
    if (!c.ok) {
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_EQ(log.lines[0].level, engine::LogLevel::INFO);
      // The message gives the length of the rejected key, which is enough to find the mistake
      // without showing the key.
      EXPECT_TRUE(
          log.Has("AES key must be 16, 24 or 32 bytes, not " + std::to_string(c.key.size())));
      if (!c.key.empty()) {
        EXPECT_FALSE(log.Has(c.key)) << "the key must not be logged";
      }
      continue;
    }
    EXPECT_TRUE(log.lines.empty());
    auto raw = engine::crypto::Base64Decode(*out);
    ASSERT_TRUE(raw.ok());
    // 16 bytes of IV, then whole blocks of cipher text (PKCS#7 always adds at least one byte).
    ASSERT_GT(raw.value().size(), 16u);
    EXPECT_EQ((raw.value().size() - 16) % 16, 0u);
    // The body has 38 bytes, so this expects (38 / 16 + 1) * 16 = 48 bytes of cipher text, and 64
    // bytes with the IV. A body of exactly 32 bytes would also need 48, because a full block of
    // padding is added.
    EXPECT_EQ(raw.value().size() - 16, (body.size() / 16 + 1) * 16);
    // The receiver takes the IV from the front and decrypts the rest with the same key.
    auto plain =
        engine::crypto::AesDecrypt(c.key, raw.value().substr(0, 16), raw.value().substr(16));
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.value(), body);
  }
}

TEST(AESEncrypt, EveryCallHasAFreshIv) {
  const std::string key = "0123456789abcdef";
  const auto a = AESUtils::AESEncrypt(key, "same body");
  const auto b = AESUtils::AESEncrypt(key, "same body");
  ASSERT_TRUE(a && b);
  // 22 Base64 characters carry 132 bits and so cover the whole 128-bit IV at the front.
  EXPECT_NE(a->substr(0, 22), b->substr(0, 22));
}

// Vectors made with the openssl command line ("openssl enc -aes-N-cbc -K ... -iv ...").
struct DecipherCase {
  // The raw characters are the key bytes; their count of 16, 24 or 32 selects AES-128, AES-192 or
  // AES-256.
  const char* key;
  const char* iv;
  // Cipher text only, without the IV. The 5 bytes of "hello" are padded to one block of 16, which
  // makes 24 Base64 characters.
  const char* base64;
  const char* plain;
};
constexpr DecipherCase kDecipher[] = {
    {"1234567890123456", "abcdefghijklmnop", "ZM6V+N4TrIblhrpN+FfkYw==", "hello"},
    {"0123456789abcdef01234567", "fedcba9876543210",
     "0ztQDFmPjz7387f1Et9q44eKh9+kWGbqY1iYMVbsRSQ=", "bottle page script"},
    {"0123456789abcdef0123456789abcdef", "fedcba9876543210",
     "Do8rOijcOqjCGDqyQI7XGA==", "{\"a\":1}"},
};

TEST(AESTool, DeciphersPublishedVectors) {
  for (const auto& c : kDecipher) {
    AESTool tool(c.key, c.iv, AESTool::CipherMode::CBC, AESTool::PaddingMode::PKCS7);
    EXPECT_EQ(tool.Decipher(c.base64).value_or("<none>"), c.plain) << c.key;
    // The output can be compared exactly because the IV is fixed; with a fresh IV for each call it
    // would differ every time.
    EXPECT_EQ(tool.Encrypt(c.plain).value_or("<none>"), c.base64) << c.key;
  }
}

TEST(AESTool, FailuresGiveNothingAndLogNoKey) {
  const std::string secret = "topsecretkey";  // 12 bytes: not an AES key length
  struct Case {
    std::string key, iv, text;
    // A part of the expected message, looked for both in the returned error and in the log.
    const char* reason;
  };
  // Each case fails at a later step than the one before: key length, IV length, Base64, block
  // size, padding. "aGVsbG8=" is valid Base64 but yields 5 bytes, which is not a whole block.
  const Case cases[] = {
      {secret, "abcdefghijklmnop",
       "ZM6V+N4TrIblhrpN+FfkYw==", "AES key must be 16, 24 or 32 bytes, not 12"},
      {"1234567890123456", "short-iv",
       "ZM6V+N4TrIblhrpN+FfkYw==", "AES IV must be 16 bytes, not 8"},
      {"1234567890123456", "abcdefghijklmnop", "not base64", "Base64"},
      {"1234567890123456", "abcdefghijklmnop", "aGVsbG8=", "whole number of 16-byte blocks"},
      {"6543210987654321", "abcdefghijklmnop", "ZM6V+N4TrIblhrpN+FfkYw==", "AES decryption failed"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    // Building the tool with a bad key or IV reports nothing to the caller; the failure shows up
    // when Decipher is called.
    AESTool tool(c.key, c.iv, AESTool::CipherMode::CBC, AESTool::PaddingMode::PKCS7);
    const auto out = tool.Decipher(c.text);
    // A wrong key passes the padding check about once in 256 tries; this vector does not.
    EXPECT_FALSE(out.ok()) << c.reason;
    EXPECT_NE(out.error().find(c.reason), std::string::npos) << out.error();
    EXPECT_TRUE(log.Has("AESTool.Decipher fail")) << log.All();
    EXPECT_TRUE(log.Has(c.reason)) << log.All();
    EXPECT_FALSE(log.Has(c.key)) << "the key must not be logged";
    EXPECT_FALSE(log.Has(c.iv)) << "the IV must not be logged";
  }
}

TEST(AESTool, GetCryptoGivesOneUseTransformsBothWays) {
  AESTool tool("1234567890123456", "abcdefghijklmnop", AESTool::CipherMode::CBC,
               AESTool::PaddingMode::PKCS7);
  // true asks for an encrypting transform and false for a decrypting one. Each is used for one
  // final block only, so the way back needs a second GetCrypto call.
  auto enc = tool.GetCrypto(true).TransformFinalBlock("round trip");
  ASSERT_TRUE(enc.ok());
  auto dec = tool.GetCrypto(false).TransformFinalBlock(enc.value());
  ASSERT_TRUE(dec.ok());
  EXPECT_EQ(dec.value(), "round trip");
}

}  // namespace

/*
 * Compares AES encryption and decryption with published vectors, then checks the padding at each
 * length, the lengths accepted for key and IV, and the refusal of damaged input. Calls return a
 * result that is tested with ok() before its value is used. Data that is encrypted with padding is
 * often decrypted without it, so that the padding bytes themselves can be seen.
 */
#include "platform/crypto/aes.h"

#include <gtest/gtest.h>

#include "platform/crypto/digest.h"
#include "tests/platform/crypto/test_hex.h"

using crypto_test::FromHex;
using engine::crypto::AesDecrypt;
using engine::crypto::AesEncrypt;
using engine::crypto::CipherMode;
using engine::crypto::PaddingMode;
using engine::crypto::ToHex;

namespace {

// NIST SP 800-38A, appendix F.2 (CBC) and F.1 (ECB): the four-block example message.
const std::string kPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172a ae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52ef f69f2445df4f9b17ad2b417be66c3710");
const std::string kIv = FromHex("000102030405060708090a0b0c0d0e0f");

// All fields but the name are hex text; cbc and ecb hold the expected output for kPlain under this
// key.
struct NistCase {
  const char* name;
  const char* key;
  const char* cbc;
  const char* ecb;
};
const NistCase kNist[] = {
    {"AES-128", "2b7e151628aed2a6abf7158809cf4f3c",
     "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
     "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7",
     "3ad77bb40d7a3660a89ecaf32466ef97f5d3d58503b9699de785895a96fdbaaf"
     "43b1cd7f598ece23881b00e3ed0306887b0c785e27e8ad3f8223207104725dd4"},
    {"AES-192", "8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
     "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
     "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd",
     "bd334f1d6e45f25ff712a214571fa5cc974104846d0ad3ad7734ecb3ecee4eef"
     "ef7afd2270e2e60adce0ba2face6444e9a4b41ba738d6c72fb16691603c18e0e"},
    {"AES-256", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
     "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
     "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b",
     "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
     "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"},
};

TEST(Aes, MatchesNistVectors) {
  for (const auto& c : kNist) {
    const std::string key = FromHex(c.key);
    // The published outputs are as long as the message. With padding on, a fifth block would
    // follow and the comparison would fail.
    auto cbc = AesEncrypt(key, kIv, kPlain, CipherMode::CBC, PaddingMode::NONE);
    ASSERT_TRUE(cbc.ok()) << c.name << cbc.error();
    EXPECT_EQ(ToHex(cbc.value()), c.cbc) << c.name;
    auto ecb = AesEncrypt(key, "", kPlain, CipherMode::ECB, PaddingMode::NONE);
    ASSERT_TRUE(ecb.ok()) << c.name << ecb.error();
    EXPECT_EQ(ToHex(ecb.value()), c.ecb) << c.name;
    auto back = AesDecrypt(key, kIv, FromHex(c.cbc), CipherMode::CBC, PaddingMode::NONE);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), kPlain) << c.name;
  }
}

TEST(Aes, Pkcs7AddsAFullBlockToWholeBlocks) {
  const NistCase& c = kNist[0];
  const std::string key = FromHex(c.key);
  // Leaving out mode and padding gives CBC with PKCS#7, as the checks below show.
  auto padded = AesEncrypt(key, kIv, kPlain);
  ASSERT_TRUE(padded.ok());
  ASSERT_EQ(padded.value().size(), kPlain.size() + 16);
  // The first four blocks are the NIST ones; the fifth holds sixteen bytes of 0x10.
  EXPECT_EQ(ToHex(padded.value().substr(0, 64)), c.cbc);
  // Decrypting with NONE leaves the padding in the output, where it can be compared.
  auto raw = AesDecrypt(key, kIv, padded.value(), CipherMode::CBC, PaddingMode::NONE);
  ASSERT_TRUE(raw.ok());
  EXPECT_EQ(raw.value().substr(64), std::string(16, '\x10'));
}

TEST(Aes, Pkcs7PadsEveryLength) {
  const std::string key(32, 'k');
  const std::string iv(16, 'i');
  // Goes across three block boundaries. For n = 15 one byte of value 1 fills the block and the
  // output is 16 bytes; for n = 16 a whole block of sixteens is added and the output is 32.
  for (std::size_t n = 0; n <= 48; ++n) {
    const std::string plain(n, 'p');
    auto enc = AesEncrypt(key, iv, plain);
    ASSERT_TRUE(enc.ok());
    EXPECT_EQ(enc.value().size(), (n / 16 + 1) * 16);
    auto raw = AesDecrypt(key, iv, enc.value(), CipherMode::CBC, PaddingMode::NONE);
    ASSERT_TRUE(raw.ok());
    const std::size_t pad = 16 - n % 16;
    EXPECT_EQ(raw.value().substr(n), std::string(pad, static_cast<char>(pad)));
    auto dec = AesDecrypt(key, iv, enc.value());
    ASSERT_TRUE(dec.ok());
    EXPECT_EQ(dec.value(), plain);
  }
}

TEST(Aes, KeyAndIvLengthsAreCheckedFirst) {
  const std::string iv(16, 'i');
  struct Case {
    std::size_t keySize;
    bool ok;
  };
  // Besides the three valid sizes, the table holds their close neighbours and 64, so a key that is
  // too long must be refused, not cut short.
  const Case cases[] = {{0, false}, {10, false}, {15, false}, {16, true},  {17, false},
                        {24, true}, {31, false}, {32, true},  {33, false}, {64, false}};
  for (const auto& c : cases) {
    const std::string key(c.keySize, 'k');
    auto r = AesEncrypt(key, iv, "secret text");
    EXPECT_EQ(r.ok(), c.ok) << c.keySize;
    if (!c.ok) {
      EXPECT_EQ(r.error(), "AES key must be 16, 24 or 32 bytes, not " + std::to_string(c.keySize));
      // The message may give the length of the key but must not repeat its bytes.
      EXPECT_EQ(r.error().find("kkkk"), std::string::npos);
    }
  }
  // The key is valid here, so the refusal can only concern the IV.
  for (std::size_t ivSize : {0u, 8u, 15u, 17u, 32u}) {
    auto r = AesEncrypt(std::string(16, 'k'), std::string(ivSize, 'i'), "x");
    EXPECT_FALSE(r.ok()) << ivSize;
    EXPECT_EQ(r.error(), "AES IV must be 16 bytes, not " + std::to_string(ivSize));
  }
}

TEST(Aes, WrongKeyOrDamageFailsWithoutData) {
  const std::string key(16, 'k'), iv(16, 'i');
  // The text has 15 bytes, so the ciphertext is a single block with one byte of padding.
  const std::string enc = AesEncrypt(key, iv, "the page script").value();
  auto wrongKey = AesDecrypt(std::string(16, 'K'), iv, enc);
  // A wrong key leaves random padding: almost always refused; when it passes, it is not the text.
  if (wrongKey.ok()) {
    EXPECT_NE(wrongKey.value(), "the page script");
  } else {
    // value() can be read after a failure too and must then hold no partly decrypted data.
    EXPECT_TRUE(wrongKey.value().empty());
  }
  // Fifteen bytes are not a whole block, so there is nothing that could be decrypted. In the same
  // way, encrypting without padding needs whole blocks, and "not a block" has 11 bytes.
  EXPECT_FALSE(AesDecrypt(key, iv, enc.substr(0, 15)).ok());
  EXPECT_FALSE(AesDecrypt(key, iv, "").ok());
  EXPECT_FALSE(AesEncrypt(key, iv, "not a block", CipherMode::CBC, PaddingMode::NONE).ok());
}

}  // namespace

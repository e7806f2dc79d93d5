/*
 * Checks Base64 in both directions against the RFC examples, all byte values and, where python3 is
 * installed, Python's own codec. The decoder is held to the strict form: text that is not exactly
 * what an encoder would write is refused, and a refusal carries an error and no bytes.
 */
#include "platform/crypto/base64.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "platform/crypto/digest.h"
#include "tests/platform/crypto/python_peer.h"

using engine::crypto::Base64Decode;
using engine::crypto::Base64Encode;

namespace {

struct Vector {
  const char* plain;
  const char* encoded;
};

// RFC 4648, section 10.
constexpr Vector kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesRfcVectors) {
  for (const auto& v : kRfcVectors) EXPECT_EQ(Base64Encode(v.plain), v.encoded) << v.plain;
}

TEST(Base64, DecodesRfcVectors) {
  for (const auto& v : kRfcVectors) {
    auto r = Base64Decode(v.encoded);
    ASSERT_TRUE(r.ok()) << v.encoded << ": " << r.error();
    EXPECT_EQ(r.value(), v.plain);
  }
}

// 256 bytes are 85 groups of three and one byte over, so the text must end in "==". The final
// group "/w==" is the byte 0xff, and "/P3+" before it is 0xfc 0xfd 0xfe.
TEST(Base64, EncodesEveryByteValue) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  const std::string text = Base64Encode(all);
  EXPECT_EQ(text.substr(0, 8), "AAECAwQF");
  EXPECT_EQ(text.substr(text.size() - 8), "/P3+/w==");
  auto back = Base64Decode(text);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(back.value(), all);
}

TEST(Base64, RefusesTextThatIsNotStrictBase64) {
  // In "Zh==" the letter h stands for 33, binary 100001. Only its top two bits belong to the byte,
  // and the other four must be zero as in "Zg=="; otherwise several texts would decode to the same
  // byte.
  const char* bad[] = {
      "Zg",            // length not a multiple of four
      "Zg=",           // the same
      "Zh==",          // leftover bits not zero
      "Zm9=",          // the same, one "="
      "Zm9v\n",        // whitespace
      "Zm 9v",         // the same
      "Zm-v",          // URL-safe letter
      "Zm_v",          // the same
      "Z===",          // three "="
      "====",          // padding alone
      "=Zm9",          // "=" first
      "Zg==Zg==",      // "=" inside the text
      "Zm9v\xc3\xa9",  // non-ASCII
  };
  for (const char* t : bad) EXPECT_FALSE(Base64Decode(t).ok()) << t;
  // The length is passed explicitly because a plain C string would end at the first zero byte and
  // the decoder would never see it.
  EXPECT_FALSE(Base64Decode(std::string_view("Zm\0v", 4)).ok());
  EXPECT_FALSE(Base64Decode(std::string_view("Zm9v\0\0\0\0", 8)).ok());
}

TEST(Base64, FailureGivesNoBytes) {
  // The first eight letters are valid and decode to "foobar", so what was decoded before the error
  // must be dropped.
  auto r = Base64Decode("Zm9vYmFy!!!!");
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.value().empty());
  EXPECT_FALSE(r.error().empty());
}

TEST(Base64, AgreesWithPythonOnRandomData) {
  if (!crypto_test::HavePython()) GTEST_SKIP() << "python3 is not installed";
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 gen(7);
  std::vector<std::string> pieces;
  // Lengths 0 to 69 meet each remainder modulo three many times, and so each form of padding.
  for (int len = 0; len < 70; ++len) {
    std::string p;
    for (int i = 0; i < len; ++i) p += static_cast<char>(gen() & 0xff);
    pieces.push_back(p);
  }
  // Python encodes each piece (hex lines in, Base64 lines out).
  std::string input;
  // Hex keeps random bytes, newlines among them, from breaking the one-piece-per-line format. The
  // piece of length 0 becomes an empty line, and the script drops only what follows the last
  // newline.
  for (const auto& p : pieces) input += engine::crypto::ToHex(p) + "\n";
  auto out = crypto_test::RunPython(R"(
import base64, sys
lines = open(sys.argv[1]).read().split('\n')[:-1]
with open(sys.argv[2], 'w') as f:
    for l in lines:
        f.write(base64.b64encode(bytes.fromhex(l)).decode() + '\n')
)",
                                    input);
  ASSERT_TRUE(out.has_value());
  std::istringstream lines(*out);
  // The script writes its lines in input order, so the two sides are matched by position.
  for (const auto& p : pieces) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(Base64Encode(p), line);
    auto back = Base64Decode(line);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.value(), p);
  }
}

TEST(Base64, PythonStrictDecoderAcceptsWhatWeAccept) {
  if (!crypto_test::HavePython()) GTEST_SKIP() << "python3 is not installed";
  // Texts we accept must also decode in Python's validating decoder to the same bytes.
  const std::string texts[] = {"", "Zg==", "Zm8=", "Zm9vYmFy", "AAECAwQF", "+/+/", "////"};
  std::string input;
  for (const auto& t : texts) input += t + "\n";
  // With validate=True Python raises an error on a character outside the alphabet instead of
  // skipping it. The bytes come back as hex, again one line per text.
  auto out = crypto_test::RunPython(R"(
import base64, binascii, sys
lines = open(sys.argv[1]).read().split('\n')[:-1]
with open(sys.argv[2], 'w') as f:
    for l in lines:
        f.write(base64.b64decode(l, validate=True).hex() + '\n')
)",
                                    input);
  ASSERT_TRUE(out.has_value());
  std::istringstream lines(*out);
  for (const auto& t : texts) {
    std::string hex;
    ASSERT_TRUE(std::getline(lines, hex));
    auto ours = Base64Decode(t);
    ASSERT_TRUE(ours.ok()) << t;
    EXPECT_EQ(engine::crypto::ToHex(ours.value()), hex) << t;
  }
}

}  // namespace

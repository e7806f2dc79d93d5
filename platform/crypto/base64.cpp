/*
 * Converts between bytes and Base64 text, three bytes to four letters at a time. Both directions
 * pack a group into the low 24 bits of an integer, first byte highest, and cut it into 6-bit or
 * 8-bit pieces. The decoder looks letters up in a table built at compile time from the encoder's
 * alphabet, so the two cannot drift apart.
 */
#include "platform/crypto/base64.h"

#include <array>
#include <cstdint>

namespace engine::crypto {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// 0..63 for alphabet letters, -1 for everything else ("=" included).
constexpr std::array<std::int8_t, 256> MakeTable() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i)
    t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return t;
}
constexpr std::array<std::int8_t, 256> kTable = MakeTable();

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  const auto at = [&](std::size_t k) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
  };
  for (; i + 3 <= bytes.size(); i += 3) {
    // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
    const std::uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += kAlphabet[n >> 6 & 63];
    out += kAlphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    // The missing bytes count as zero, so "M" gives 19 and 16: "TQ==".
    const std::uint32_t n = at(i) << 16;
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += "==";
  } else if (rest == 2) {
    const std::uint32_t n = at(i) << 16 | at(i + 1) << 8;
    out += kAlphabet[n >> 18 & 63];
    out += kAlphabet[n >> 12 & 63];
    out += kAlphabet[n >> 6 & 63];
    out += '=';
  }
  return out;
}

Result<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return Error{"Base64 text length is not a multiple of 4"};
  std::size_t pad = 0;
  if (!text.empty() && text.back() == '=')
    pad = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  const std::size_t body = text.size() - pad;  // characters that must be alphabet letters
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::uint32_t n = 0;
    int letters = 0;
    for (std::size_t k = i; k < i + 4; ++k) {
      if (k >= body) break;  // the padding of the last group
      // The cast keeps bytes from 0x80 up from becoming negative indexes.
      const std::int8_t v = kTable[static_cast<unsigned char>(text[k])];
      if (v < 0) return Error{"invalid Base64 character at offset " + std::to_string(k)};
      n |= static_cast<std::uint32_t>(v) << (18 - 6 * (k - i));
      ++letters;
    }
    if (letters == 4) {
      out += static_cast<char>(n >> 16 & 0xff);
      out += static_cast<char>(n >> 8 & 0xff);
      out += static_cast<char>(n & 0xff);
    } else if (letters == 3) {
      // Three letters carry 18 bits and two bytes use 16, so the last two must be zero: "TWE="
      // passes, "TWF=" does not.
      if (n & 0xff) return Error{"non-canonical Base64 padding bits"};
      out += static_cast<char>(n >> 16 & 0xff);
      out += static_cast<char>(n >> 8 & 0xff);
    } else if (letters == 2) {
      // Two letters carry 12 bits for one byte; the four left over must be zero.
      if (n & 0xffff) return Error{"non-canonical Base64 padding bits"};
      out += static_cast<char>(n >> 16 & 0xff);
    } else {
      return Error{"invalid Base64 padding"};
    }
  }
  return out;
}

}  // namespace engine::crypto

/*
 * Checks and repairs UTF-8 with one scanner that measures the sequence at the start of a view.
 * Both public functions step through the bytes by the length it reports. The check stops at the
 * first ill-formed part, while the repair writes a replacement there and goes on after it.
 */
#include "platform/crypto/utf8.h"

namespace engine::crypto {
namespace {

// The length of the well-formed sequence at the start of `s`, or 0 with `*bad` set to the length
// of its maximal ill-formed part (at least 1).
std::size_t SequenceAt(std::string_view s, std::size_t* bad) {
  // The first byte is read unchecked, so `s` must not be empty; both callers loop only while bytes
  // remain.
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  std::size_t need;
  // Bounds of the second byte, narrowed for some lead bytes: E0 80 would be overlong, ED A0 a
  // surrogate and F4 90 past U+10FFFF.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    need = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    need = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    need = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    *bad = 1;
    return 0;
  }
  for (std::size_t i = 1; i < need; ++i) {
    const unsigned char first_lo = i == 1 ? lo : 0x80, first_hi = i == 1 ? hi : 0xBF;
    // The bytes before `i` were good: E2 82 41 sets *bad to 2, and 41 is then read as a letter of
    // its own.
    if (i >= s.size() || b(i) < first_lo || b(i) > first_hi) {
      *bad = i;
      return 0;
    }
  }
  return need;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0, bad = 0;
  while (i < bytes.size()) {
    const std::size_t n = SequenceAt(bytes.substr(i), &bad);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string SanitizeUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  std::size_t i = 0, bad = 0;
  while (i < bytes.size()) {
    const std::size_t n = SequenceAt(bytes.substr(i), &bad);
    if (n > 0) {
      out.append(bytes.substr(i, n));
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      i += bad;
    }
  }
  return out;
}

}  // namespace engine::crypto

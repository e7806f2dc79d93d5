/*
 * Gathers stateless routines for notices, order ids, price texts, compression, input checks and
 * random numbers. Time stamps and order ids share one conversion to local time and one rounding
 * step, and everything random is drawn through SecureRange. Codec failures pass through one check
 * that logs the reason, after which the caller gets an empty text or an error. The only lasting
 * object is the notice event, created on first use.
 */
#include "netkit/util/helper_funcs.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <random>

#include "netkit/util/debug_log.h"
#include "platform/core/result.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/secure_random.h"
#include "platform/crypto/utf8.h"
#include "platform/crypto/zlib_codec.h"

namespace netkit {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsLower(char32_t c) { return c >= U'a' && c <= U'z'; }
bool IsLetter(char32_t c) { return IsLower(c) || (c >= U'A' && c <= U'Z'); }

// Nanoseconds of the local wall clock since 1970-01-01 00:00 local time, and the local date.
struct LocalNow {
  long long nanos;
  std::tm date;
};

LocalNow ToLocal(std::chrono::system_clock::time_point now) {
  using namespace std::chrono;
  const long long unixNanos = duration_cast<nanoseconds>(now.time_since_epoch()).count();
  // Rounds down before 1970 too, where plain division would round towards zero: -1 ns gives second
  // -1, not 0, so the local date falls on the right side of midnight.
  const std::time_t seconds = static_cast<std::time_t>(
      unixNanos >= 0 ? unixNanos / 1000000000 : -((-unixNanos + 999999999) / 1000000000));
  LocalNow out{};
  localtime_r(&seconds, &out.date);
  // tm_gmtoff is the zone's offset in seconds east of UTC, daylight saving included; two hours
  // east adds 7200 seconds.
  out.nanos = unixNanos + static_cast<long long>(out.date.tm_gmtoff) * 1000000000LL;
  return out;
}

// n / d rounded to the nearest integer, halves to the even neighbour (d > 0).
long long DivRoundHalfEven(long long n, long long d) {
  long long q = n / d, r = n % d;
  // Division truncates towards zero, so a negative remainder is moved into 0..d-1 and the quotient
  // lowered to match. For n = -1 and d = 1000000 this gives q = -1 and r = 999999, which then
  // rounds up to 0.
  if (r < 0) {
    r += d;
    --q;
  }
  // An exact half moves up only from an odd quotient: 2500000 / 1000000 stays 2, while 3500000 /
  // 1000000 becomes 4.
  if (2 * r > d || (2 * r == d && (q & 1))) ++q;
  return q;
}

// True when `result` holds a value; otherwise logs "{what} fail {reason}" as an error.
template <class T>
bool Succeeded(const engine::Result<T>& result, const char* what) {
  if (result) return true;
  DebugLog::LogError(std::string(what) + " fail " + result.error());
  return false;
}

}  // namespace

void HelperFuncs::ShowNotification(std::string_view str) {
  std::string line = "ShowNotification = ";
  line += str;
  DebugLog::Yellow(line);
  // The string is a temporary of this statement, so a handler that wants to keep the text must
  // copy it.
  NotificationShown().Invoke(std::string(str));
}

engine::Event<const std::string&>& HelperFuncs::NotificationShown() {
  // Built on the first call, so code that subscribes during static initialisation still finds a
  // live event.
  static engine::Event<const std::string&> shown;
  return shown;
}

std::string HelperFuncs::GetTimeStamp() { return GetTimeStamp(std::chrono::system_clock::now()); }

std::string HelperFuncs::GetTimeStamp(std::chrono::system_clock::time_point now) {
  return std::to_string(DivRoundHalfEven(ToLocal(now).nanos, 1000000));
}

std::string HelperFuncs::GenerateOrderId(int userId) {
  return GenerateOrderId(userId, std::chrono::system_clock::now());
}

std::string HelperFuncs::GenerateOrderId(int userId, std::chrono::system_clock::time_point now) {
  // Date and milliseconds come from one conversion, so they cannot disagree around midnight.
  // tm_year counts from 1900 and tm_mon from 0; month and day are not padded, so March gives "3".
  const LocalNow local = ToLocal(now);
  std::string id = std::to_string(local.date.tm_year + 1900) + "-" +
                   std::to_string(local.date.tm_mon + 1) + "-" + std::to_string(local.date.tm_mday);
  id += "-" + std::to_string(DivRoundHalfEven(local.nanos, 1000000));
  id += "-" + std::to_string(SecureRange(100000, 999999));
  id += "-" + std::to_string(userId);
  return id;
}

std::string HelperFuncs::AutoDoubleCash(double cash) {
  // The cut comes first so that tiny excesses don't cost a cent: 1.00001 becomes 10000, then 100,
  // then 1. A real excess still rounds up: 4.991 gives about 499.1, then 500, then 5.
  const double x = std::ceil(std::floor(cash * 10000) / 100) / 100;
  // NaN and infinity pass through floor and ceil unchanged, and a huge finite amount can overflow
  // in the multiplication; all end here.
  if (!std::isfinite(x)) {
    DebugLog::LogError("AutoDoubleCash: the amount is not a finite number");
    return {};
  }
  // std::to_chars ignores the locale: the separator is always ".".
  char buf[400];
  // A small negative amount such as -0.001 rounds to negative zero, which would print with a minus
  // sign. The buffer holds even the largest double, which has 309 digits before the point.
  const auto res =
      std::to_chars(buf, buf + sizeof buf, x == 0 ? 0.0 : x, std::chars_format::fixed, 2);
  const std::string strCash(buf, res.ptr);
  const std::size_t dot = strCash.find('.');
  const std::string whole = strCash.substr(0, dot);
  const char d1 = strCash[dot + 1], d2 = strCash[dot + 2];
  if (d1 == '0' && d2 == '0') return whole;
  // 5.50 becomes "5.5"; 5.05 falls through and keeps both decimals, since its zero is not
  // trailing.
  if (d1 != '0' && d2 == '0') return whole + "." + d1;
  return strCash;
}

std::string HelperFuncs::ZipCompress(std::string_view param) {
  // Compressing nothing would still yield a non-empty zlib stream, so the empty text is answered
  // before the codec.
  if (param.empty()) return {};
  auto packed = engine::crypto::ZlibCompress(param);
  if (!Succeeded(packed, "ZipCompress")) return {};
  DebugLog::Log("ZipCompress compressedData.Length = " + std::to_string(packed.value().size()));
  return engine::crypto::Base64Encode(packed.value());
}

std::string HelperFuncs::ZipDecompress(std::string_view param) {
  if (param.empty()) return {};
  auto bytes = engine::crypto::Base64Decode(param);
  if (!Succeeded(bytes, "ZipDecompress")) return {};
  auto plain = engine::crypto::ZlibDecompress(bytes.value());
  if (!Succeeded(plain, "ZipDecompress")) return {};
  // Only the unpacked bytes are text, so UTF-8 repair has to come last.
  return engine::crypto::SanitizeUtf8(plain.value());
}

std::string HelperFuncs::StringToBase64String(std::string_view source) {
  return engine::crypto::Base64Encode(source);
}

engine::Result<std::string> HelperFuncs::Base64StringToString(std::string_view str) {
  auto bytes = engine::crypto::Base64Decode(str);
  // Passing the reason on lets the caller tell a failed decode from a text that is really empty.
  if (!Succeeded(bytes, "Base64StringToString")) return engine::Error{bytes.error()};
  return engine::crypto::SanitizeUtf8(bytes.value());
}

std::string HelperFuncs::CreateRandomIds(int count) {
  static constexpr char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string out;
  // Must precede the cast below, which would turn a negative count into an enormous size.
  if (count < 1) return out;
  out.reserve(static_cast<std::size_t>(count));
  // The upper bound is exclusive: indexes run from 0 to 35 and never reach the array's terminating
  // null.
  for (int i = 0; i < count; ++i) out += kChars[SecureRange(0, 36)];
  return out;
}

bool HelperFuncs::IsEmailString(std::string_view email) {
  // The pattern ^([0-9A-Za-z\-_\.]+)@([0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?)$ over the lower-cased
  // text, matched by hand: it needs no backtracking, allocates nothing and cannot blow the stack.
  const std::size_t at = email.find('@');
  if (at == std::string_view::npos) return false;
  const auto lower = [](char c) -> char32_t {
    // Going through unsigned char keeps bytes above 127 from turning negative; they stay as they
    // are and fail every letter and digit test.
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u - 'A' + 'a' : u;
  };
  const std::string_view local = email.substr(0, at), domain = email.substr(at + 1);
  if (local.empty()) return false;
  for (char c : local) {
    const char32_t l = lower(c);
    if (!(IsDigit(l) || IsLower(l) || l == U'-' || l == U'_' || l == U'.')) return false;
  }
  // domain: label "." 2-3 letters, optionally "." 2 letters.
  std::string_view parts[4];
  std::size_t n = 0, start = 0;
  // Runs one step past the end so that the last part is stored as well: "mail.co.uk" gives "mail",
  // "co" and "uk". A fourth part is refused at once.
  for (std::size_t i = 0; i <= domain.size(); ++i) {
    if (i == domain.size() || domain[i] == '.') {
      if (n == 3) return false;
      parts[n++] = domain.substr(start, i - start);
      start = i + 1;
    }
  }
  if (n < 2) return false;
  const auto all = [&](std::string_view s, bool (*ok)(char32_t)) {
    for (char c : s)
      if (!ok(lower(c))) return false;
    // Refuses empty parts, so "a@.com" fails on its label.
    return !s.empty();
  };
  if (!all(parts[0], [](char32_t c) { return IsDigit(c) || IsLower(c); })) return false;
  if (parts[1].size() < 2 || parts[1].size() > 3 || !all(parts[1], IsLower)) return false;
  if (n == 3 && (parts[2].size() != 2 || !all(parts[2], IsLower))) return false;
  return true;
}

// Judges one character without its surroundings, so a second "@" passes here and is only caught by
// IsEmailString.
bool HelperFuncs::IsEmailChar(char32_t c) {
  return IsLetter(c) || IsDigit(c) || c == U'.' || c == U'@' || c == U'_' || c == U'-';
}
bool HelperFuncs::IsCardNumberChar(char32_t c) { return IsDigit(c) || c == U' '; }
bool HelperFuncs::IsCardDateChar(char32_t c) { return IsDigit(c) || c == U'/'; }
bool HelperFuncs::IsEnNameChar(char32_t c) { return IsLetter(c); }
bool HelperFuncs::IsNumberChar(char32_t c) { return IsDigit(c); }
bool HelperFuncs::IsLetterNumberChar(char32_t c) { return IsLetter(c) || IsDigit(c); }
bool HelperFuncs::IsPhoneNumberChar(char32_t c) { return IsDigit(c) || c == U'+'; }
bool HelperFuncs::IsCountryCodeChar(char32_t c) { return IsLetter(c); }
bool HelperFuncs::IsStateChar(char32_t c) { return IsLetter(c) || c == U' '; }
bool HelperFuncs::IsCityChar(char32_t c) { return IsLetter(c) || c == U' '; }

bool HelperFuncs::IsCashChar(std::string_view text, char32_t c) {
  if (IsDigit(c)) return true;
  // `text` is the content before the addition. Searching it by byte is enough, because an ASCII
  // character never occurs inside a multi-byte UTF-8 sequence.
  if (c == U'.') return text.find('.') == std::string_view::npos;
  if (c == U'$') return text.find('$') == std::string_view::npos;
  return false;
}

bool HelperFuncs::IsCashCharNoMark(std::string_view text, char32_t c) {
  if (IsDigit(c)) return true;
  if (c == U'.') return text.find('.') == std::string_view::npos;
  return false;
}

int HelperFuncs::SecureRange(int min, int max) {
  auto r = engine::crypto::SecureRandomInt(min, max);
  if (r) return r.value();
  DebugLog::LogError("SecureRange: " + r.error() + "; using the system random device");
  // The distribution below requires its lower bound not to exceed its upper one, so an empty range
  // must return first. Its upper bound is inclusive, hence max - 1.
  if (max <= min) return min;
  std::random_device device;
  return std::uniform_int_distribution<int>(min, max - 1)(device);
}

}  // namespace netkit

#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/core/result.h"

namespace netkit {

// The kit's shared routines. None keeps state that a caller can see.
class HelperFuncs {
 public:
  // The kit's user notice: one yellow info line "ShowNotification = " + text; nothing on screen.
  static void ShowNotification(std::string_view str);
  // Told of every notice handed to ShowNotification, after its log line (the headless runner
  // lists them in its dump).
  static engine::Event<const std::string&>& NotificationShown();

  // The local user id of the registered settings object; 0 when there is none. Defined beside
  // that object (kit/function_define.cpp), which this room does not know.
  static int GetUserId();

  // "{date}-{local milliseconds}-{random}-{userId}": the local date as yyyy-M-d, GetTimeStamp(),
  // a number from 100000 to 999998 drawn from the cryptographic random source, and the user id.
  static std::string GenerateOrderId(int userId);
  static std::string GenerateOrderId(int userId, std::chrono::system_clock::time_point now);
  // Milliseconds of the local wall clock since 1970-01-01 00:00 local time (so it differs from
  // Unix milliseconds by the time-zone offset), halves rounded to even.
  static std::string GetTimeStamp();
  static std::string GetTimeStamp(std::chrono::system_clock::time_point now);

  // A price without currency sign: cut to four decimals, raised to the next whole cent, then
  // "5", "5.5" or "5.05" (trailing zero decimals dropped). Always "." as decimal separator,
  // whatever the locale. Not a finite number: the empty text (logged).
  static std::string AutoDoubleCash(double cash);

  // UTF-8 text to standard Base64 of a zlib stream, and back. Failures are logged and give the
  // empty text; the empty text maps to itself without a log line.
  static std::string ZipCompress(std::string_view param);
  static std::string ZipDecompress(std::string_view param);

  // Standard Base64 of the text's bytes.
  static std::string StringToBase64String(std::string_view source);
  // The text of the decoded bytes (ill-formed UTF-8 replaced); an error (also logged) when `str`
  // is not strict Base64.
  static engine::Result<std::string> Base64StringToString(std::string_view str);

  // `count` characters of 0-9a-z from the cryptographic random source; empty below 1.
  static std::string CreateRandomIds(int count);

  // The lower-cased text is one or more of [0-9A-Za-z-_.], "@", a label of [0-9a-z], ".", two
  // or three letters, and optionally "." and two letters.
  static bool IsEmailString(std::string_view email);

  // Typing filters: whether the character may be added. Letters are ASCII letters only.
  static bool IsEmailChar(char32_t addedChar);
  static bool IsCardNumberChar(char32_t addedChar);
  static bool IsCardDateChar(char32_t addedChar);
  static bool IsEnNameChar(char32_t addedChar);
  static bool IsNumberChar(char32_t addedChar);
  static bool IsLetterNumberChar(char32_t addedChar);
  static bool IsPhoneNumberChar(char32_t addedChar);
  static bool IsCountryCodeChar(char32_t addedChar);
  static bool IsStateChar(char32_t addedChar);
  static bool IsCityChar(char32_t addedChar);
  // Digits; "." when the text holds none; "$" when the text holds none.
  static bool IsCashChar(std::string_view text, char32_t addedChar);
  // Digits; "." when the text holds none.
  static bool IsCashCharNoMark(std::string_view text, char32_t addedChar);

  // A uniform integer from min to max − 1 from the cryptographic random source (min when the
  // range is empty). Should the source ever fail, the operating system's random device answers.
  static int SecureRange(int min, int max);
};

}  // namespace netkit

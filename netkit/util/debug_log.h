#pragma once
#include <string>
#include <string_view>

namespace netkit {

// The kit's logging front: every kit class logs through it, into the engine log, with no switch
// and no prefix. Kit lines carry rich-text colour tags, and only this class writes them: the
// named tags below, the wrappers of one colour, and Tagged for a line whose head is coloured.
class DebugLog {
 public:
  static constexpr const char* End = "</color>";
  static constexpr const char* HttpRequest = "<color=#00C4FDFF>";
  static constexpr const char* HttpResponse = "<color=#8D6DFFFF>";
  static constexpr const char* HttpWarning = "<color=yellow>";
  static constexpr const char* HttpError = "<color=orange>";
  static constexpr const char* Deposit = "<color=purple>";
  static constexpr const char* DepositWarning = "<color=yellow>";
  static constexpr const char* DepositError = "<color=orange>";

  // The text unchanged, at info, warning and error level.
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);

  // One line: `tag` (a named tag above) + head + End + tail, at info or at warning level.
  static void Tagged(const char* tag, std::string_view head, std::string_view tail = {});
  static void TaggedWarning(const char* tag, std::string_view head, std::string_view tail = {});

  // One info line: "<color=NAME>" + text + "</color>".
  static void Red(std::string_view text);
  static void Yellow(std::string_view text);
  static void Green(std::string_view text);
  static void Blue(std::string_view text);
  static void Orange(std::string_view text);
  static void Purple(std::string_view text);
  static void Black(std::string_view text);
  static void Grey(std::string_view text);
};

}  // namespace netkit

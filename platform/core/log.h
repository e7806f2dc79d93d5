#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { DEBUG = 0, INFO = 1, WARNING = 2, ERROR = 3 };

// The engine log. Lines go to standard error as "[level] text" unless a sink is installed
// (tests install one to look at what was logged). Lines below the threshold (INFO until the
// application sets another) are dropped.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Installs a sink; returns the previous one. An empty sink restores standard error.
  static Sink SetSink(Sink sink);
  static void SetThreshold(LogLevel level);
  static LogLevel Threshold();

  // Control characters (other than none) are shown as \n, \r, \t or \xNN so that text from
  // outside cannot forge log lines.
  static std::string Escape(std::string_view text);

  // The first `limit` bytes of text (fewer, so as not to end inside a UTF-8 character) and the
  // note "... [cut, N bytes in all]"; the text itself when it is no longer.
  static std::string Cut(std::string_view text, std::size_t limit);
  // Outside input (a script word, an option, a name) as a message or a log line quotes it: cut
  // after QUOTE_LIMIT bytes, then escaped, so that a huge input does not make a huge line.
  static constexpr std::size_t QUOTE_LIMIT = 200;
  static std::string Quote(std::string_view text);
};

}  // namespace engine

/*
 * Filters log lines by level and hands those that pass to the installed sink or to standard error.
 * The four level methods go through Write, which reads the process-wide sink and threshold.
 * Escape, Cut and Quote only build strings; Write does not call them, so callers quote outside
 * text before logging it.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {
// Built on first use, so a static initialiser elsewhere can already log.
Log::Sink& SinkRef() {
  static Log::Sink sink;
  return sink;
}
LogLevel& ThresholdRef() {
  static LogLevel level = LogLevel::INFO;
  return level;
}
const char* Name(LogLevel level) {
  switch (level) {
    case LogLevel::DEBUG:
      return "debug";
    case LogLevel::INFO:
      return "info";
    case LogLevel::WARNING:
      return "warning";
    case LogLevel::ERROR:
      return "error";
  }
  return "info";
}
}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::DEBUG, text); }
void Log::Info(std::string_view text) { Write(LogLevel::INFO, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::WARNING, text); }
void Log::Error(std::string_view text) { Write(LogLevel::ERROR, text); }

void Log::Write(LogLevel level, std::string_view text) {
  if (level < ThresholdRef()) return;
  if (SinkRef()) {
    SinkRef()(level, text);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", Name(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
  Sink old = std::move(SinkRef());
  SinkRef() = std::move(sink);
  return old;
}

void Log::SetThreshold(LogLevel level) { ThresholdRef() = level; }
LogLevel Log::Threshold() { return ThresholdRef(); }

std::string Log::Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Unsigned matters: as a signed char, a UTF-8 byte of 0x80 or more would compare below 0x20 and
  // be escaped.
  for (unsigned char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c < 0x20 || c == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Log::Cut(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // text[end] is the first byte left out; while it is a continuation byte, the cut moves back.
  // With limit 2, "aé" (3 bytes) takes end from 2 to 1 and keeps "a".
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "... [cut, " + std::to_string(text.size()) +
         " bytes in all]";
}

std::string Log::Quote(std::string_view text) {
  if (text.size() <= QUOTE_LIMIT) return Escape(text);
  return Escape(Cut(text, QUOTE_LIMIT));
}

}  // namespace engine

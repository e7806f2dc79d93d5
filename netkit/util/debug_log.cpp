/*
 * Builds every coloured log line in one place and passes it, like the plain ones, to the engine
 * log. The tagged calls hand a ready-made tag to the line builder, while the one-colour wrappers
 * go through a step that makes the tag from a colour name. No state is kept between calls.
 */
#include "netkit/util/debug_log.h"

#include "platform/core/log.h"

namespace netkit {
namespace {

std::string Line(std::string_view tag, std::string_view head, std::string_view tail) {
  std::string line;
  // The extra 8 is the length of "</color>", so the four appends fit in one allocation.
  line.reserve(tag.size() + head.size() + tail.size() + 8);
  line += tag;
  line += head;
  line += DebugLog::End;
  line += tail;
  return line;
}

void Coloured(const char* colour, std::string_view text) {
  // The temporary tag string outlives the call that views it. Red("x") logs "<color=red>x</color>"
  // because the tail is empty.
  engine::Log::Info(Line(std::string("<color=") + colour + ">", text, {}));
}

}  // namespace

void DebugLog::Log(std::string_view text) { engine::Log::Info(text); }
void DebugLog::LogWarning(std::string_view text) { engine::Log::Warning(text); }
void DebugLog::LogError(std::string_view text) { engine::Log::Error(text); }

void DebugLog::Tagged(const char* tag, std::string_view head, std::string_view tail) {
  engine::Log::Info(Line(tag, head, tail));
}
void DebugLog::TaggedWarning(const char* tag, std::string_view head, std::string_view tail) {
  engine::Log::Warning(Line(tag, head, tail));
}

void DebugLog::Red(std::string_view text) { Coloured("red", text); }
void DebugLog::Yellow(std::string_view text) { Coloured("yellow", text); }
void DebugLog::Green(std::string_view text) { Coloured("green", text); }
void DebugLog::Blue(std::string_view text) { Coloured("blue", text); }
void DebugLog::Orange(std::string_view text) { Coloured("orange", text); }
void DebugLog::Purple(std::string_view text) { Coloured("purple", text); }
void DebugLog::Black(std::string_view text) { Coloured("black", text); }
void DebugLog::Grey(std::string_view text) { Coloured("grey", text); }

}  // namespace netkit

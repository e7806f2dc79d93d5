/*
 * Forwards the kit's text to the engine log. The colour methods share one helper and differ only
 * in the name they pass, so all of them, Red and Orange included, write at info level.
 */
#include "netkit/util/debug_log.h"

#include "platform/core/log.h"

namespace netkit {
namespace {
// Coloured("red", "x") logs "<color=red>x</color>". The text goes in as it is, so tags inside it
// stay in the line.
void Coloured(const char* colour, std::string_view text) {
  std::string line = "<color=";
  line += colour;
  line += '>';
  line += text;
  line += DebugLog::End;
  engine::Log::Info(line);
}
}  // namespace

void DebugLog::Log(std::string_view text) { engine::Log::Info(text); }
void DebugLog::LogWarning(std::string_view text) { engine::Log::Warning(text); }
void DebugLog::LogError(std::string_view text) { engine::Log::Error(text); }

void DebugLog::Red(std::string_view text) { Coloured("red", text); }
void DebugLog::Yellow(std::string_view text) { Coloured("yellow", text); }
void DebugLog::Green(std::string_view text) { Coloured("green", text); }
void DebugLog::Blue(std::string_view text) { Coloured("blue", text); }
void DebugLog::Orange(std::string_view text) { Coloured("orange", text); }
void DebugLog::Purple(std::string_view text) { Coloured("purple", text); }
void DebugLog::Black(std::string_view text) { Coloured("black", text); }
void DebugLog::Grey(std::string_view text) { Coloured("grey", text); }

}  // namespace netkit

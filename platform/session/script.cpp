#include "platform/session/script.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/net/http_client.h"
#include "platform/scene/camera.h"
#include "platform/scene/input.h"
#include "platform/scene/screen.h"
#include "platform/session/game_session.h"

namespace engine {
namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::chrono::microseconds kFrameLength{1'000'000 / 60};

// A reason that commands give may quote the line: it is held to about twice the quote's
// length, which leaves room for the reason itself.
std::string CutMessage(std::string_view message) { return Log::Cut(message, 2 * Log::QUOTE_LIMIT); }

// A press and its release at an input point (pixels from the bottom left).
void Tap(Vector2 p) {
  Input::PointerDown(p);
  Input::PointerUp(p);
}
}  // namespace

std::optional<std::vector<ScriptCommand>> ParseScript(std::istream& in,
                                                      const ScriptCommands& commands,
                                                      std::string* error) {
  std::vector<ScriptCommand> out;
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + CutMessage(why);
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::istringstream words(raw);
    std::string name;
    if (!(words >> name) || name[0] == '#') continue;
    ScriptLine line;
    const std::streamoff after = words.eof() ? -1 : static_cast<std::streamoff>(words.tellg());
    if (after >= 0) line.text = raw.substr(static_cast<size_t>(after));
    std::istringstream rest(line.text);
    for (std::string w; rest >> w;) line.args.push_back(w);
    const ScriptParser* parser = commands.Find(name);
    if (!parser) return fail("unknown command \"" + Log::Quote(name) + "\"");
    std::string why;
    std::optional<ScriptAction> action = (*parser)(line, &why);
    if (!action) return fail(why);
    out.push_back({lineNo, name, std::move(*action)});
  }
  if (in.bad()) {
    if (error) *error = "the script cannot be read";
    return std::nullopt;
  }
  return out;
}

std::optional<std::vector<ScriptCommand>> ReadScript(const std::string& path,
                                                     std::istream& standardInput,
                                                     const ScriptCommands& commands,
                                                     std::string* error) {
  std::string why;
  std::optional<std::vector<ScriptCommand>> script;
  if (path.empty() || path == "-") {
    script = ParseScript(standardInput, commands, &why);
  } else {
    std::ifstream in(path);
    if (!in) {
      if (error) *error = "cannot read the script " + Log::Quote(path);
      return std::nullopt;
    }
    script = ParseScript(in, commands, &why);
  }
  if (!script)
    *error = "script " + (path.empty() ? std::string("-") : Log::Quote(path)) + ", " + why;
  return script;
}

void ScriptRunner::Frame() {
  // The clock is virtual, but a server answers in real time: while a request is on its way,
  // each frame gives it up to the frame's own length of real time, so that a script's seconds
  // are about as long for the server as for the game. At rest nothing waits.
  if (net::HttpClient::WaitForActivity(kFrameLength)) ++networkWaits_;
  session_.Step(kFrame);
}

void ScriptRunner::TapScreen(float x, float y) {
  // Script points are pixels from the top left, like the screenshot's; input counts from the
  // bottom left.
  Tap({x, static_cast<float>(Screen::height()) - y});
}

bool ScriptRunner::TapWorld(float wx, float wy) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  Vector3 s = cam->WorldToScreenPoint({wx, wy, 0});
  Tap({s.x, s.y});
  return true;
}

bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::ostream& out,
                       std::string* error) {
  out_ = &out;
  for (const ScriptCommand& c : commands) {
    std::string why;
    if (!c.action(*this, &why)) {
      if (error) *error = "line " + std::to_string(c.line) + ": " + CutMessage(why);
      return false;
    }
    if (quit_) return true;
  }
  return true;
}

}  // namespace engine

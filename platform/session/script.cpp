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

Result<std::vector<ScriptCommand>> ParseScript(std::istream& in, const ScriptCommands& commands) {
  std::vector<ScriptCommand> out;
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    return Error{"line " + std::to_string(lineNo) + ": " + CutMessage(why)};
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
    Result<ScriptAction> action = (*parser)(line);
    if (!action) return fail(action.error());
    out.push_back({lineNo, name, std::move(action).value()});
  }
  if (in.bad()) return Error{"the script cannot be read"};
  return out;
}

Result<std::vector<ScriptCommand>> ReadScript(const std::string& path, std::istream& standardInput,
                                              const ScriptCommands& commands) {
  const bool standard = path.empty() || path == "-";
  std::ifstream file;
  if (!standard) {
    file.open(path);
    if (!file) return Error{"cannot read the script " + Log::Quote(path)};
  }
  Result<std::vector<ScriptCommand>> script =
      ParseScript(standard ? standardInput : file, commands);
  if (!script)
    return Error{"script " + (path.empty() ? std::string("-") : Log::Quote(path)) + ", " +
                 script.error()};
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

Result<> ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::ostream& out) {
  out_ = &out;
  for (const ScriptCommand& c : commands) {
    if (const Result<> done = c.action(*this); !done)
      return Error{"line " + std::to_string(c.line) + ": " + CutMessage(done.error())};
    if (quit_) return {};
  }
  return {};
}

}  // namespace engine

/*
 * Turns a text script into a list of commands and plays them against a running game session.
 * ParseScript checks the word count and number ranges of the whole text first, so a malformed line
 * is reported before any command runs. ScriptRunner::Run then carries the commands out in order:
 * frame commands step the session, taps go into Input, and bottles, buttons and the busy state are
 * reached through the session's hooks. Both stages name the script line in their errors, which is
 * why each command keeps its line number.
 */
#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/headless/game_session.h"
#include "platform/scene/camera.h"
#include "platform/scene/input.h"
#include "platform/scene/screen.h"

namespace engine {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Runs of white space count as one separator, so no word is ever empty and a blank line gives an
// empty list.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream ss(line);
  std::vector<std::string> w;
  std::string s;
  while (ss >> s) w.push_back(s);
  return w;
}


// Accepts s only when strtod consumes all of it: "1.5x" stops at the x and is refused. errno is
// cleared first because strtod sets it on a range error but does not reset it on success. "nan"
// and "inf" do parse, and the isfinite test turns them away. On failure *out keeps its old value.
bool ParseFloat(const std::string& s, double lo, double hi, double* out) {
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s.c_str(), &end);
  if (s.empty() || end != s.c_str() + s.size() || errno != 0 || !std::isfinite(v) || v < lo ||
      v > hi)
    return false;
  *out = v;
  return true;
}
}  // namespace

bool ParseWholeNumber(const std::string& s, long long lo, long long hi, long long* out) {
  long long v = 0;
  // from_chars skips no spaces and takes no leading plus. A number too large for long long comes
  // back as an error in ec, and "12x" leaves ptr short of the end. A minus sign is read, so
  // negative values are left to the range test.
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < lo || v > hi) return false;
  *out = v;
  return true;
}

std::optional<std::vector<ScriptCommand>> ParseScript(std::istream& in, std::string* error) {
  std::vector<ScriptCommand> out;
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    auto w = Words(raw);
    // A '#' counts only at the start of the first word, indented or not; further along the line it
    // is part of an argument.
    if (w.empty() || w[0][0] == '#') continue;
    ScriptCommand c{};
    c.line = lineNo;
    const std::string& cmd = w[0];
    // Counts the arguments after the command word: "tap 10 20" has three words and meets want(2),
    // while "tap 10" does not.
    auto want = [&](size_t n) { return w.size() == n + 1; };
    if (cmd == "frames") {
      long long n;
      if (!want(1) || !ParseWholeNumber(w[1], 0, 10'000'000, &n)) return fail("frames takes a count: frames N");
      c.kind = ScriptCommand::FRAMES;
      c.number = static_cast<double>(n);
    } else if (cmd == "seconds") {
      double s;
      if (!want(1) || !ParseFloat(w[1], 0, 1e6, &s)) return fail("seconds takes a number: seconds S");
      c.kind = ScriptCommand::SECONDS;
      c.number = s;
    } else if (cmd == "tap") {
      double x, y;
      if (!want(2) || !ParseFloat(w[1], -1e6, 1e6, &x) || !ParseFloat(w[2], -1e6, 1e6, &y))
        return fail("tap takes a screen point: tap X Y");
      c.kind = ScriptCommand::TAP;
      c.x = static_cast<float>(x);
      c.y = static_cast<float>(y);
    } else if (cmd == "tap-bottle") {
      long long i;
      if (!want(1) || !ParseWholeNumber(w[1], 0, 1000, &i)) return fail("tap-bottle takes a bottle index: tap-bottle I");
      c.kind = ScriptCommand::TAP_BOTTLE;
      c.number = static_cast<double>(i);
    } else if (cmd == "tap-locked") {
      if (!want(0)) return fail("tap-locked takes no argument");
      c.kind = ScriptCommand::TAP_LOCKED;
    } else if (cmd == "click") {
      if (!want(1)) return fail("click takes a button name: click NAME");
      c.kind = ScriptCommand::CLICK;
      c.name = w[1];
    } else if (cmd == "settle") {
      if (!want(0)) return fail("settle takes no argument");
      c.kind = ScriptCommand::SETTLE;
    } else if (cmd == "dump") {
      if (!want(0)) return fail("dump takes no argument");
      c.kind = ScriptCommand::DUMP;
    } else if (cmd == "quit") {
      if (!want(0)) return fail("quit takes no argument");
      c.kind = ScriptCommand::QUIT;
    } else {
      return fail("unknown command \"" + Log::Escape(cmd) + "\"");
    }
    out.push_back(std::move(c));
  }
  // getline ends the loop at the end of the input and on a read error alike; only bad() tells them
  // apart, and without it a script cut short would pass as complete.
  if (in.bad()) {
    if (error) *error = "the script cannot be read";
    return std::nullopt;
  }
  return out;
}

void ScriptRunner::Frame() { session_.Step(kFrame); }

namespace {
// A press and its release at an input point (pixels from the bottom left).
void Tap(Vector2 p) {
  // No frame is stepped here, so the game advances past the tap only with a later command that
  // runs frames.
  Input::PointerDown(p);
  Input::PointerUp(p);
}
}  // namespace

void ScriptRunner::TapScreen(float x, float y) {
  // Script points are pixels from the top left, like the screenshot's; input counts from the
  // bottom left.
  Tap({x, static_cast<float>(Screen::height()) - y});
}

bool ScriptRunner::TapWorld(float wx, float wy) {
  Camera* cam = Camera::main();
  if (!cam) return false;
  // The projected point goes to Tap without the flip that TapScreen makes, since it is already in
  // input coordinates.
  Vector3 s = cam->WorldToScreenPoint({wx, wy, 0});
  Tap({s.x, s.y});
  return true;
}

bool ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::ostream& out,
                       std::string* error) {
  // The first command that fails ends the run; what earlier commands did to the session stays
  // done.
  const GameHooks& hooks = session_.hooks();
  auto fail = [&](const ScriptCommand& c, const std::string& why) {
    if (error) *error = "line " + std::to_string(c.line) + ": " + why;
    return false;
  };
  for (const ScriptCommand& c : commands) {
    switch (c.kind) {
      case ScriptCommand::FRAMES:
        for (long long i = 0; i < static_cast<long long>(c.number); ++i) Frame();
        break;
      case ScriptCommand::SECONDS: {
        // For "seconds 1" the guard allows 1 * 60 * 4 + 2 = 242 frames where 60 are normally
        // enough, so a clock running at a quarter of its speed still gets there and a stopped one
        // ends after 242. The 1e-9 keeps a rounding shortfall from costing one more frame.
        // "seconds 0" runs none.
        double end = Time::time() + c.number;
        // Whole frames until that much game time has passed (a paused clock still ends).
        long long guard = static_cast<long long>(c.number * 60.0 * 4) + 2;
        while (Time::time() + 1e-9 < end && guard-- > 0) Frame();
        break;
      }
      case ScriptCommand::TAP:
        TapScreen(c.x, c.y);
        break;
      case ScriptCommand::TAP_BOTTLE: {
        // A game that sets no such hook is treated like one without that bottle.
        auto at = hooks.bottleCenter ? hooks.bottleCenter(static_cast<int>(c.number)) : std::nullopt;
        if (!at) return fail(c, "there is no bottle " + std::to_string(static_cast<int>(c.number)));
        if (!TapWorld(at->x, at->y)) return fail(c, "there is no camera");
        break;
      }
      case ScriptCommand::TAP_LOCKED: {
        auto at = hooks.lockedCenter ? hooks.lockedCenter() : std::nullopt;
        if (!at) return fail(c, "there is no locked bottle");
        if (!TapWorld(at->x, at->y)) return fail(c, "there is no camera");
        break;
      }
      case ScriptCommand::CLICK:
        // Let queued touches land first so the press is not merged with them.
        if (!hooks.click || !hooks.click(c.name))
          return fail(c, "no button named \"" + Log::Escape(c.name) + "\" can be pressed");
        break;
      case ScriptCommand::SETTLE: {
        // Lets pending taps land, then runs until nothing moves (at most 30 s of game time).
        double end = Time::time() + 30.0;
        // These two frames run before busy is first asked, because a tap just made may not have
        // set anything moving yet. Without a busy hook they are all that settle does.
        Frame();
        Frame();
        while (Time::time() < end && hooks.busy && hooks.busy()) Frame();
        break;
      }
      case ScriptCommand::DUMP:
        out << session_.Dump().dump() << "\n";
        // Flushed at once so that a program reading the output gets each dump, a single line of
        // JSON, while the script goes on.
        out.flush();
        break;
      case ScriptCommand::QUIT:
        // The commands after quit are skipped and the run still counts as a success; quit() tells
        // the caller why it ended early.
        quit_ = true;
        return true;
    }
  }
  return true;
}

}  // namespace engine

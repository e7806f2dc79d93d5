// The one executable: plays in a window by default; --headless runs the same scene on a
// virtual clock from a script; --screenshot draws one frame offscreen into a PNG.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_hooks.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/result.h"
#include "platform/core/time.h"
#include "platform/headless/headless_backend.h"
#include "platform/session/backend.h"
#include "platform/session/script_commands.h"
#include "puzzle/level_assets.h"
#ifdef BOTTLES_WITH_DESKTOP
#include "app/art/game_art.h"
#include "platform/desktop/screenshot_backend.h"
#include "platform/desktop/window_backend.h"
#endif

namespace {

// Goes to stdout for --help, and to stderr ahead of the message when an option is refused.
constexpr const char* kUsage =
    "usage: bottles [--headless] [--script FILE|-] [--data-dir DIR] [--pref KEY=VALUE]...\n"
    "               [--screen WxH] [--config FILE] [--assets DIR]\n"
    "               [--screenshot FILE --frames N]\n";

// Prints to stderr and gives exit status 2, so that callers can end with "return Fail(...)".
// Stdout stays free for what the script runner writes.
int Fail(const std::string& message) {
  std::fprintf(stderr, "bottles: %s\n", message.c_str());
  return 2;
}

// The folder of --assets must be one and hold the game's levels (at least the first): a folder
// without them would play an empty board with nothing to win.
engine::Result<> CheckAssets(const std::string& dir) {
  const std::string bad = "option --assets needs a directory of the game's assets: ";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec))
    return engine::Error{bad + engine::Log::Quote(dir) + " is not a directory"};
  const std::string previous = engine::Resources::Root();
  engine::Resources::SetRoot(dir);
  const bool levels = engine::Resources::Find(LevelAssetPath(1)).has_value();
  engine::Resources::SetRoot(previous);
  if (!levels)
    return engine::Error{bad + engine::Log::Quote(dir) + " holds no level (" + LevelAssetPath(1) +
                         ")"};
  return {};
}

// Reads the options into o; fails with what is wrong with them.
engine::Result<> ParseOptions(int argc, char** argv, engine::RunOptions& o, bool& help) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string* out) {
      if (i + 1 >= args.size()) return false;
      *out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      if (!value(&o.scriptPath))
        return engine::Error{"option --script needs a file (or - for standard input)"};
    } else if (a == "--data-dir") {
      if (!value(&o.dataDir) || o.dataDir.empty())
        return engine::Error{"option --data-dir needs a directory"};
    } else if (a == "--config") {
      if (!value(&o.configPath) || o.configPath.empty())
        return engine::Error{"option --config needs a file"};
    } else if (a == "--assets") {
      if (!value(&o.assetsDir) || o.assetsDir.empty())
        return engine::Error{"option --assets needs a directory"};
    } else if (a == "--screenshot") {
      if (!value(&o.screenshotPath) || o.screenshotPath.empty())
        return engine::Error{"option --screenshot needs a file"};
    } else if (a == "--frames") {
      long long n;
      if (!value(&v) || !engine::ParseWholeNumber(v, 1, 10'000'000, &n))
        return engine::Error{"option --frames needs a frame count of at least 1"};
      o.frames = static_cast<int>(n);
    } else if (a == "--pref") {
      if (!value(&v)) return engine::Error{"option --pref needs KEY=VALUE"};
      size_t eq = v.find('=');
      long long n;
      if (eq == std::string::npos || eq == 0 ||
          !engine::ParseWholeNumber(v.substr(eq + 1), INT32_MIN, INT32_MAX, &n))
        return engine::Error{"option --pref needs KEY=VALUE with an integer value: " +
                             engine::Log::Quote(v)};
      o.prefs.emplace_back(v.substr(0, eq), static_cast<int>(n));
    } else if (a == "--screen") {
      if (!value(&v)) return engine::Error{"option --screen needs WxH"};
      size_t x = v.find('x');
      long long w, h;
      if (x == std::string::npos || !engine::ParseWholeNumber(v.substr(0, x), 16, 16384, &w) ||
          !engine::ParseWholeNumber(v.substr(x + 1), 16, 16384, &h))
        return engine::Error{"option --screen needs WxH in pixels: " + engine::Log::Quote(v)};
      o.screenWidth = static_cast<int>(w);
      o.screenHeight = static_cast<int>(h);
      o.screenGiven = true;
    } else {
      return engine::Error{"unknown option " + engine::Log::Quote(a)};
    }
  }
  if (o.headless && !o.screenshotPath.empty())
    return engine::Error{"--headless and --screenshot do not go together"};
  if (!o.screenshotPath.empty() && o.frames == 0)
    return engine::Error{"--screenshot needs --frames N"};
  if (o.screenshotPath.empty() && o.frames != 0)
    return engine::Error{"--frames goes with --screenshot"};
  if (!o.assetsDir.empty()) return CheckAssets(o.assetsDir);
  return {};
}

// The game's name, its data folder's name, and what the environment sets: BOTTLES_ASSETS the
// asset root (--assets goes first), BOTTLES_LOG_DEBUG (not "0") the debug lines of the log.
void SetUpApplication() {
  engine::Application::SetIdentity("Bottles", "bottles");
  const char* assets = std::getenv("BOTTLES_ASSETS");
  if (assets && *assets) engine::Resources::SetRoot(assets);
  const char* debug = std::getenv("BOTTLES_LOG_DEBUG");
  // Just the exact text "0" (or an empty value) leaves debug lines off; "false" or "00" turns them
  // on.
  if (debug && *debug && std::strcmp(debug, "0") != 0)
    engine::Log::SetThreshold(engine::LogLevel::DEBUG);
}

// The backend the options ask for: the headless runner, or with the desktop the screenshot mode
// or the window (without it, the headless runner plays from standard input).
std::unique_ptr<engine::Backend> MakeBackend(const engine::RunOptions& o) {
#ifdef BOTTLES_WITH_DESKTOP
  if (!o.headless && !o.screenshotPath.empty())
    return std::make_unique<engine::ScreenshotBackend>(MakeGameArt(), std::cin, std::cout);
  if (!o.headless) return std::make_unique<engine::WindowBackend>(MakeGameArt());
#else
  (void)o;
#endif
  return std::make_unique<engine::HeadlessBackend>(std::cin, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
  SetUpApplication();
  engine::RunOptions o;
  bool help = false;
  const engine::Result<> parsed = ParseOptions(argc, argv, o, help);
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!parsed) {
    std::fputs(kUsage, stderr);
    return Fail(parsed.error());
  }
#ifndef BOTTLES_WITH_DESKTOP
  if (!o.screenshotPath.empty()) return Fail("this build has no drawing backend for --screenshot");
#endif
  engine::GameHooks hooks = MakeGameHooks();
  std::unique_ptr<engine::Backend> backend = MakeBackend(o);
  if (const engine::Result<> ran = engine::RunSession(*backend, std::move(o), std::move(hooks));
      !ran)
    return Fail(ran.error());
  return 0;
}

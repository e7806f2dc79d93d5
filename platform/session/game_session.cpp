/*
 * Sets up, steps and dumps one run of the game. Start readies the process-wide services before it
 * builds the scene; its failure returns come before the scene exists, so Step needs a Start that
 * succeeded. Dump gathers clock, game state, sounds and preferences into one JSON object.
 */
#include "platform/session/game_session.h"

#include <cstdlib>

#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/core/time.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/input.h"
#include "platform/scene/screen.h"

namespace engine {

GameSession::GameSession(RunOptions options, GameHooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)) {}

// Ends the scene while the hooks and options are still alive, since members are destroyed only
// after this body.
GameSession::~GameSession() { scene_.reset(); }

std::string GameSession::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string folder = Application::folderName();
  // An empty variable counts as unset; with neither set, the path is ./.local/share/ plus the
  // folder name.
  if (xdg && *xdg) return std::string(xdg) + "/" + folder;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/" + folder;
}

Result<> GameSession::Start() {
  if (!options_.assetsDir.empty()) Resources::SetRoot(options_.assetsDir);
  std::string dir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  ENGINE_TRY(PlayerPrefs::Open(dir));
  for (auto& [key, value] : options_.prefs) PlayerPrefs::SetInt(key, value);
  if (!PlayerPrefs::LastWriteOk()) return Error{"cannot store preferences in " + dir};
  Screen::SetSize(options_.screenWidth, options_.screenHeight);
  Time::Reset();
  Input::Reset();
  // Drops names logged before this run, which the first dump would otherwise list.
  AudioSource::TakePlayed();
  if (hooks_.beforeBuild) hooks_.beforeBuild(options_);
  scene_ = std::make_unique<Scene>();
  // Input arrives with events, which wake a frame of their own.
  scene_->AddFrameHook([] { Input::BeginFrame(); }, [] { return FrameNeed::Never(); });
  if (hooks_.build) hooks_.build(*scene_);
  scene_->Begin();
  return {};
}

void GameSession::Step(float dt) { scene_->Frame(dt); }

nlohmann::ordered_json GameSession::Dump() {
  nlohmann::ordered_json d;
  d["frame"] = Time::frameCount();
  d["time"] = Time::time();
  if (hooks_.dump) hooks_.dump(d);
  for (const DumpField& field : hooks_.dumpFields)
    d[field.name] = field.value ? field.value() : nullptr;
  nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
  // Taking the names clears the log, so a second dump with no Play between lists none.
  for (auto& s : AudioSource::TakePlayed()) sounds.push_back(s);
  d["sounds"] = sounds;
  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  for (auto& [k, v] : PlayerPrefs::All()) prefs[k] = v;
  d["prefs"] = prefs;
  return d;
}

}  // namespace engine

// RunSession against a fake backend: the order in which a run opens its backend, starts the
// session, plays it and lets go, and what a failure at each step leaves out.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/session/backend.h"
#include "platform/session/game_session.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> calls;

// Notes when the scene it is in is destroyed.
class Witness : public Component {
  ENGINE_COMPONENT(Witness)
 public:
  void OnDestroy() override { calls.push_back("scene ended"); }
};

class FakeBackend : public Backend {
 public:
  FakeBackend(bool openOk, bool runOk, std::string dataDir)
      : openOk_(openOk), runOk_(runOk), dataDir_(std::move(dataDir)) {}
  ~FakeBackend() override { calls.push_back("backend gone"); }

  Result<> Open(const RunOptions& options, const GameHooks& hooks) override {
    // Nothing is stored yet, and the game's own commands are there to read a script with.
    calls.push_back(fs::exists(dataDir_) ? "open after storing" : "open");
    EXPECT_EQ(options.dataDir, dataDir_);
    EXPECT_NE(hooks.commands.Find("say"), nullptr);
    if (!openOk_) return Error{"no display"};
    return {};
  }
  Result<> Run(GameSession& session) override {
    calls.push_back("run");
    // The session is started: its preferences hold the --pref values, its scene plays.
    EXPECT_EQ(PlayerPrefs::GetInt("Start"), 1);
    session.Step(1.0f / 60);
    EXPECT_EQ(Time::frameCount(), 1);
    if (!runOk_) return Error{"line 3: refused"};
    return {};
  }

 private:
  bool openOk_, runOk_;
  std::string dataDir_;
};

class RunSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "run-session-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    calls.clear();
  }
  void TearDown() override {
    PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir_;
};

TEST_F(RunSessionTest, EachStepRunsOnlyAfterTheOneBeforeItAndTheBackendLetsGoLast) {
  const std::vector<std::string> whole = {"open", "before build", "build",
                                          "run",  "scene ended",  "backend gone"};
  const struct {
    const char* what;
    bool openOk, dataDirOk, runOk;
    bool ok;
    const char* error;
    std::vector<std::string> calls;
  } cases[] = {
      {"a whole run", true, true, true, true, "", whole},
      {"the backend cannot open", false, true, true, false, "no display", {"open", "backend gone"}},
      {"the data directory cannot be used",
       true,
       false,
       true,
       false,
       "cannot create the data directory",
       {"open", "backend gone"}},
      {"the run fails", true, true, false, false, "line 3: refused", whole},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    PlayerPrefs::Close();
    // A data directory of its own for each run; one under a plain file cannot be made.
    const std::string parent = dir_ + "/" + std::to_string(++run);
    if (c.dataDirOk) {
      fs::create_directory(parent);
    } else {
      std::ofstream(parent) << "not a folder";
    }
    const std::string dataDir = parent + "/data";
    RunOptions options;
    options.dataDir = dataDir;
    options.prefs = {{"Start", 1}};
    GameHooks hooks;
    hooks.beforeBuild = [](const RunOptions&) { calls.push_back("before build"); };
    hooks.build = [](Scene& scene) {
      calls.push_back("build");
      scene.CreateObject("Witness")->AddComponent<Witness>();
    };
    hooks.commands.Add("say", WithoutArguments("say", [](ScriptRunner&) { return Result<>(); }));
    Result<> ran = Error{"not run"};
    {
      FakeBackend backend(c.openOk, c.runOk, dataDir);
      ran = RunSession(backend, options, std::move(hooks));
    }
    EXPECT_EQ(ran.ok(), c.ok);
    EXPECT_EQ(ran.error().substr(0, std::string(c.error).size()), c.error) << ran.error();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(fs::exists(dataDir), c.openOk && c.dataDirOk) << "stored only once opened";
  }
}

}  // namespace
}  // namespace engine

// The headless backend through RunSession, as main() runs it: where the script comes from, that
// it is read whole before anything is stored, where the dumps go and how a failure reads.
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/session/game_session.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own under the system's temporary one; the scripts and the
// preferences of its runs live there.
class HeadlessBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's in place, so it needs the string's own
    // writable buffer, and tmpl holds the real path afterwards.
    std::string tmpl = (fs::temp_directory_path() / "headless-backend-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    // The preferences are closed before their directory goes. The error_code form of remove_all
    // reports a failure there instead of throwing out of the teardown.
    PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir_;
};

TEST_F(HeadlessBackendTest, TheScriptIsReadWholeFirstAndItsDumpsGoOut) {
  const std::string file = dir_ + "/script.run";
  const std::string bad = dir_ + "/bad.run";
  // Each stream is a temporary that closes at the end of its statement, so both scripts are
  // complete on disk before a run opens them.
  std::ofstream(file) << "frames 4\ndump\n";
  std::ofstream(bad) << "# one line\ndump 2\n";
  // The row with a file also feeds "fly" to standard input, which would fail if it were read. In
  // the last row the script parses, so its first dump goes out before the click fails and the
  // third line is not reached: one dump, preferences stored.
  const struct {
    const char* what;
    std::string path;   // --script
    const char* input;  // standard input
    bool ok;
    std::string error;
    int dumps;
    bool stored;  // whether the preferences were written
  } cases[] = {
      {"standard input without --script", "", "frames 2\ndump\nframes 1\ndump\n", true, "", 2,
       true},
      {"standard input as -", "-", "dump\n", true, "", 1, true},
      {"a file", file, "fly\n", true, "", 1, true},
      {"a bad line", "", "frames 2\nfly away\ndump\n", false,
       "script -, line 2: unknown command \"fly\"", 0, false},
      {"a bad line in a file", bad, "", false, "script " + bad + ", line 2: dump takes no argument",
       0, false},
      {"a file that is not there", dir_ + "/none.run", "", false,
       "cannot read the script " + dir_ + "/none.run", 0, false},
      {"a command that cannot be carried out", "", "dump\nclick Nothing\ndump\n", false,
       "line 2: no button named \"Nothing\" can be pressed", 1, true},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::Close();
    RunOptions options;
    options.headless = true;
    options.scriptPath = c.path;
    // A fresh data directory for each row, or the prefs.json of an earlier row would make a
    // refused script look as if it had stored something.
    options.dataDir = dir_ + "/data" + std::to_string(++run);
    options.prefs = {{"Start", 1}};
    bool built = false;
    GameHooks hooks;
    hooks.build = [&](Scene&) { built = true; };
    std::istringstream in(c.input);
    std::ostringstream out;
    HeadlessBackend backend(in, out);
    const Result<> ran = RunSession(backend, options, std::move(hooks));
    EXPECT_EQ(ran.ok(), c.ok);
    EXPECT_EQ(ran.error(), c.error);
    const std::string dumps = out.str();
    EXPECT_EQ(std::count(dumps.begin(), dumps.end(), '\n'), c.dumps) << dumps;
    EXPECT_EQ(fs::exists(options.dataDir + "/prefs.json"), c.stored);
    // The scene is built in just those rows that store preferences: a script refused while being
    // read stops the run before either.
    EXPECT_EQ(built, c.stored);
  }
}

}  // namespace
}  // namespace engine

/*
 * Checks that stored integers outlive a close, a damaged file and a killed process. Each test
 * works under the fixture's scratch folder and closes the store at the end, because PlayerPrefs is
 * one store for the whole process. The damage test writes bad files by hand, while the kill test
 * forks a child that writes until it is killed and then opens the same folder in the parent.
 */
#include "platform/core/player_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/core/log.h"
#include "tests/support/scratch_dir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PrefsTest : public ::testing::Test {
 protected:
  void TearDown() override { PlayerPrefs::Close(); }
  // Declared before dir, which is built from it: members are initialised in the order of
  // declaration.
  test_support::ScratchDir scratch_{"bottles-prefs-"};
  // The data folder, not made yet.
  const fs::path dir = scratch_ / "prefs";
};
}  // namespace

TEST_F(PrefsTest, AbsentReadsZeroAndValuesSurviveReopening) {
  const engine::Result<> opened = PlayerPrefs::Open(dir.string());
  ASSERT_TRUE(opened) << opened.error();
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
  PlayerPrefs::SetInt("Coin", 200);
  PlayerPrefs::SetInt("CurrentLevel", -7);
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
  ASSERT_TRUE(PlayerPrefs::Open(dir.string()));
  EXPECT_TRUE(PlayerPrefs::HasKey("Coin"));
  EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 200);
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevel"), -7);
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheGameStartsFromDefaults) {
  // In turn: cut short, not JSON, a value of the wrong type, a root that is no object, and a
  // number far outside the range of int.
  for (const char* damaged :
       {"{\"Coin\": 20", "not json", "{\"Coin\": \"x\"}", "[1,2]", "{\"Coin\": 1e30}"}) {
    // An empty folder each time, so that the copy set aside gets the number 1 again.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.json") << damaged;
    std::vector<std::string> logged;
    auto old = Log::SetSink([&](LogLevel, std::string_view t) { logged.emplace_back(t); });
    ASSERT_TRUE(PlayerPrefs::Open(dir.string())) << damaged;
    Log::SetSink(old);
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0) << damaged;
    EXPECT_FALSE(logged.empty()) << damaged;
    EXPECT_TRUE(fs::exists(dir / "prefs.json.damaged-1")) << damaged;
    PlayerPrefs::SetInt("Coin", 5);
    PlayerPrefs::Close();
  }
}

TEST_F(PrefsTest, UnwritableDirectoryIsRefused) {
  if (::geteuid() == 0) {
    // root writes anywhere: use a path under a regular file instead.
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    const engine::Result<> opened = PlayerPrefs::Open((dir / "file" / "sub").string());
    EXPECT_FALSE(opened);
    EXPECT_FALSE(opened.error().empty());
    return;
  }
  fs::create_directories(dir);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(PlayerPrefs::Open(dir.string()));
  fs::permissions(dir, fs::perms::owner_all);
}

// A child process writes a rising counter as fast as it can and is killed at some moment;
// the file then holds a value the child wrote, never a torn or empty file.
TEST_F(PrefsTest, SurvivesAProcessKilledInTheMiddleOfWrites) {
  for (int round = 0; round < 12; ++round) {
    fs::remove_all(dir);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // _exit leaves at once, without running the test framework's code in the child; the parent
      // then sees an exit instead of a signal and fails the test.
      if (!PlayerPrefs::Open(dir.string())) _exit(3);
      for (int i = 1;; ++i) {
        PlayerPrefs::SetInt("Counter", i);
        PlayerPrefs::SetInt("Twin", i);
      }
    }
    // The moment of the kill moves from 20 ms in the first round to 97 ms in the last.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + round * 7));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> logged;
    auto old = Log::SetSink([&](LogLevel, std::string_view t) { logged.emplace_back(t); });
    const engine::Result<> opened = PlayerPrefs::Open(dir.string());
    ASSERT_TRUE(opened) << opened.error();
    Log::SetSink(old);
    EXPECT_TRUE(logged.empty()) << "round " << round << ": " << (logged.empty() ? "" : logged[0]);
    int counter = PlayerPrefs::GetInt("Counter");
    int twin = PlayerPrefs::GetInt("Twin");
    // Counter is written first, so a kill between the two calls leaves for example 58 and 57. A
    // child killed before its first write gives 0 and 0, which passes too.
    EXPECT_TRUE(twin == counter || twin == counter - 1) << counter << " " << twin;
    PlayerPrefs::Close();
  }
}

// The kit inside a whole run of the runner: settings loaded before the scene is built, the kit's
// objects built with it, and the user id among the preferences of the dump.
#include <gtest/gtest.h>

#include <fstream>

#include "netkit/kit/kit_scene.h"
#include "netkit/kit/permission.h"
#include "platform/core/player_prefs.h"
#include "platform/session/game_session.h"
#include "tests/support/scratch_dir.h"

namespace {

engine::GameHooks KitHooks() {
  engine::GameHooks h;
  h.beforeBuild = [](const engine::RunOptions& o) {
    netkit::InitKitSettings(o.configPath.empty() ? std::nullopt
                                                 : std::optional<std::string>(o.configPath));
  };
  h.build = [](engine::Scene& scene) { netkit::BuildKitObjects(scene); };
  h.dump = [](nlohmann::ordered_json& d) { netkit::AppendKitState(d); };
  return h;
}

class KitSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { netkit::Permission::Reset(); }
  void TearDown() override {
    engine::PlayerPrefs::Close();
    netkit::Permission::Reset();
  }
  engine::RunOptions Options() const {
    engine::RunOptions o;
    o.headless = true;
    o.dataDir = dir_ + "/data";
    o.assetsDir = BOTTLES_ASSET_DIR;
    o.configPath = dir_ + "/settings.json";
    return o;
  }
  test_support::ScratchDir scratch_{"netkit-session-"};
  const std::string dir_ = scratch_.path();
};

TEST_F(KitSessionTest, DumpShowsTheStoredUserIdAndTheNextRunKeepsIt) {
  {
    std::ofstream f(dir_ + "/settings.json");
    f << R"({"authKey": "session-secret", "messageEncryptKey": "0123456789abcdef"})";
  }
  int first = 0;
  {
    engine::GameSession session(Options(), KitHooks());
    const engine::Result<> started = session.Start();
    ASSERT_TRUE(started) << started.error();
    session.Step(1.0f / 60);
    const auto dump = session.Dump();
    ASSERT_TRUE(dump["prefs"].contains("Fernwhistle_UserId"));
    first = dump["prefs"]["Fernwhistle_UserId"].get<int>();
    EXPECT_GE(first, 10000);
    EXPECT_LE(first, 49999);
    EXPECT_EQ(dump["netkit"]["userId"].get<int>(), first);
    EXPECT_EQ(netkit::CurrentKitSettings().authKey, "session-secret");
    EXPECT_EQ(dump.dump().find("session-secret"), std::string::npos);
  }
  engine::PlayerPrefs::Close();
  engine::GameSession again(Options(), KitHooks());
  const engine::Result<> started = again.Start();
  ASSERT_TRUE(started) << started.error();
  EXPECT_EQ(again.Dump()["prefs"]["Fernwhistle_UserId"].get<int>(), first);
}

TEST_F(KitSessionTest, APrefGivenOnTheCommandLineIsTheUserId) {
  engine::RunOptions o = Options();
  o.prefs.emplace_back("Fernwhistle_UserId", 23456);
  engine::GameSession session(o, KitHooks());
  const engine::Result<> started = session.Start();
  ASSERT_TRUE(started) << started.error();
  EXPECT_EQ(session.Dump()["netkit"]["userId"].get<int>(), 23456);
}

}  // namespace

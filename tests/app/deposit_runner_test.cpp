// The runner's deposit commands and dump fields in a whole run of the game's scene: page,
// page-close and page-script-result drive the payment screen's scripted web view, and the dump
// shows the web view (scripts by count only) and the notices shown since the last dump.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_hooks.h"
#include "deposit/web_view_canvas.h"
#include "netkit/util/helper_funcs.h"
#include "platform/core/player_prefs.h"
#include "platform/session/game_session.h"
#include "platform/session/script.h"
#include "platform/webview/scripted_web_view_platform.h"
#include "platform/webview/web_view.h"
#include "tests/support/scratch_dir.h"

namespace {

using nlohmann::ordered_json;

class DepositRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir_ / "settings.json") << "{}";
    previous_ = engine::WebView::SetPlatform(std::make_shared<engine::ScriptedWebViewPlatform>());
    engine::RunOptions o;
    o.headless = true;
    o.dataDir = dir_ / "data";
    o.assetsDir = BOTTLES_ASSET_DIR;
    o.configPath = dir_ / "settings.json";  // no keys: nothing is sent in these runs
    o.prefs = {{"Start", 1}};
    session_ = std::make_unique<engine::GameSession>(o, MakeGameHooks());
    const engine::Result<> started = session_->Start();
    ASSERT_TRUE(started) << started.error();
  }
  void TearDown() override {
    session_.reset();
    engine::PlayerPrefs::Close();
    engine::WebView::SetPlatform(previous_);
  }

  // Runs the script; the dumps it printed, or the error of the line that failed.
  std::vector<ordered_json> Run(const std::string& script, std::string* error) {
    std::istringstream in(script);
    std::vector<ordered_json> dumps;
    auto commands = engine::ParseScript(in, session_->hooks().commands);
    if (!commands) {
      *error = commands.error();
      return dumps;
    }
    std::ostringstream out;
    engine::ScriptRunner runner(*session_);
    if (const engine::Result<> ran = runner.Run(*commands, out); !ran) *error = ran.error();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) dumps.push_back(ordered_json::parse(line));
    return dumps;
  }

  test_support::ScratchDir dir_{"deposit-runner-"};
  std::shared_ptr<engine::WebViewPlatform> previous_;
  std::unique_ptr<engine::GameSession> session_;
};

TEST_F(DepositRunnerTest, PageCommandsDriveThePaymentPageAndTheDumpShowsIt) {
  std::string error;
  // Before any payment there is no page to drive.
  std::vector<ordered_json> dumps = Run("frames 2\ndump\npage https://pay.invalid/x\n", &error);
  EXPECT_EQ(error, "line 3: no payment page is open");
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["webView"].dump(),
            R"({"shown":false,"url":"","buyStatus":0,"scriptsAdded":0,"evaluations":0})");
  EXPECT_EQ(dumps[0]["notifications"], ordered_json::array());

  // A card payment at the payment center whose launch gave no order number: its page shows,
  // and closing it fails at once without sending anything.
  deposit::WebViewParams params;
  params.deposite_type = "credit_card";
  params.url = "https://pay.invalid/checkout";
  params.sub_string = {"/done"};
  params.javascripts = {
      {"/checkout", netkit::HelperFuncs::StringToBase64String("function all(){ secretStep(); }")}};
  netkit::Commodity pack;
  pack.id = 2;
  deposit::WebViewCanvas::Instance()->Show(pack, params);

  error.clear();
  dumps =
      Run("dump\n"
          "page-script-result 0\n"
          "page-script-result 699\n"
          "page https://pay.invalid/checkout?step=2\n"
          "frames 3\n"
          "dump\n"
          "page-close\n"
          "dump\n"
          "dump\n"
          "page-close\n",
          &error);
  EXPECT_EQ(error, "line 10: no payment page is open");
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(dumps[0]["webView"].dump(),
            R"({"shown":true,"url":"https://pay.invalid/checkout","buyStatus":0,)"
            R"("scriptsAdded":0,"evaluations":0})");
  // The script went in ("0"), the delayed call failed ("699"), the direct call ran.
  EXPECT_EQ(dumps[1]["webView"].dump(),
            R"({"shown":true,"url":"https://pay.invalid/checkout?step=2","buyStatus":0,)"
            R"("scriptsAdded":1,"evaluations":2})");
  EXPECT_EQ(dumps[1]["notifications"], ordered_json::array());
  EXPECT_EQ(dumps[2]["webView"]["shown"], false);
  EXPECT_EQ(dumps[2]["webView"]["buyStatus"], 2);
  EXPECT_EQ(dumps[2]["notifications"], ordered_json::array({"<color=#00FFDFFF>Failed</color>"}));
  EXPECT_EQ(dumps[3]["notifications"], ordered_json::array()) << "only those since the last dump";
  for (const ordered_json& d : dumps)
    EXPECT_EQ(d.dump().find("secretStep"), std::string::npos) << "no page script in a dump";

  error.clear();
  Run("page-script-result\n", &error);
  EXPECT_EQ(error, "line 1: page-script-result takes a result code: page-script-result CODE");
  error.clear();
  Run("page\n", &error);
  EXPECT_EQ(error, "line 1: page takes an address: page URL");
  error.clear();
  Run("page-close now\n", &error);
  EXPECT_EQ(error, "line 1: page-close takes no argument");
}

}  // namespace

#pragma once
// The game's scene run headless as the executable runs it, against the loopback payment center
// and game server: a coin pack bought through the runner by the names of its buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_hooks.h"
#include "deposit/pay_center_http_manager.h"
#include "deposit/web_view_canvas.h"
#include "netkit/transport/http_manager.h"
#include "platform/core/player_prefs.h"
#include "platform/core/system_info.h"
#include "platform/core/time.h"
#include "platform/net/http_client.h"
#include "platform/session/game_session.h"
#include "platform/session/script.h"
#include "platform/webview/scripted_web_view_platform.h"
#include "platform/webview/web_view.h"
#include "tests/deposit/peer/pay_center_peer.h"
#include "tests/netkit/game_server_peer.h"
#include "tests/support/scratch_dir.h"

namespace deposit_flow {

using deposit_test::CardLaunchData;
using deposit_test::LaunchData;
using deposit_test::PayAnswer;
using deposit_test::PayCenterPeer;
using deposit_test::QueryData;
using nlohmann::ordered_json;

constexpr const char* kAppKey = "flow-app-key";
constexpr const char* kAppSecret = "0123456789abcdef";
constexpr const char* kAuthKey = "flow-auth-key";
constexpr int kUserId = 12345;
// The card form's fields in the dump while they are empty.
inline const std::string kEmptyFields =
    R"({"InputField_Number":{"text":"","notice":""},"InputField_Date":{"text":"","notice":""},)"
    R"("InputField_CVC":{"text":"","notice":""},"InputField_First":{"text":"","notice":""},)"
    R"("InputField_Last":{"text":"","notice":""},"InputField_Email":{"text":"","notice":""}})";
// The card typed into the card form (CardScript).
constexpr const char* kCardNumber = "4242424242424242";
constexpr const char* kCvc = "918";

// The year two years ahead, as a card's expiry year.
inline std::string ExpiryYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::to_string(local.tm_year + 1900 + 2);
}

// The script lines that fill the card form with a valid card (the expiry two years ahead, typed
// as digits: the field puts the slash in).
inline std::string CardScript() {
  return std::string("type InputField_Number ") + kCardNumber + "\ntype InputField_Date 05" +
         ExpiryYear() + "\ntype InputField_CVC " + kCvc +
         "\ntype InputField_First Ada\ntype InputField_Last Lovelace\n"
         "type InputField_Email ada@example.com\nframes 1\n";
}

// The game as the executable runs it headless, its settings naming `serverUrl` as the servers'
// base and `payCenter` as the route, with the user id of the peers. Restart ends the run and
// starts the next one on the same data folder.
class DepositFlowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    session_.reset();
    engine::PlayerPrefs::Close();
    if (previous_) engine::WebView::SetPlatform(previous_);
  }

  void Start(const std::string& serverUrl, bool payCenter) {
    ordered_json settings = {{"payCenterUrl", serverUrl},
                             {"isPayCenter", payCenter},
                             {"payCenterAppKey", kAppKey},
                             {"payCenterAppSecret", kAppSecret},
                             {"authKey", kAuthKey}};
    std::ofstream(dir_ / "settings.json") << settings.dump();
    auto previous =
        engine::WebView::SetPlatform(std::make_shared<engine::ScriptedWebViewPlatform>());
    if (!previous_) previous_ = previous;
    engine::RunOptions o;
    o.headless = true;
    o.dataDir = DataDir();
    o.assetsDir = BOTTLES_ASSET_DIR;
    o.configPath = dir_ / "settings.json";
    o.prefs = {{"Fernwhistle_UserId", kUserId}};
    session_ = std::make_unique<engine::GameSession>(o, MakeGameHooks());
    const engine::Result<> started = session_->Start();
    ASSERT_TRUE(started) << started.error();
  }
  // The end of this run (the game closed) and the start of the next on the same data folder.
  void Restart(const std::string& serverUrl, bool payCenter) {
    session_.reset();
    engine::PlayerPrefs::Close();
    Start(serverUrl, payCenter);
  }
  std::string DataDir() const { return dir_ / "data"; }

  // Runs the script; the dumps it printed. A line that fails fails the test.
  std::vector<ordered_json> Run(const std::string& script) {
    std::istringstream in(script);
    std::vector<ordered_json> dumps;
    auto commands = engine::ParseScript(in, session_->hooks().commands);
    EXPECT_TRUE(commands) << commands.error();
    if (!commands) return dumps;
    std::ostringstream out;
    engine::ScriptRunner runner(*session_);
    const engine::Result<> ran = runner.Run(*commands, out);
    EXPECT_TRUE(ran) << ran.error();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) dumps.push_back(ordered_json::parse(line));
    return dumps;
  }
  ordered_json Dump() {
    std::vector<ordered_json> dumps = Run("dump\n");
    return dumps.empty() ? ordered_json() : dumps[0];
  }
  // Frames of 1/60 s while real time lets the loopback exchange happen.
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      session_->Step(1.0f / 60.0f);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  // Runs until neither client has a request on its way or waiting for a retry.
  bool RunUntilQuiet(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    return RunUntil(
        [] {
          return deposit::PayCenterHttpManager::uniqueAPIs.empty() &&
                 netkit::HttpManager::uniqueAPIs.empty();
        },
        limit);
  }
  static bool PageShown() {
    const deposit::WebViewCanvas* canvas = deposit::WebViewCanvas::Instance();
    return canvas && canvas->webView && !canvas->webView->closed();
  }
  static int BuyStatus() {
    const deposit::WebViewCanvas* canvas = deposit::WebViewCanvas::Instance();
    return canvas ? canvas->buyStatus : -1;
  }
  // The shop open on the splash's end, and pack 3's deposit panel.
  void OpenPackThree() {
    std::vector<ordered_json> dumps =
        Run("seconds 3\nclick ShopButton\nseconds 0.5\nclick CoinPackButton3\nframes 2\ndump\n");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["coins"], 200);
    EXPECT_EQ(dumps[0]["deposit"].dump(),
              R"({"panelShown":true,"cardFormShown":false,"packId":3,"price":"$20",)"
              R"("confirmInteractable":false,"fields":)" +
                  kEmptyFields + R"(,"pendingOrders":[],"creditedOrders":0})");
  }

  // The peers outlive the game's clients, which would keep them waiting for open connections.
  PayCenterPeer peer_{kAppKey, kAppSecret, kUserId};
  netkit_test::GameServerPeer server_{
      kAuthKey,
      "",
      {netkit::HttpManager::kEngineVersion, engine::Application::version(),
       engine::Application::platform()}};
  test_support::ScratchDir dir_{"deposit-flow-"};
  std::shared_ptr<engine::WebViewPlatform> previous_;
  std::unique_ptr<engine::GameSession> session_;
};

}  // namespace deposit_flow

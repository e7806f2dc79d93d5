#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "deposit/deposit_scene.h"
#include "deposit/pending_orders.h"
#include "deposit/web_view_canvas.h"
#include "deposit/web_view_params.h"
#include "netkit/api/charge.h"
#include "netkit/kit/function_define.h"
#include "netkit/transport/http_manager.h"
#include "netkit/util/helper_funcs.h"
#include "platform/core/time.h"
#include "platform/webview/scripted_web_view.h"
#include "platform/webview/scripted_web_view_platform.h"
#include "platform/webview/web_view.h"
#include "tests/deposit/pay_center_fixture.h"
#include "tests/netkit/game_server_peer.h"

namespace deposit_test {

constexpr const char* kAuthKey = "peer-auth-key-42";
constexpr const char* kQueryApi = "client/orders/query";
constexpr const char* kCommitApi = "charge/webview/commit";
constexpr const char* kCheckout = "https://pay.invalid/checkout";

// The pack of a deposit as the coin-pack store makes it.
inline netkit::Commodity Pack(int id, int coins) {
  netkit::Commodity c;
  c.id = id;
  c.amount = 5.0 * id;
  c.posision = coins;
  return c;
}

// The params of a PayPal payment launched at the payment center.
inline deposit::WebViewParams PaycParams(const std::string& orderNo,
                                         std::vector<std::string> markers,
                                         const std::string& url = kCheckout) {
  deposit::WebViewParams p;
  p.deposite_type = "paypal";
  p.charge_id = 1;
  p.order_id = "2026-3-7-1772870400000-123456-12345";
  p.order_no = orderNo;
  p.url = url;
  p.currency = "USD";
  p.sub_string = std::move(markers);
  return p;
}

// The kit's objects, both transports (the payment center and the game server on loopback
// peers of their own), the pending orders and the payment screen as the game's scene builds it,
// on the web-view platform the test installs (a fresh scripted one unless told otherwise). The
// charge events and the notices are recorded.
class WebViewCanvasTest : public PayCenterTest {
 protected:
  explicit WebViewCanvasTest(std::shared_ptr<engine::WebViewPlatform> platform =
                                 std::make_shared<engine::ScriptedWebViewPlatform>())
      : platform_(std::move(platform)) {}

  void SetUp() override {
    previousPlatform_ = engine::WebView::SetPlatform(platform_);
    netkit::HelperFuncs::NotificationShown().AddListener(noteNotice_);
    PayCenterTest::SetUp();
    netkit::HttpManager::uniqueAPIs.clear();
    netkit::HttpManager::GSAPIURL = gameServer_.BaseUrl() + "/api";
  }
  void TearDown() override {
    // The clients go before the game-server peer, which would wait for their open connections.
    for (engine::GameObject* root : scene_.Roots()) scene_.Destroy(root);
    scene_.Frame(0.05f);
    PayCenterTest::TearDown();
    netkit::HelperFuncs::NotificationShown().RemoveListener(noteNotice_);
    engine::WebView::SetPlatform(previousPlatform_);
  }
  void AddObjects() override {
    fd_->authKey = kAuthKey;
    fd_->isPayCenter = true;
    scene_.CreateObject("HttpManager")->AddComponent<netkit::HttpManager>();
    orders_ = scene_.CreateObject("PendingOrders")->AddComponent<deposit::PendingOrders>();
    canvas_ = deposit::BuildWebViewCanvas(scene_);
    canvas_->inDevelopmentEditor = inEditor_;
    canvas_->closeDepositPanel = [this] { closed_.push_back("DepositInfoUI"); };
    canvas_->closeCardForm = [this] { closed_.push_back("CreditCardUI"); };
    fd_->chargeSuccessCallBackParams1.AddListener(
        [this](const netkit::Commodity& c) { successes_.push_back(c.id); });
    fd_->chargeFailCallBackParams1.AddListener(
        [this](const netkit::Commodity& c) { failures_.push_back(c.id); });
  }

  // The web view's scripted side.
  engine::ScriptedWebView* Page() const {
    return canvas_->webView ? engine::ScriptedWebView::Of(*canvas_->webView) : nullptr;
  }
  engine::ScriptedWebViewPlatform& Scripted() const {
    return static_cast<engine::ScriptedWebViewPlatform&>(*platform_);
  }
  bool Shown() const { return canvas_->gameObject()->activeSelf(); }
  // Runs until the confirmation's reply was handled (buyStatus 2 or 3 and the paths free).
  bool RunUntilAnswered(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return RunUntil(
        [&] {
          return canvas_->buyStatus >= 2 && deposit::PayCenterHttpManager::uniqueAPIs.empty() &&
                 netkit::HttpManager::uniqueAPIs.empty();
        },
        limit);
  }
  // Frames until game time has passed `seconds` more.
  void RunSeconds(double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) scene_.Frame(0.05f);
  }

  std::shared_ptr<engine::WebViewPlatform> platform_, previousPlatform_;
  netkit_test::GameServerPeer gameServer_{
      kAuthKey,
      "",
      {netkit::HttpManager::kEngineVersion, engine::Application::version(),
       engine::Application::platform()}};
  deposit::WebViewCanvas* canvas_ = nullptr;
  deposit::PendingOrders* orders_ = nullptr;  // in memory: the preferences have no folder
  bool inEditor_ = false;
  std::vector<int> successes_, failures_;
  std::vector<std::string> notices_, closed_;
  engine::Callback<void(const std::string&)> noteNotice_ = [this](const std::string& text) {
    notices_.push_back(text);
  };
};

}  // namespace deposit_test

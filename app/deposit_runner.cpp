#include "app/deposit_runner.h"

#include <string>
#include <utility>
#include <vector>

#include "deposit/deposit_panel_scene.h"
#include "deposit/deposit_scene.h"
#include "deposit/pending_orders.h"
#include "deposit/web_view_canvas.h"
#include "netkit/api/charge.h"
#include "netkit/kit/function_define.h"
#include "netkit/util/helper_funcs.h"
#include "platform/core/game_object.h"
#include "platform/core/result.h"
#include "platform/core/scene.h"
#include "platform/session/game_session.h"
#include "platform/session/script.h"
#include "platform/session/script_commands.h"
#include "platform/webview/scripted_web_view.h"
#include "platform/webview/scripted_web_view_platform.h"
#include "platform/webview/web_view.h"

namespace {

// The notices shown since the last dump.
std::vector<std::string>& Notices() {
  static std::vector<std::string> notices;
  return notices;
}

void NoteNotice(const std::string& text) { Notices().push_back(text); }

// The charge events fired since the last dump: "success" or "failed" and the pack id.
std::vector<std::pair<std::string, int>>& ChargeEvents() {
  static std::vector<std::pair<std::string, int>> events;
  return events;
}

void NoteSuccess(const netkit::Commodity& pack) { ChargeEvents().emplace_back("success", pack.id); }
void NoteFailure(const netkit::Commodity& pack) { ChargeEvents().emplace_back("failed", pack.id); }

// Listens to the charge events of the settings object of a scene just built (it registers only
// when the scene begins, so it is found among the scene's components).
void WatchChargeEvents(engine::Scene& scene) {
  // Charges recorded for an earlier scene would otherwise appear in the new scene's first dump.
  ChargeEvents().clear();
  for (netkit::FunctionDefine* fd : scene.FindObjectsOfType<netkit::FunctionDefine>(true)) {
    // Removing before adding keeps a single registration when the same object is watched again;
    // with two, one charge would be listed twice.
    fd->chargeSuccessCallBackParams1.RemoveListener(NoteSuccess);
    fd->chargeSuccessCallBackParams1.AddListener(NoteSuccess);
    fd->chargeFailCallBackParams1.RemoveListener(NoteFailure);
    fd->chargeFailCallBackParams1.AddListener(NoteFailure);
  }
}

nlohmann::ordered_json TakeChargeEvents() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // The inner braces form an object because each pair starts with a string: a failed charge of
  // pack 3 becomes {"event": "failed", "id": 3}.
  for (const auto& [event, id] : ChargeEvents()) list.push_back({{"event", event}, {"id", id}});
  ChargeEvents().clear();
  return list;
}

// The application's pause (true) or resume (false) notification to the scene's components.
engine::ScriptAction Pause(bool paused) {
  return [paused](engine::ScriptRunner& runner) -> engine::Result<> {
    runner.session().scene().SetPaused(paused);
    return {};
  };
}

// The scripted side of the payment screen's web view, or why there is none.
engine::Result<engine::ScriptedWebView*> PaymentPage() {
  const deposit::WebViewCanvas* screen = deposit::WebViewCanvas::Instance();
  engine::WebView* view = screen ? screen->webView.get() : nullptr;
  if (!view || view->closed() || view->gameObject()->destroyPending())
    return engine::Error{"no payment page is open"};
  engine::ScriptedWebView* page = engine::ScriptedWebView::Of(*view);
  if (!page) return engine::Error{"the payment page is not a scripted web view"};
  return page;
}

engine::Result<engine::ScriptAction> ParsePage(const engine::ScriptLine& line) {
  if (line.args.size() != 1) return engine::Error{"page takes an address: page URL"};
  return [url = line.args[0]](engine::ScriptRunner&) -> engine::Result<> {
    ENGINE_TRY(PaymentPage())->Navigate(url);
    return {};
  };
}

engine::Result<> ClosePage(engine::ScriptRunner&) {
  ENGINE_TRY(PaymentPage())->RequestClose();
  return {};
}

engine::Result<engine::ScriptAction> ParseScriptResult(const engine::ScriptLine& line) {
  if (line.args.size() != 1)
    return engine::Error{"page-script-result takes a result code: page-script-result CODE"};
  return [code = line.args[0]](engine::ScriptRunner&) -> engine::Result<> {
    engine::ScriptedWebViewPlatform* platform = engine::ScriptedWebViewPlatform::Current();
    if (!platform) return engine::Error{"the web view is not the scripted one"};
    platform->QueueScriptResult(code);
    return {};
  };
}

// The deposit screens' state with the pending orders (number, pack and asks: nothing of a card)
// and the count of the orders credited.
netkit::Json DepositDump() {
  netkit::Json state = deposit::DepositState();
  netkit::Json pending = netkit::Json::array();
  std::size_t credited = 0;
  if (const deposit::PendingOrders* orders = deposit::PendingOrders::Instance()) {
    for (const deposit::PendingOrder& o : orders->book().pending())
      pending.push_back({{"orderNo", o.key.orderNo}, {"packId", o.packId}, {"asks", o.asks}});
    credited = orders->book().creditedCount();
  }
  state["pendingOrders"] = std::move(pending);
  state["creditedOrders"] = credited;
  return state;
}

nlohmann::ordered_json TakeNotices() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  // The moved-from strings stay in the list with unspecified content until the clear below removes
  // them.
  for (std::string& text : Notices()) list.push_back(std::move(text));
  Notices().clear();
  return list;
}

}  // namespace

void AddDepositRunner(engine::GameHooks& hooks) {
  hooks.commands.Add("page", ParsePage);
  hooks.commands.Add("page-close", engine::WithoutArguments("page-close", ClosePage));
  hooks.commands.Add("page-script-result", ParseScriptResult);
  engine::Event<const std::string&>& shown = netkit::HelperFuncs::NotificationShown();
  shown.RemoveListener(NoteNotice);
  shown.AddListener(NoteNotice);
  Notices().clear();
  hooks.commands.Add("pause", engine::WithoutArguments("pause", Pause(true)));
  hooks.commands.Add("resume", engine::WithoutArguments("resume", Pause(false)));
  hooks.build = [build = hooks.build](engine::Scene& scene) {
    if (build) build(scene);
    WatchChargeEvents(scene);
  };
  hooks.dumpFields.push_back({"webView", [] { return deposit::WebViewState(); }});
  hooks.dumpFields.push_back({"notifications", TakeNotices});
  hooks.dumpFields.push_back({"deposit", DepositDump});
  hooks.dumpFields.push_back({"chargeEvents", TakeChargeEvents});
}

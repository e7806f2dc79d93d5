#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "deposit/order_book.h"
#include "deposit/pay_center_response.h"
#include "deposit/web_view_params.h"
#include "netkit/api/charge.h"
#include "netkit/kit/interval_time.h"
#include "netkit/kit/scene_singleton.h"
#include "platform/core/callback.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
class InputField;
class Text;
class WebView;
}  // namespace engine

namespace deposit {

// The payment web view: shows a payment provider's page and turns the end of that page into
// exactly one confirmation of the order. The deposit panel's launches and the card form call
// Show on the single instance with the coin pack and the WebViewParams of the launch.
//
// Show clones the web-view template (a fresh web view each time: OnClose releases it), loads the
// page and watches its address once a second; the page script that the launch sent for a
// finished page is added to it and its function all() is called a second later. The order is
// confirmed when the address contains an end marker, or when the player closes the page: with an
// order query at the payment center (with "pay_status") or a web-view commit at the game server,
// as the setting isPayCenter chooses. Sending the confirmation hides the screen at once; its
// reply fires the success or the failure event of FunctionDefine with the pack and closes the
// screen. A paid payment-center order also closes the panel that started it.
//
// buyStatus keeps it to one confirmation per Show:
//   0  none sent (Show; also while a confirmation is refused because a query or commit of the
//      same order is still on its way: the address watch tries again a second later)
//   1  sent, no reply yet
//   2  reply received (a failed reply stays here; so does a confirmation that could not be sent)
//   3  result handled
// When the payment-center client gives up without a reply, the screen stays hidden in state 1
// with its web view hidden; the next Show starts over and reuses that view.
//
// The order of the page (Order: the payment center's order_no, or the game server's order_id
// when there is none) is one of the pending orders (PendingOrders): each confirmation sent counts
// as an ask of it and its answer is recorded there, and a paid order fires the success event only
// the first time it is reported paid. A reply keeps the order and the pack it was sent for: one
// that arrives after the next Show credits its own order's pack and leaves the screen alone.
//
// Only web pages (http and https) are shown: Show with another address fails the confirmation at
// once (the Failed notice and the failure event). The page scripts are the server's secrets:
// they are logged by identifier and length only.
//
// Scene objects, found under its own object by Start: "MobilePlatform" (the device panel) with
// the inactive web-view template kTemplateName, "Toolbar/InputField",
// "Toolbar/DescScrollView/Viewport/Content" (the description label) and the buttons
// "Toolbar/Go", "Toolbar/Back", "Toolbar/Close"; "Editor" (the developer panel) with the input
// fields "order_id", "end_url", "url_params", "js", the buttons "Commit", "Close" and "js/Copy".
//
// Platforms: the game's builds (desktop and headless) take the phone's path, since that is what
// makes a real browser window come and go: the developer controls of the toolbar are switched off
// at start, and OnClose stops, clears and forgets the web view (destroying its object when asked
// to). Inside a development editor (inDevelopmentEditor, set before the scene begins; no build of
// the game is one) no web view is made: Show opens the page in the system browser and shows the
// developer panel, whose Commit or Close confirm.
class WebViewCanvas : public netkit::SceneSingleton<WebViewCanvas> {
  ENGINE_COMPONENT(WebViewCanvas)
 public:
  // The name of the web-view template under the device panel.
  static constexpr const char* kTemplateName = "WebViewTemp";
  // Calls the page function one second after the page script was added, and at once when that
  // fails.
  static constexpr const char* kDelayedCall = "setTimeout(all,1000);";
  static constexpr const char* kDirectCall = "all();";
  static constexpr float kWatchInterval = 1.0f;

  engine::Ref<engine::GameObject> gob_MobilePlatform;  // the device panel
  engine::Ref<engine::WebView> webViewTemp;            // inactive, under the device panel
  engine::Ref<engine::WebView> webView;                // the live clone, or none
  engine::Ref<engine::InputField> inputField;          // the toolbar's address field
  engine::Ref<engine::Text> desc;                      // the toolbar's description label
  engine::Ref<engine::GameObject> gob_Editor;          // the developer panel
  engine::Ref<engine::InputField> if_order_id, if_end_url, if_url_params, if_js;
  std::optional<netkit::IntervalTime> intervalTime;  // paces the address watch (1 s)
  std::int32_t buyStatus = 0;
  netkit::Commodity commodity;                 // the pack being bought, passed to the events
  std::optional<WebViewParams> webViewParams;  // none before the first Show

  bool inDevelopmentEditor = false;

  // The panels that a paid payment-center order closes: the deposit panel for "paypal" and
  // "cash_app" (its ClosePanel), the card form for "credit_card" (its CloseUI, which does not
  // bring the deposit panel back). Set by the scene; an unset one closes nothing.
  engine::Callback<void()> closeDepositPanel;
  engine::Callback<void()> closeCardForm;

  // Set-up, once every object of the scene exists: finds and binds the objects above, hides the
  // screen, starts the watch's interval and switches the developer controls off.
  void Start() override;
  // The address watch, once a second while the screen is shown.
  void Update() override;

  void Show(netkit::Commodity _commodity, WebViewParams _params);
  // Confirms with pay_status 0 unless a confirmation was sent, releases the web view (destroying
  // its object when `_dis`) and hides the screen.
  void OnClose(bool _dis);
  // Toggles the toolbar's developer controls (address field, Go, Back, description).
  void SetDevp();

  // Toolbar and developer-panel handlers.
  void OnGo();
  void OnBack();
  void OnCommit();
  void OnCopy();

  void ConfirmCommit(std::int32_t pay_status, const std::string& end_url,
                     const std::string& url_params);
  void ConfirmCommit_PayC(const std::string& order_no, std::int32_t pay_status);
  void ConfirmCommit_BS(const std::string& order_id, const std::string& end_url,
                        const std::string& url_params);

  // What a confirmation was sent for: the page's order and pack, the channel and the Show.
  struct Confirmation {
    OrderKey order;
    netkit::Commodity pack;
    std::string deposite_type;
    std::uint64_t show = 0;
  };
  // The reply handlers of the two routes.
  void OnQueryOrderReply(const Confirmation& sent, const std::string& text);
  void ConfirmResult_PayC(const Confirmation& sent, const QueryOrderResponse& response);
  void OnCommitReply(const Confirmation& sent,
                     const std::shared_ptr<netkit::ChargeWebviewCommitResponse>& reply);
  void ConfirmResult_BS(const Confirmation& sent, const netkit::ChargeWebviewCommitResponse& reply);

  // The pending order of the page shown last (none before the first Show).
  std::optional<OrderKey> Order() const;
  // Whether the page of `order` is open and will confirm it itself.
  bool WillConfirm(const OrderKey& order) const;

  // The web view's events.
  void PageStarted(engine::WebView& view, const std::string& url);
  void PageFinished(engine::WebView& view, int statusCode, const std::string& url);
  bool ShouldClose(engine::WebView& view);

 private:
  // Clones the template when there is no web view, and (every time) subscribes the handlers,
  // the loading indicator and the white background.
  void AutoCreateWebView();
  // After a confirmation was taken: it counts as an ask, the screen hides.
  void Sent();
  // What a confirmation about to be sent is for.
  Confirmation Sending() const;
  // Records the answer of a current confirmation and fires its event: success for a paid order
  // (once per order), else the Failed notice and the failure event. True when it was paid.
  bool Settle(const Confirmation& sent, std::optional<std::int32_t> state);
  // A confirmation that failed: the notice, the screen closed, the failure event.
  void FailConfirmation(netkit::Commodity pack, std::int32_t errorCode,
                        const std::string& errorMsg);
  void ClosePanelOf(const std::string& deposite_type);
  // The steps after a page script was added, and after the delayed call.
  void ScriptAdded(engine::Ref<engine::WebView> view, const std::string& identifier,
                   const std::string& resultCode, const std::string& data);
  void DelayedCallDone(engine::Ref<engine::WebView> view, const std::string& identifier,
                       const std::string& resultCode, const std::string& data);
  bool HasWebView() const;

  std::uint64_t shows_ = 0;  // counts the Shows, so that a reply knows whether it is current
};

}  // namespace deposit

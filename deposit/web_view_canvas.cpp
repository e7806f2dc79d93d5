/*
 * Runs one payment page at a time, from Show to the reply of its confirmation. The address watch
 * in Update, the close paths and the developer panel's Commit all meet in ConfirmCommit, which
 * picks the route; buyStatus lets only the first request that is taken through. Sending hides the
 * screen, and the reply handler then settles the order and calls OnClose again to release what is
 * left. OnClose itself tries to confirm, so code that ends a payment must raise buyStatus before
 * it calls OnClose. Each request carries a snapshot of its order, pack and Show number, which
 * tells a late reply from a current one.
 */
#include "deposit/web_view_canvas.h"

#include <utility>

#include "deposit/charge_outcome.h"
#include "deposit/pay_center_request.h"
#include "deposit/pending_orders.h"
#include "netkit/kit/function_define.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/system_info.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/webview/web_page_address.h"
#include "platform/webview/web_view.h"

namespace deposit {

using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::WebView;
using engine::WebViewScriptResult;

namespace {

constexpr const char* kName = "WebViewCanvas";
constexpr const char* kWaitName = "WebViewCanvas";

// The page-event lines frame the word after the class name with two U+FFFD on each side.
std::string Marked(const std::string& word) {
  static const std::string frame = "\xEF\xBF\xBD\xEF\xBF\xBD";
  return frame + word + frame;
}

// Text that comes from the page (addresses, script errors) cannot forge log lines.
std::string Outside(const std::string& text) { return Log::Escape(text); }

// The last step of the script chain. It needs nothing from the canvas, so it can report even when
// the canvas has gone.
void AllCallDone(const WebViewScriptResult& r) {
  if (r.Succeeded()) {
    Log::Info(std::string(kName) + " " + Marked("EvaluateJavaScript all") +
              "Succ: identifier=" + r.identifier);
  } else {
    Log::Error(std::string(kName) + " " + Marked("EvaluateJavaScript all") +
               " Fail: identifier=" + r.identifier + " data=" + Outside(r.data));
  }
}

// A null root gives null without a log line: the missing parent was already reported when it was
// looked up, so one absent panel does not produce an error for each of its children.
GameObject* Child(GameObject* root, const std::string& path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  if (!t)
    Log::Error(std::string(kName) + ": the scene has no object " + path + " under " + root->name());
  return t ? t->gameObject() : nullptr;
}

// Logs here only when the object exists but has no such component; a missing object is reported by
// Child. Callers must accept null.
template <class T>
T* ComponentAt(GameObject* root, const std::string& path) {
  GameObject* go = Child(root, path);
  T* c = go ? go->GetComponent<T>() : nullptr;
  if (go && !c) Log::Error(std::string(kName) + ": " + path + " lacks the component it needs");
  return c;
}

// With a missing button the handler is dropped and the rest of the set-up goes on.
void Bind(GameObject* root, const std::string& path, engine::Callback<void()> handler) {
  if (auto* button = ComponentAt<engine::Button>(root, path))
    button->onClick.AddListener(std::move(handler));
}

std::string TextOf(const Ref<engine::InputField>& field) {
  return field ? field->text() : std::string();
}

void SetTextOf(const Ref<engine::InputField>& field, const std::string& text) {
  if (field) field->SetText(text);
}

}  // namespace

void WebViewCanvas::Start() {
  if (Instance() != this) return;
  Ref<WebViewCanvas> self(this);
  // Shared by the Close buttons of both panels. It passes true because nothing else will destroy
  // the web view's object on this path, unlike in ShouldClose.
  engine::Callback<void()> close = [self] {
    if (self) self->OnClose(true);
  };

  GameObject* root = gameObject();
  gob_MobilePlatform = Child(root, "MobilePlatform");
  GameObject* device = gob_MobilePlatform.get();
  webViewTemp = ComponentAt<WebView>(device, kTemplateName);
  inputField = ComponentAt<engine::InputField>(device, "Toolbar/InputField");
  desc = ComponentAt<engine::Text>(device, "Toolbar/DescScrollView/Viewport/Content");
  Bind(device, "Toolbar/Go", engine::Callback<void()>::Bind<&WebViewCanvas::OnGo>(this));
  Bind(device, "Toolbar/Back", engine::Callback<void()>::Bind<&WebViewCanvas::OnBack>(this));
  Bind(device, "Toolbar/Close", close);

  gob_Editor = Child(root, "Editor");
  GameObject* editor = gob_Editor.get();
  if_order_id = ComponentAt<engine::InputField>(editor, "order_id");
  if_end_url = ComponentAt<engine::InputField>(editor, "end_url");
  if_url_params = ComponentAt<engine::InputField>(editor, "url_params");
  if_js = ComponentAt<engine::InputField>(editor, "js");
  Bind(editor, "Commit", engine::Callback<void()>::Bind<&WebViewCanvas::OnCommit>(this));
  Bind(editor, "Close", close);
  Bind(editor, "js/Copy", engine::Callback<void()>::Bind<&WebViewCanvas::OnCopy>(this));

  root->SetActive(false);
  intervalTime.emplace(kWatchInterval);
  // SetDevp toggles, so this switches the controls off only if the scene delivers the address
  // field active. A second call would bring them back.
  if (!inDevelopmentEditor) SetDevp();
}

void WebViewCanvas::Update() {
  // The interval is tested first, so the address is read at most once per interval and not in
  // every frame.
  if (!intervalTime || !intervalTime->IsNextTime()) return;
  if (!HasWebView()) return;
  const std::string address = webView->url();
  if (buyStatus > 0 || !webViewParams) return;
  if (webViewParams->CheckChargeEnd(address)) ConfirmCommit(1, address, "");
}

// Raising shows_ makes replies still on their way stale. For example, a confirmation sent during
// Show 1 carries show = 1; after the next Show shows_ is 2, so its reply can credit its own order
// but leaves the new page and buyStatus untouched.
void WebViewCanvas::Show(netkit::Commodity _commodity, WebViewParams _params) {
  buyStatus = 0;
  ++shows_;
  commodity = std::move(_commodity);
  webViewParams = std::move(_params);
  // Must come before the page opens, since PageFinished takes its script from these parameters and
  // the developer panel displays them.
  webViewParams->DeBase64JS();
  const std::string url = webViewParams->url;
  if (!engine::WebPageAddress::IsWebPage(url)) {
    // Nothing is opened: the payment fails as a confirmation that could not be sent.
    Log::Warning(std::string(kName) +
                 ": the payment page is not an http or https page; the payment fails");
    // FailConfirmation calls OnClose, which tries to confirm with pay_status 0. State 2 stops that
    // request from being sent.
    buyStatus = 2;
    FailConfirmation(commodity, -1, "");
    return;
  }
  gameObject()->SetActive(true);

  // No web view exists on this path, so the watch in Update stays idle and the order is confirmed
  // from the panel alone.
  if (inDevelopmentEditor) {
    SetTextOf(if_url_params, "");
    engine::PlatformServices::OpenURL(url);
    if (gob_Editor) gob_Editor->SetActive(true);
    if (gob_MobilePlatform) gob_MobilePlatform->SetActive(false);
    SetTextOf(if_order_id, webViewParams->order_id);
    SetTextOf(if_end_url, "");
    SetTextOf(if_js, webViewParams->JavaScriptsToString());
    return;
  }

  Log::Info(std::string(kName) + " Show");
  if (gob_Editor) gob_Editor->SetActive(false);
  if (gob_MobilePlatform) gob_MobilePlatform->SetActive(true);
  AutoCreateWebView();
  // Without a template there is still no web view here. The screen then stays open without a page
  // until it is closed.
  if (HasWebView()) webView->Load(url);
}

// A live view is reused, which happens when a confirmation got no reply and OnClose therefore
// never released the view. The handlers are assigned, not added, so setting them again on a reused
// view does not double them.
void WebViewCanvas::AutoCreateWebView() {
  if (!HasWebView()) {
    if (!webViewTemp) {
      Log::Error(std::string(kName) + ": there is no web-view template; no page can show");
      return;
    }
    GameObject* original = webViewTemp->gameObject();
    GameObject* clone = original->scene()->Instantiate(original, original->transform()->parent());
    clone->SetName("WebView");
    // Under the toolbar, whose description hangs over the page's top.
    clone->transform()->SetAsFirstSibling();
    // The template is kept inactive, so its clone has to be switched on.
    clone->SetActive(true);
    webView = clone->GetComponent<WebView>();
  }
  Log::Info("AutoCreateWebView success");

  Ref<WebViewCanvas> self(this);
  WebView& view = *webView;
  view.onPageStarted = [self](WebView& v, const std::string& url) {
    if (self) self->PageStarted(v, url);
  };
  view.onPageFinished = [self](WebView& v, int statusCode, const std::string& url) {
    if (self) self->PageFinished(v, statusCode, url);
  };
  // With the canvas gone there is nothing left to confirm, and the window is allowed to close.
  view.onShouldClose = [self](WebView& v) { return self ? self->ShouldClose(v) : true; };
  // Errors, progress, messages and downloads change nothing here.
  view.onPageError = [](WebView&, int, const std::string&) {};
  view.onProgress = [](WebView&, float) {};
  view.onMessage = [](WebView&, const std::string&) {};
  view.onDownloadStarted = [](WebView&, const std::string&) {};
  view.onDownloadFinished = [](WebView&, const engine::WebViewDownload&) {};
  view.SetShowSpinnerWhileLoading(true);
  view.SetBackgroundColor({1.0f, 1.0f, 1.0f, 1.0f});
}

void WebViewCanvas::PageStarted(WebView&, const std::string& url) {
  if (desc) desc->text = std::string(kName) + " PageStarted: " + url;
  Log::Info(std::string(kName) + Marked("PageStarted") + ": " + Outside(url));
}

// Starts the script chain: AddJavaScript, then ScriptAdded with the delayed call, then
// DelayedCallDone, which falls back to the direct call. The script is chosen by the finished
// address, and an address without one ends here. The chain keeps a reference to the view that
// finished the page, because webView may be empty or another clone by the time a step completes.
void WebViewCanvas::PageFinished(WebView& view, int, const std::string& url) {
  if (desc) desc->text = std::string(kName) + " PageFinished: " + url;
  Log::Info(std::string(kName) + Marked("PageFinished") + ": " + Outside(url));
  if (!webViewParams) return;
  const std::string script = webViewParams->CheckEvaluateJavaScript(url);
  if (script.empty()) return;
  Ref<WebViewCanvas> self(this);
  Ref<WebView> ref(&view);
  const std::string identifier =
      view.AddJavaScript(script, [self, ref](const WebViewScriptResult& r) {
        if (self) self->ScriptAdded(ref, r.identifier, r.resultCode, r.data);
      });
  // The completion never runs inside the call, so this line still comes first.
  Log::Info(std::string(kName) + "  start " + Marked("AddJavaScript") +
            ": identifier=" + identifier + " length=" + std::to_string(script.size()));
}

void WebViewCanvas::ScriptAdded(Ref<WebView> view, const std::string& identifier,
                                const std::string& resultCode, const std::string& data) {
  // A result code other than "0" ends the chain, since the function to call was not added. The
  // address watch does not depend on the script and goes on.
  if (resultCode != "0") {
    Log::Error(std::string(kName) + " " + Marked("AddJavaScript") +
               " Fail: identifier=" + identifier + " data=" + Outside(data));
    return;
  }
  Log::Info(std::string(kName) + " " + Marked("AddJavaScript") + " Succ: identifier=" + identifier);
  Log::Info(std::string(kName) + " start " + Marked("EvaluateJavaScript") + ": " + kDelayedCall);
  WebView* v = view.get();
  if (!v) return;
  Ref<WebViewCanvas> self(this);
  v->EvaluateJavaScript(kDelayedCall, [self, view](const WebViewScriptResult& r) {
    if (self) self->DelayedCallDone(view, r.identifier, r.resultCode, r.data);
  });
}

void WebViewCanvas::DelayedCallDone(Ref<WebView> view, const std::string& identifier,
                                    const std::string& resultCode, const std::string& data) {
  // Success means only that the page accepted the timer. The function runs a second later, and an
  // error thrown inside it is not reported here.
  if (resultCode == "0") {
    Log::Info(std::string(kName) + " " + Marked("EvaluateJavaScript") +
              " Succ: identifier=" + identifier);
    return;
  }
  Log::Error(std::string(kName) + " " + Marked("EvaluateJavaScript") +
             " Fail: identifier=" + identifier + " data=" + Outside(data));
  if (WebView* v = view.get()) v->EvaluateJavaScript(kDirectCall, AllCallDone);
}

bool WebViewCanvas::ShouldClose(WebView& view) {
  // Passing false stops and forgets the view but leaves its object alive, because the web view is
  // still in the middle of this callback and its object is needed just below.
  OnClose(false);
  // The web view removes itself once this answers; the object made for it goes too, so that a
  // page closed by its own window leaves nothing behind.
  if (GameObject* go = view.gameObject(); go && go->scene()) go->scene()->Destroy(go);
  return true;
}

// Without a FunctionDefine instance the game-server route is taken. pay_status travels only to the
// payment center; the game server gets the end address and the parameters instead.
void WebViewCanvas::ConfirmCommit(std::int32_t pay_status, const std::string& end_url,
                                  const std::string& url_params) {
  if (!webViewParams) return;  // nothing was shown yet
  const netkit::FunctionDefine* fd = netkit::FunctionDefine::Instance();
  if (fd && fd->isPayCenter) {
    ConfirmCommit_PayC(webViewParams->order_no, pay_status);
  } else {
    ConfirmCommit_BS(webViewParams->order_id, end_url, url_params);
  }
}

void WebViewCanvas::ConfirmCommit_PayC(const std::string& order_no, std::int32_t pay_status) {
  if (buyStatus > 0) return;
  // There is nothing to query without a number, so the payment fails at once. OnClose can lead
  // here and FailConfirmation calls OnClose again; state 2, set first, makes the inner
  // ConfirmCommit return and so ends the recursion.
  if (order_no.empty()) {
    buyStatus = 2;
    FailConfirmation(commodity, -1, "");
    return;
  }
  Ref<WebViewCanvas> self(this);
  auto request = std::make_shared<QueryOrderRequest>(
      order_no, [self, sent = Sending()](const std::string& text) {
        if (self) self->OnQueryOrderReply(sent, text);
      });
  request->waitName = kWaitName;
  request->AddParam("pay_status", pay_status);
  // A query of this order still on its way keeps this one back: nothing is spent.
  if (!request->Get()) return;
  Sent();
}

void WebViewCanvas::ConfirmCommit_BS(const std::string& order_id, const std::string& end_url,
                                     const std::string& url_params) {
  if (buyStatus > 0) return;
  Ref<WebViewCanvas> self(this);
  auto request = std::make_shared<netkit::ChargeWebviewCommitRequest>(
      order_id, end_url, url_params,
      [self, sent = Sending()](const std::shared_ptr<netkit::ChargeWebviewCommitResponse>& reply) {
        if (self) self->OnCommitReply(sent, reply);
      });
  request->waitName = kWaitName;
  // A refused commit leaves buyStatus at 0 and is not counted as an ask, so a later attempt can
  // still go out.
  if (!request->Post()) return;
  Sent();
}

// The fallback values apply only when nothing has been shown; ConfirmCommit returns before this
// point in that case.
WebViewCanvas::Confirmation WebViewCanvas::Sending() const {
  return {Order().value_or(OrderKey{}), commodity,
          webViewParams ? webViewParams->deposite_type : std::string(), shows_};
}

// Call this only after the request was taken. From here on buyStatus is 1, which turns the watch
// and the confirmation inside OnClose into no-ops until the next Show.
void WebViewCanvas::Sent() {
  buyStatus = 1;
  if (std::optional<OrderKey> order = Order()) PendingOrders::Asked(*order);
  if (HasWebView()) webView->Hide();
  gameObject()->SetActive(false);
}

// The route follows from the parameters: a non-empty order_no makes a payment-center key,
// otherwise order_id makes a game-server key.
std::optional<OrderKey> WebViewCanvas::Order() const {
  if (!webViewParams) return std::nullopt;
  if (!webViewParams->order_no.empty())
    return OrderKey{OrderRoute::PAY_CENTER, webViewParams->order_no};
  return OrderKey{OrderRoute::GAME_SERVER, webViewParams->order_id};
}

// PendingOrders uses this to skip an order. It turns false as soon as the confirmation is sent or
// the screen is hidden, and from then on the order can be asked again from the book.
bool WebViewCanvas::WillConfirm(const OrderKey& order) const {
  return buyStatus == 0 && gameObject()->activeSelf() && Order() == order;
}

// A missing state is passed on as it is. Callers reach this only for a reply that belongs to the
// current Show.
bool WebViewCanvas::Settle(const Confirmation& sent, std::optional<std::int32_t> state) {
  buyStatus = 3;
  return ChargeOutcome::Confirmed(sent.order, state, sent.pack);
}

void WebViewCanvas::OnQueryOrderReply(const Confirmation& sent, const std::string& text) {
  const QueryOrderResponse reply = PayCenterResponse::ToObject<QueryOrderResponse>(text);
  if (sent.show != shows_) {
    // Sent before the current Show: its own order's pack is credited when it is paid, and the
    // screen is left to the page it shows now.
    ChargeOutcome::PaidOnce(sent.order, PendingOrders::StateOf(reply), sent.pack);
    return;
  }
  // Set before either outcome, because both end in OnClose, which must not send a second
  // confirmation.
  buyStatus = 2;
  if (reply.IsFailed()) {
    // A failed reply says nothing about the payment, so the order is recorded without a state and
    // not as unpaid.
    PendingOrders::Answered(sent.order, std::nullopt);
    FailConfirmation(sent.pack, reply.error ? reply.error->error_code : -1,
                     reply.error ? reply.error->error_msg : std::string());
    return;
  }
  ConfirmResult_PayC(sent, reply);
}

void WebViewCanvas::ConfirmResult_PayC(const Confirmation& sent,
                                       const QueryOrderResponse& response) {
  // The panel closes only for a paid order; the payment screen closes either way.
  if (Settle(sent, PendingOrders::StateOf(response))) ClosePanelOf(sent.deposite_type);
  OnClose(true);
}

// Follows the same steps as OnQueryOrderReply, but the reply may also be null. That counts as no
// state for a late reply, and as error code -1 with an empty message for a current one.
void WebViewCanvas::OnCommitReply(
    const Confirmation& sent, const std::shared_ptr<netkit::ChargeWebviewCommitResponse>& reply) {
  if (sent.show != shows_) {
    ChargeOutcome::PaidOnce(sent.order, reply ? PendingOrders::StateOf(*reply) : std::nullopt,
                            sent.pack);
    return;
  }
  buyStatus = 2;
  if (!reply || reply->code != 0) {
    PendingOrders::Answered(sent.order, std::nullopt);
    FailConfirmation(sent.pack, reply ? reply->code : -1, reply ? reply->error : std::string());
    return;
  }
  ConfirmResult_BS(sent, *reply);
}

void WebViewCanvas::ConfirmResult_BS(const Confirmation& sent,
                                     const netkit::ChargeWebviewCommitResponse& reply) {
  // No panel is closed on this route.
  Settle(sent, PendingOrders::StateOf(reply));
  OnClose(true);
}

// The pack is taken by value since callers pass the commodity member, which a Show begun during
// these steps would overwrite. buyStatus must already be above 0, or OnClose would send a
// confirmation for a payment that has just failed.
void WebViewCanvas::FailConfirmation(netkit::Commodity pack, std::int32_t errorCode,
                                     const std::string& errorMsg) {
  ChargeOutcome::FailedNotice();
  OnClose(true);
  ChargeOutcome::Failed(pack, errorCode, errorMsg);
}

void WebViewCanvas::ClosePanelOf(const std::string& deposite_type) {
  if (deposite_type == "paypal" || deposite_type == "cash_app") {
    if (closeDepositPanel) closeDepositPanel();
  } else if (deposite_type == "credit_card") {
    if (closeCardForm) closeCardForm();
  }
}

void WebViewCanvas::OnClose(bool _dis) {
  // Comes first because the address can only be read while the web view is held. When the player
  // closes an unconfirmed page this sends pay_status 0 and Sent hides the screen; after a reply
  // buyStatus is 2 or 3 and the call does nothing.
  ConfirmCommit(0, HasWebView() ? webView->url() : std::string(), "");
  if (!inDevelopmentEditor && HasWebView()) {
    webView->Stop();
    webView->CleanCache();
    if (_dis) {
      GameObject* go = webView->gameObject();
      go->SetActive(false);
      go->scene()->Destroy(go);
    }
    // Forgetting the view makes the next Show clone a fresh one. With `_dis` false the caller has
    // to destroy the object.
    webView = nullptr;
  }
  // Needed even though Sent hides the screen too: nothing may have been sent by this call, for
  // example when the request was refused.
  gameObject()->SetActive(false);
}

void WebViewCanvas::SetDevp() {
  if (!inputField || !gob_MobilePlatform) return;
  // The address field alone decides the new state and all four objects get it, so they end up
  // alike even if one was out of step.
  const bool on = !inputField->gameObject()->activeSelf();
  engine::Transform* device = gob_MobilePlatform->transform();
  for (const char* path :
       {"Toolbar/InputField", "Toolbar/Go", "Toolbar/Back", "Toolbar/DescScrollView"}) {
    if (engine::Transform* t = device->Find(path)) t->gameObject()->SetActive(on);
  }
}

void WebViewCanvas::OnGo() {
  if (HasWebView() && inputField) webView->Load(inputField->text());
}

void WebViewCanvas::OnBack() {
  if (HasWebView()) webView->GoBack();
}

void WebViewCanvas::OnCommit() {
  // Once this request is taken buyStatus is 1, so the confirmation with pay_status 0 inside
  // OnClose is skipped.
  ConfirmCommit(1, TextOf(if_end_url), TextOf(if_url_params));
  OnClose(true);
}

void WebViewCanvas::OnCopy() {
  // Only the first script is copied, and the test for an empty list must come before front().
  if (webViewParams && !webViewParams->javascripts.empty())
    engine::PlatformServices::SetClipboardText(webViewParams->javascripts.front().script);
}

// A destroyed object can linger until its destruction is carried out while the reference still
// looks valid. Treating it as gone keeps Show from loading a page into a view that is about to
// vanish.
bool WebViewCanvas::HasWebView() const {
  return webView && !webView->gameObject()->destroyPending();
}

}  // namespace deposit

/*
 * Turns a tap on a payment channel into a launch and follows its reply to a payment page, an order
 * query or a failure notice. OnCharge builds the charge data and chooses between the payment
 * center (the _PayC methods) and the game server (the _BS methods). PayPal and Cash App run
 * through the same private steps, which take a Channel record holding what differs; the public
 * methods named after a channel just pick the record. Replies come back through lambdas that hold
 * a Ref to the panel, tested before use, and their own copy of the pack, so a later Show does not
 * reach an attempt already under way.
 */
#include "deposit/deposit_info_ui.h"

#include <string_view>
#include <utility>

#include "deposit/charge_outcome.h"
#include "deposit/pay_center_request.h"
#include "deposit/pending_orders.h"
#include "deposit/web_view_canvas.h"
#include "deposit/web_view_params.h"
#include "netkit/kit/function_define.h"
#include "netkit/util/debug_log.h"
#include "netkit/util/helper_funcs.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/system_info.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace deposit {

using engine::GameObject;
using engine::Log;
using engine::Ref;
using netkit::Commodity;
using netkit::DepositChargeData;
using netkit::HelperFuncs;

namespace {

constexpr const char* kName = "DepositInfoUI";

// Network text in a log line cannot forge lines.
std::string Outside(std::string_view text) { return Log::Escape(text); }

// The path is relative to root, and root may be null: the lookup then ends in the same log line
// and a null result as a wrong path does. Callers therefore have to test what they get.
template <class T>
T* ComponentAt(GameObject* root, const std::string& path) {
  engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
  T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
  if (!c) Log::Error(std::string(kName) + ": the scene has no button or label at " + path);
  return c;
}

// What a launch reply of either channel says; the two records differ only in fields not read.
template <class Reply>
DepositInfoUI::LaunchReply ReadLaunchReply(const std::string& text) {
  const Reply reply = PayCenterResponse::ToObject<Reply>(text);
  DepositInfoUI::LaunchReply out;
  out.status = reply.status;
  out.errorString = reply.ErrorString();
  // hasData keeps a reply without data apart from one whose data holds empty strings; after the
  // copy into plain strings the two would look the same.
  if (reply.data) {
    out.hasData = true;
    out.step = reply.data->step;
    out.order_no = reply.data->order_no;
    out.url = reply.data->url;
    out.monitor = reply.data->monitor;
  }
  return out;
}

// Gives each request class a maker with one and the same signature, so that a Channel can hold it
// as a plain function pointer.
template <class Request>
std::shared_ptr<PayCenterRequest> MakeLaunch(PayCenterRequest::delegate_OnResult onResult) {
  return std::make_shared<Request>(std::move(onResult));
}

void FailedNotice() { ChargeOutcome::FailedNotice(); }

// The payment web view with the attempt's pack and the page of its launch.
void OpenPaymentPage(const Commodity& pack, WebViewParams params) {
  WebViewCanvas* canvas = WebViewCanvas::Instance();
  // Both callers enter the order in PendingOrders before they come here, so an order whose page
  // cannot be opened has been entered all the same.
  if (!canvas) {
    FailedNotice();
    Log::Error(std::string(kName) + ": there is no payment web view; the page is not opened");
    return;
  }
  canvas->Show(pack, std::move(params));
}

// A character a URI may hold as it is: the unreserved ones and the delimiters.
bool UriChar(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // The view ends before the literal's terminator, so a zero byte is not found and gets escaped.
  // '%' is not in the list either: text that is already escaped would be escaped a second time
  // ("%20" becomes "%2520").
  return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(static_cast<char>(c)) !=
         std::string_view::npos;
}

// Every other byte of the UTF-8 text (blanks, line breaks, '%', non-ASCII, ...) as %XX.
std::string EscapeUri(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3 / 2);
  for (char ch : text) {
    // The unsigned value matters for bytes from 0x80 up: as a negative char the shift below would
    // give a negative index into kHex. Byte 0xC3 gives 12 and 3, so "%C3"; a line break, 0x0A,
    // gives "%0A".
    const auto c = static_cast<unsigned char>(ch);
    if (UriChar(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

}  // namespace

// One channel of the payment center: its key, the name of its launch in the log lines, its
// request and its reply record.
struct DepositInfoUI::Channel {
  const char* key;
  const char* launchName;
  // makeLaunch and readReply belong together: the reader has to parse the reply of the request
  // that the maker builds.
  std::shared_ptr<PayCenterRequest> (*makeLaunch)(PayCenterRequest::delegate_OnResult);
  LaunchReply (*readReply)(const std::string&);
};

// The record is a function-local static, so its address stays valid for callbacks that arrive much
// later. The address is also the channel's identity: OnQueryReply compares it, so pass the record
// by reference or pointer, never as a copy.
const DepositInfoUI::Channel& DepositInfoUI::PaypalChannel() {
  static const Channel channel{channel_key_paypal, "LaunchPaypalCharge_PayC",
                               &MakeLaunch<LaunchPaypalRequest>,
                               &ReadLaunchReply<LaunchPaypalResponse>};
  return channel;
}

const DepositInfoUI::Channel& DepositInfoUI::CashAppChannel() {
  static const Channel channel{channel_key_cash_app, "LaunchCashAppCharge_PayC",
                               &MakeLaunch<LaunchCashAppRequest>,
                               &ReadLaunchReply<LaunchCashAppResponse>};
  return channel;
}

void DepositInfoUI::Awake_() {
  GameObject* root = gameObject();
  engine::Transform* infoT = root->transform()->Find("No_Main/Info");
  GameObject* info = infoT ? infoT->gameObject() : nullptr;
  // A missing Info object does not stop the binding: the four lookups below then give null, each
  // with its own log line, and the close and contact buttons, which hang from the root, are still
  // bound.
  if (!info) Log::Error(std::string(kName) + ": the scene has no object No_Main/Info");
  text_amount = ComponentAt<engine::Text>(info, "Amount/Value");
  OnPaypal = ComponentAt<engine::Button>(info, "Channels/OnPaypal");
  OnCredit = ComponentAt<engine::Button>(info, "Channels/OnCredit");
  OnCashApp = ComponentAt<engine::Button>(info, "Channels/OnCashApp");

  Ref<DepositInfoUI> self(this);
  const std::pair<engine::Button*, const char*> channels[] = {
      {OnPaypal.get(), channel_key_paypal},
      {OnCredit.get(), channel_key_credit_card},
      {OnCashApp.get(), channel_key_cash_app}};
  for (const auto& [button, key] : channels) {
    if (!button) continue;
    button->onClick.AddListener([self, channelKey = std::string(key)] {
      if (self) self->OnCharge(channelKey);
    });
    // The lookups above use the old object names, so they have to be done before this; afterwards
    // "Channels/OnPaypal" no longer names the button.
    button->gameObject()->SetName(key);
  }

  closeBtn = ComponentAt<engine::Button>(root, "No_Main/OnClose");
  contactUsBtn = ComponentAt<engine::Button>(root, "No_Main/Contact/Button");
  if (closeBtn) {
    // Drops listeners added to the button earlier, so a tap runs just the one added next. The
    // channel buttons above are not cleared this way.
    closeBtn->onClick.RemoveAllListeners();
    closeBtn->onClick.AddListener(engine::Callback<void()>::Bind<&DepositInfoUI::OnCloseBtn>(this));
  }
  if (contactUsBtn) {
    contactUsBtn->onClick.RemoveAllListeners();
    contactUsBtn->onClick.AddListener(
        engine::Callback<void()>::Bind<&DepositInfoUI::OnContactUsBtn>(this));
  }
  root->SetActive(false);
}

void DepositInfoUI::OnEnable() { UpdateUI(); }

void DepositInfoUI::Show(Commodity _commodity) {
  // The pack has to be in place before the activation, because OnEnable writes the label from it;
  // in the other order the label would show the previous pack's price.
  commodity = std::move(_commodity);
  gameObject()->SetActive(true);
}

void DepositInfoUI::UpdateUI() {
  if (text_amount) text_amount->text = "$" + HelperFuncs::AutoDoubleCash(commodity.amount);
}

void DepositInfoUI::OnRefreshUI() { UpdateUI(); }

void DepositInfoUI::ClosePanel() { gameObject()->SetActive(false); }

void DepositInfoUI::CloseUI() { ClosePanel(); }

void DepositInfoUI::OnCloseBtn() { ClosePanel(); }

void DepositInfoUI::OnContactUsBtn() { SendServiceEmail(); }

std::string DepositInfoUI::SupportEmailUrl() {
  const std::string device = "ID:" + std::to_string(HelperFuncs::GetUserId()) +
                             "\nVersion:" + engine::Application::version() +
                             "\nModel:" + engine::SystemInfo::deviceModel() + "\n" +
                             engine::SystemInfo::operatingSystem();
  std::string body = SupportEmailBody;
  // replace throws std::out_of_range when find returns npos, so SupportEmailBody must keep its
  // "{0}". Just the first one is filled in.
  body.replace(body.find("{0}"), 3, device);
  const netkit::FunctionDefine* fd = netkit::FunctionDefine::Instance();
  // Without a FunctionDefine the address is empty, and the link begins "mailto:?subject=".
  const std::string address = fd ? fd->serverEmail : std::string();
  // Escaping runs once over the finished link, so its own ":", "?", "&" and "=" survive while
  // "Contact us" becomes "Contact%20us".
  return EscapeUri("mailto:" + address + "?subject=Contact us&body=" + body);
}

void DepositInfoUI::SendServiceEmail() { engine::PlatformServices::OpenURL(SupportEmailUrl()); }

// The two channels that launch from this panel share the charge data and part only at the end, by
// key and route. The data is built anew on each call, which is what gives every tap its own order
// id.
void DepositInfoUI::OnCharge(const std::string& channel_key) {
  if (channel_key == channel_key_paypal || channel_key == channel_key_cash_app) {
    DepositChargeData chargeData;
    chargeData.name = channel_key;
    chargeData.method = "";
    chargeData.merchant_id = "";
    chargeData.app_order_id = HelperFuncs::GenerateOrderId(HelperFuncs::GetUserId());
    chargeData.amount = commodity.amount;
    chargeData.call_back_url = "http://";
    chargeData.currency = "USD";
    chargeData.charge_id = commodity.id;
    const netkit::FunctionDefine* fd = netkit::FunctionDefine::Instance();
    // A missing FunctionDefine counts as "not the payment center", so the charge then goes to the
    // game server.
    const bool payCenter = fd && fd->isPayCenter;
    if (channel_key == channel_key_paypal) {
      payCenter ? LaunchPaypalCharge_PayC(std::move(chargeData))
                : OnPaypalCharge_BS(std::move(chargeData));
    } else {
      payCenter ? LaunchCashAppCharge_PayC(std::move(chargeData))
                : OnCashAppCharge_BS(std::move(chargeData));
    }
  } else if (channel_key == channel_key_credit_card) {
    if (!showCardForm) {
      Log::Warning(std::string(kName) + ": there is no card form; the card channel does nothing");
      return;
    }
    showCardForm(commodity);
    ClosePanel();
  }
}

void DepositInfoUI::OnPaypalCharge_PayC(DepositChargeData chargeData) {
  LaunchPaypalCharge_PayC(std::move(chargeData));
}

void DepositInfoUI::OnCashAppCharge_PayC(DepositChargeData chargeData) {
  LaunchCashAppCharge_PayC(std::move(chargeData));
}

void DepositInfoUI::LaunchPaypalCharge_PayC(DepositChargeData chargeData) {
  Launch_PayC(PaypalChannel(), std::move(chargeData));
}

void DepositInfoUI::LaunchCashAppCharge_PayC(DepositChargeData chargeData) {
  Launch_PayC(CashAppChannel(), std::move(chargeData));
}

void DepositInfoUI::Launch_PayC(const Channel& channel, DepositChargeData chargeData) {
  Ref<DepositInfoUI> self(this);
  // The lambda captures this pointer; capturing the reference by value would copy the record and
  // lose the identity that OnQueryReply relies on.
  const Channel* ch = &channel;
  std::shared_ptr<PayCenterRequest> request =
      channel.makeLaunch([self, ch, chargeData, pack = commodity](const std::string& text) {
        if (self) self->OnLaunchReply(*ch, chargeData, pack, ch->readReply(text));
      });
  request->waitName = kWaitName;
  // Four values of the charge data are added here; the pack's id and the channel name are not, and
  // come back into play from the captured copies when the reply arrives.
  request->AddParam("app_order_id", chargeData.app_order_id);
  request->AddParam("amount", chargeData.amount);
  request->AddParam("callback_url", chargeData.call_back_url);
  request->AddParam("currency", chargeData.currency);
  request->Post();
}

void DepositInfoUI::OnLaunchReply(const Channel& channel, const DepositChargeData& chargeData,
                                  const Commodity& pack, const LaunchReply& reply) {
  const std::string name = channel.launchName;
  // status is an optional, and an empty one compares unequal to 1, so a reply without a status
  // fails here too and is logged with nothing after "status=".
  if (reply.status != 1) {
    FailedNotice();
    netkit::DebugLog::Orange(
        name + ": status=" + (reply.status ? std::to_string(*reply.status) : std::string()) + " " +
        Outside(reply.errorString));
    return;
  }
  if (!reply.hasData) {
    FailedNotice();
    netkit::DebugLog::Orange(name + ": status=1 without data");
    return;
  }
  netkit::DebugLog::Purple(name + ".order_no => " + Outside(reply.order_no));
  if (reply.step == "webview") {
    // The end markers are read through monitor-> below, which needs a value. Testing before Enter
    // also means that a page refused here leaves no entry in the pending orders.
    if (!reply.monitor) {
      FailedNotice();
      Log::Error(name +
                 ": the payment page came without its end markers (no monitor); it is "
                 "not opened");
      return;
    }
    PendingOrders::Enter({OrderRoute::PAY_CENTER, reply.order_no}, pack, channel.key);
    OpenPaymentPage(pack, WebViewParams::ForPayCenterLaunch(channel.key, chargeData, reply.order_no,
                                                            reply.url, reply.monitor->sub_string));
  } else if (reply.step == "complete") {
    PendingOrders::Enter({OrderRoute::PAY_CENTER, reply.order_no}, pack, channel.key);
    ConfirmCommit_PayC(channel, reply.order_no, pack);
  } else {
    // Either channel gets here on any other step, so the "paypal" in the text (it says the step
    // should not occur in a PayPal charge) does not tell which one launched. No order is entered
    // and no notice is given.
    Log::Error("paypal 充值不应该出现的步骤 payc_response.data.step = " + Outside(reply.step));
  }
}

void DepositInfoUI::ConfirmCommitPaypalCharge_PayC(const std::string& order_no, Commodity pack) {
  ConfirmCommit_PayC(PaypalChannel(), order_no, std::move(pack));
}

void DepositInfoUI::ConfirmCommitCashAppCharge_PayC(const std::string& order_no, Commodity pack) {
  ConfirmCommit_PayC(CashAppChannel(), order_no, std::move(pack));
}

void DepositInfoUI::ConfirmCommit_PayC(const Channel& channel, const std::string& order_no,
                                       Commodity pack) {
  // A launch reply with step "complete" and an empty order_no ends here: a notice, no query, and
  // nothing marked as asked.
  if (order_no.empty()) {
    netkit::DebugLog::Log("ConfirmCommit_PayC order_no = null");
    FailedNotice();
    return;
  }
  Ref<DepositInfoUI> self(this);
  const Channel* ch = &channel;
  // The key carries the route as well as the number; the game server's orders are entered under
  // GAME_SERVER in OnChargeCreateReply.
  const OrderKey order{OrderRoute::PAY_CENTER, order_no};
  auto request = std::make_shared<QueryOrderRequest>(
      order_no, [self, ch, order, pack = std::move(pack)](const std::string& text) {
        if (self) self->OnQueryReply(*ch, order, pack, text);
      });
  request->waitName = kWaitName;
  // Dropped only while a query of the same order is on its way; its answer will tell.
  if (request->Get()) PendingOrders::Asked(order);
}

void DepositInfoUI::OnQueryReply(const Channel& channel, const OrderKey& order,
                                 const Commodity& pack, const std::string& text) {
  const QueryOrderResponse reply = PayCenterResponse::ToObject<QueryOrderResponse>(text);
  // A failed query says nothing about payment, so it goes to QueryFailed and the panel stays as it
  // is; only an answer that got through is judged by ConfirmResult_PayC.
  if (reply.IsFailed()) {
    ChargeOutcome::QueryFailed(order, reply, pack);
    return;
  }
  // Compares addresses, not keys: whatever is not the PayPal record is handled as Cash App, so a
  // third channel would need its own branch here.
  if (&channel == &PaypalChannel()) {
    ConfirmResultPaypalCharge_PayC(reply, order, pack);
  } else {
    ConfirmResultCashAppCharge_PayC(reply, order, pack);
  }
}

void DepositInfoUI::ConfirmResultPaypalCharge_PayC(const QueryOrderResponse& response,
                                                   const OrderKey& order, const Commodity& pack) {
  ConfirmResult_PayC(response, order, pack);
}

void DepositInfoUI::ConfirmResultCashAppCharge_PayC(const QueryOrderResponse& response,
                                                    const OrderKey& order, const Commodity& pack) {
  ConfirmResult_PayC(response, order, pack);
}

void DepositInfoUI::ConfirmResult_PayC(const QueryOrderResponse& response, const OrderKey& order,
                                       const Commodity& pack) {
  // ChargeOutcome deals with the order itself; its return value decides here only whether the
  // panel closes.
  if (ChargeOutcome::Confirmed(order, response, pack)) ClosePanel();
}

void DepositInfoUI::OnPaypalCharge_BS(DepositChargeData chargeData) {
  Charge_BS(PaypalChannel(), std::move(chargeData));
}

void DepositInfoUI::OnCashAppCharge_BS(DepositChargeData chargeData) {
  Charge_BS(CashAppChannel(), std::move(chargeData));
}

void DepositInfoUI::Charge_BS(const Channel& channel, DepositChargeData chargeData) {
  Ref<DepositInfoUI> self(this);
  const Channel* ch = &channel;
  // Of the charge data only method and name are handed on. The pack goes as its id, without the
  // price, and the order id made in OnCharge is not passed: the order is known by the order_id of
  // the reply.
  auto request = std::make_shared<netkit::ChargeCreateRequest>(
      chargeData.method, chargeData.name, commodity.id,
      [self, ch, pack = commodity](const std::shared_ptr<netkit::ChargeCreateResponse>& reply) {
        if (self) self->OnChargeCreateReply(*ch, pack, reply);
      });
  request->waitName = kWaitName;
  request->Post();
}

void DepositInfoUI::OnChargeCreateReply(
    const Channel& channel, const Commodity& pack,
    const std::shared_ptr<netkit::ChargeCreateResponse>& reply) {
  // The reply pointer can be null, so it is tested before its code; 0 is the code for success.
  if (!reply || reply->code != 0) {
    FailedNotice();
    return;
  }
  // Stored before data is checked, so whoever reads chargeCreateResponse must still test its data.
  // A failed reply leaves the previous one in place.
  chargeCreateResponse = reply;
  if (!reply->data) {
    FailedNotice();
    Log::Error(std::string(kName) +
               ": the game server's charge reply has no data; the payment "
               "page is not opened");
    return;
  }
  const netkit::ChargeCreateResponse::Data& data = *reply->data;
  // Tested before Enter, so an order held by risk control is neither entered in the pending orders
  // nor given a page.
  if (data.IsInRisk()) {
    FailedNotice();
    return;
  }
  PendingOrders::Enter({OrderRoute::GAME_SERVER, data.order_id}, pack, channel.key);
  WebViewParams params;
  // On this route the order is identified by order_id, and order_no stays empty.
  params.order_no = "";
  params.order_id = data.order_id;
  params.url = data.url;
  params.charge_id = data.charge_id;
  params.sub_string = data.monitor.sub_string;
  params.deposite_type = channel.key;
  OpenPaymentPage(pack, std::move(params));
}

}  // namespace deposit

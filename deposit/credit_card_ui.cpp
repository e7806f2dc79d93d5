#include "deposit/credit_card_ui.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "deposit/charge_outcome.h"
#include "deposit/deposit_info_ui.h"
#include "deposit/notice_input_field.h"
#include "deposit/pay_center_http_manager.h"
#include "deposit/pay_center_request.h"
#include "deposit/pending_orders.h"
#include "deposit/web_view_canvas.h"
#include "deposit/web_view_params.h"
#include "netkit/kit/function_define.h"
#include "netkit/util/debug_log.h"
#include "netkit/util/helper_funcs.h"
#include "platform/core/callback.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/system_info.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"

namespace deposit {

using engine::Log;
using engine::Ref;
using netkit::Commodity;
using netkit::DepositChargeData;

namespace {

constexpr const char* kName = "CreditCardUI";

engine::Transform* Find(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  if (!t) Log::Error(std::string(kName) + ": the scene has no object " + path);
  return t;
}

template <class T>
T* ComponentAt(engine::Transform* root, const std::string& path) {
  engine::Transform* t = Find(root, path);
  T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
  if (t && !c) Log::Error(std::string(kName) + ": " + path + " lacks the component it needs");
  return c;
}

// The check of each field, in the order of FieldSpecs, with the ok mark allowed.
using FieldCheck = bool (*)(NoticeInputField&);
// Index i must mean the same field here, in kFields, in FieldSpecs and in constants such as
// kNumber. The mode would not be enough to choose the check: both names share EnName yet have
// checks of their own.
constexpr FieldCheck kChecks[CreditCardUI::kFieldCount] = {
    [](NoticeInputField& f) { return f.CheckCardNumber(true); },
    [](NoticeInputField& f) { return f.CheckDateLen7(true); },
    [](NoticeInputField& f) { return f.CheckCVC(true); },
    [](NoticeInputField& f) { return f.CheckFirstName(true); },
    [](NoticeInputField& f) { return f.CheckLastName(true); },
    [](NoticeInputField& f) { return f.CheckEmail(true); },
};

// The six fields as members, in the order of FieldSpecs.
constexpr std::unique_ptr<NoticeInputField> CreditCardUI::*kFields[CreditCardUI::kFieldCount] = {
    &CreditCardUI::if_cardnumber, &CreditCardUI::if_carddate, &CreditCardUI::if_cardcvc,
    &CreditCardUI::if_firstname,  &CreditCardUI::if_lastname, &CreditCardUI::if_email};

}  // namespace

// The path is both the name under which the scene builder creates the field and the one Awake_
// looks up.
const std::array<CreditCardUI::FieldSpec, CreditCardUI::kFieldCount>& CreditCardUI::FieldSpecs() {
  static const std::array<FieldSpec, kFieldCount> specs = {{
      {"InputField_Number", "Card Number", NIFType::CardNumber},
      {"InputField_Date", "Vaild Thru", NIFType::CreditDate},
      {"InputField_CVC", "CVC", NIFType::CVC},
      {"InputField_First", "First Name", NIFType::EnName},
      {"InputField_Last", "Last Name", NIFType::EnName},
      {"InputField_Email", "Email", NIFType::Email},
  }};
  return specs;
}

CreditCardUI::CreditCardUI() = default;

// Only the base is copied. The fields are unique_ptr members, so the copy starts without them and
// its own Awake_ has to build them.
CreditCardUI::CreditCardUI(const CreditCardUI& other)
    : netkit::SceneSingleton<CreditCardUI>(other) {}

CreditCardUI::~CreditCardUI() = default;

NoticeInputField* CreditCardUI::Field(std::size_t index) const {
  return index < kFieldCount ? (this->*kFields[index]).get() : nullptr;
}

// Looks up the parts by path and tolerates gaps: a missing part is logged, stays null and is
// skipped by the code that uses it. The form ends up hidden, so Show is what makes it visible.
void CreditCardUI::Awake_() {
  engine::Transform* root = transform();
  scrollRect = ComponentAt<engine::ScrollRect>(root, "No_Main/ScrollView");
  engine::Transform* content =
      scrollRect && scrollRect->content ? scrollRect->content->transform() : nullptr;
  if (scrollRect && !content) Log::Error(std::string(kName) + ": the scroll view has no content");
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const FieldSpec& spec = FieldSpecs()[i];
    engine::Transform* t = content ? Find(content, spec.path) : nullptr;
    if (!t) continue;
    (this->*kFields[i]) = std::make_unique<NoticeInputField>(t, spec.title, spec.mode);
    (this->*kFields[i])->InputClearNotice = false;
    WatchField(i);
  }

  btn_confirm = ComponentAt<engine::Button>(root, "No_Main/OnConfirm");
  closeBtn = ComponentAt<engine::Button>(root, "No_Main/_OnClose_");
  engine::Button* click = ComponentAt<engine::Button>(root, "ClickCVC");
  gob_ClickCVC = click ? click->gameObject() : nullptr;
  engine::Transform* cvc = if_cardcvc ? if_cardcvc->transform.get() : nullptr;
  engine::Button* help = cvc ? ComponentAt<engine::Button>(cvc, "Title/HelpBtn") : nullptr;
  tf_floatCVC = cvc ? Find(cvc, "FloatCVC") : nullptr;

  using Handler = engine::Callback<void()>;
  if (btn_confirm) btn_confirm->onClick.AddListener(Handler::Bind<&CreditCardUI::OnConfirm>(this));
  if (help) help->onClick.AddListener(Handler::Bind<&CreditCardUI::ShowFloatCVC>(this));
  if (click) click->onClick.AddListener(Handler::Bind<&CreditCardUI::HideFloatCVC>(this));
  if (closeBtn) closeBtn->onClick.AddListener(Handler::Bind<&CreditCardUI::OnCloseBtn>(this));

  // Has to come after gob_ClickCVC and tf_floatCVC are set; otherwise both would stay active and
  // the catcher would cover the form.
  HideFloatObjects();
  gameObject()->SetActive(false);
}

void CreditCardUI::WatchField(std::size_t index) {
  engine::InputField* input = Field(index)->inputField.get();
  if (!input) return;
  Ref<CreditCardUI> self(this);
  // Added after the field's own handling, so it sees the text as formatted.
  input->onValueChanged.AddListener([self, index](const std::string&) {
    if (self) self->dirty_[index] = true;
  });
}

void CreditCardUI::OnEnable() {
  EmptyFields(false);
  // Empty fields pass no check: the confirm button waits for the first check.
  dirty_.fill(true);
  valid_.fill(false);
  checkCount = 0;
  if (btn_confirm) {
    btn_confirm->gameObject()->SetActive(true);
    btn_confirm->interactable = false;
  }
}

void CreditCardUI::OnDisable() { EmptyFields(false); }

// With cardDataOnly just the number, date and CVC are emptied, leaving the names and e-mail for
// another try.
void CreditCardUI::EmptyFields(bool cardDataOnly) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    if (cardDataOnly && i != kNumber && i != kDate && i != kCVC) continue;
    NoticeInputField* f = Field(i);
    if (!f) continue;
    f->Value("");
    // An empty field shows no notice, also while the form is hidden and nothing checks it.
    if (f->noticePanel) f->noticePanel->Clear();
    valid_[i] = false;
  }
}

void CreditCardUI::Update() {
  const double now = engine::Time::unscaledTime();
  // The date is marked again each second even if nobody typed, so its verdict does not rest on the
  // last keystroke alone. Unscaled time keeps this running while the game's time scale is 0.
  if (now >= nextDateCheck_) {
    dirty_[kDate] = true;
    nextDateCheck_ = now + 1.0;
  }
  checkCount = 0;
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    NoticeInputField* f = Field(i);
    if (!f) continue;
    if (dirty_[i]) {
      dirty_[i] = false;
      // An empty field counts as invalid but shows no notice, so a form just opened is not full of
      // complaints.
      if (f->Value().empty()) {
        if (f->noticePanel) f->noticePanel->Clear();
        valid_[i] = false;
      } else {
        valid_[i] = kChecks[i](*f);
      }
    }
    if (valid_[i]) ++checkCount;
  }
  if (btn_confirm) btn_confirm->interactable = checkCount == static_cast<std::int32_t>(kFieldCount);
}

// The pack is stored before the object becomes active. Clearing IsBrowserMode keeps a later resume
// from querying an order left from an earlier opening.
void CreditCardUI::Show(Commodity _commodity) {
  IsBrowserMode = false;
  commodity = std::move(_commodity);
  backShowUI = kBackToDeposit;
  gameObject()->SetActive(true);
}

// backShowUI is tested for emptiness alone. The form hides first, then the panel reopens with the
// same pack, so the player does not have to pick it again.
void CreditCardUI::ClosePanel() {
  gameObject()->SetActive(false);
  if (backShowUI.empty()) return;
  if (DepositInfoUI* panel = DepositInfoUI::Instance()) {
    panel->Show(commodity);
  } else {
    Log::Warning(std::string(kName) + ": there is no deposit panel to return to");
  }
}

// Clearing backShowUI first makes ClosePanel stop after hiding the form.
void CreditCardUI::CloseUI() {
  backShowUI.clear();
  ClosePanel();
}

void CreditCardUI::OnCloseBtn() { ClosePanel(); }

void CreditCardUI::OnConfirm() { OnConfirm_PayC(); }

// Each press asks for a new order id, while amount and charge id come from the pack given to Show.
void CreditCardUI::OnConfirm_PayC() {
  DepositChargeData chargeData;
  chargeData.name = DepositInfoUI::channel_key_credit_card;
  chargeData.method = "";
  chargeData.merchant_id = "";
  chargeData.app_order_id = netkit::HelperFuncs::GenerateOrderId(netkit::HelperFuncs::GetUserId());
  chargeData.amount = commodity.amount;
  chargeData.call_back_url = kCallbackUrl;
  chargeData.currency = "USD";
  chargeData.charge_id = commodity.id;
  LaunchCharge_PayC(std::move(chargeData));
}

// Splits at the first slash. "08/27" gives {"08", "2027"}, as a text of five characters gets "20"
// put before the year; "08/2027" gives the same pair unchanged; "08" without a slash gives {"08",
// ""}. Anything from a second slash on is dropped.
std::pair<std::string, std::string> CreditCardUI::ExpiryMonthYear(std::string_view date) {
  const std::size_t slash = date.find('/');
  const std::string month(date.substr(0, slash));
  if (slash == std::string_view::npos) return {month, ""};
  const std::size_t next = date.find('/', slash + 1);
  std::string year(
      date.substr(slash + 1, next == std::string_view::npos ? next : next - slash - 1));
  if (date.size() == 5) year = "20" + year;
  return {month, year};
}

bool CreditCardUI::MayCarryCardData(std::string_view baseUrl) {
  constexpr std::string_view kHttp = "http://";
  if (baseUrl.size() < kHttp.size()) return true;
  for (std::size_t i = 0; i < kHttp.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(baseUrl[i])) != kHttp[i]) return true;
  std::string_view host = baseUrl.substr(kHttp.size());
  host = host.substr(0, host.find_first_of("/?#"));
  if (const std::size_t at = host.rfind('@'); at != std::string_view::npos)
    host = host.substr(at + 1);
  if (host.starts_with('[')) {
    host = host.substr(1, host.find(']') - 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  std::string lower(host);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "127.0.0.1" || lower == "::1" || lower == "localhost";
}

void CreditCardUI::LaunchCharge_PayC(DepositChargeData chargeData) {
  if (!MayCarryCardData(PayCenterHttpManager::APIURL)) {
    ChargeOutcome::FailedNotice();
    Log::Error(std::string(kName) +
               ": the payment center is configured with plain http on a host other than this "
               "machine; card data is not sent unencrypted, so the card payment is refused");
    return;
  }
  Ref<CreditCardUI> self(this);
  // The reply handler keeps the attempt and its pack, never the card data.
  auto request = std::make_shared<LaunchCreditCardRequest>(
      [self, chargeData, pack = commodity](const std::string& text) {
        if (self) self->OnLaunchReply(chargeData, pack, text);
      });
  request->AddParam("app_order_id", chargeData.app_order_id);
  request->AddParam("amount", chargeData.amount);
  request->AddParam("callback_url", chargeData.call_back_url);
  request->AddParam("currency", chargeData.currency);
  request->AddParam("country", std::string("US"));
  const auto text = [this](std::size_t i) {
    NoticeInputField* f = Field(i);
    return f ? f->Value() : std::string();
  };
  request->AddParam("card_number", if_cardnumber ? if_cardnumber->ToCardNumber() : std::string());
  request->AddParam("cvc", text(kCVC));
  auto [month, year] = ExpiryMonthYear(text(kDate));
  request->AddParam("year", std::move(year));
  request->AddParam("month", std::move(month));
  request->AddParam("first_name", text(kFirst));
  request->AddParam("last_name", text(kLast));
  request->AddParam("email", text(kEmail));
  request->AddParam("white_list", std::string());
  request->waitName = kWaitName;
  request->Post();
  EmptyFields(true);
}

void CreditCardUI::OnLaunchReply(const DepositChargeData& chargeData, const Commodity& pack,
                                 const std::string& text) {
  // Unlogged: a reply that cannot be read reads as failed, and its status line says so.
  launchCreditCardPayResponse = PayCenterResponse::ToObject<LaunchCreditCardResponse>(text, false);
  launchPack_.emplace(pack);
  const LaunchCreditCardResponse& reply = *launchCreditCardPayResponse;
  if (reply.IsFailed()) {
    netkit::DebugLog::Tagged(netkit::DebugLog::DepositError,
                             "OnConfirm_PayC: status=" + std::to_string(reply.Status()) + " " +
                                 Log::Escape(reply.ErrorString()));
    const std::string order_no = reply.data ? reply.data->order_no : std::string();
    PendingOrders::Enter({OrderRoute::PAY_CENTER, order_no}, pack,
                         DepositInfoUI::channel_key_credit_card);
    ConfirmCommit_PayC(order_no, pack);
    return;
  }
  if (!reply.data) {
    netkit::DebugLog::Tagged(netkit::DebugLog::DepositError,
                             "OnConfirm_PayC: status=1 without data");
    ChargeOutcome::FailedNotice();
    return;
  }
  netkit::DebugLog::Tagged(netkit::DebugLog::Deposit,
                           "OnConfirm_PayC.order_no => " + Log::Escape(reply.data->order_no));
  OnSelectChargeStep_PayC(*reply.data, chargeData, pack);
}

void CreditCardUI::OnSelectChargeStep_PayC(const LaunchCreditCardResponse::Data& data,
                                           const DepositChargeData& chargeData,
                                           const Commodity& pack) {
  const bool ordered = data.step == "webview" || data.step == "complete" || data.step == "browser";
  if (ordered)
    PendingOrders::Enter({OrderRoute::PAY_CENTER, data.order_no}, pack,
                         DepositInfoUI::channel_key_credit_card);
  if (data.step == "wait_form") {
    ChargeOutcome::FailedNotice();
    ChargeOutcome::Failed(pack);
  } else if (data.step == "webview") {
    if (!data.monitor) {
      ChargeOutcome::FailedNotice();
      Log::Error(std::string(kName) +
                 ": the payment page came without its end markers (no monitor); it is not opened");
      return;
    }
    WebViewParams params =
        WebViewParams::ForPayCenterLaunch(DepositInfoUI::channel_key_credit_card, chargeData,
                                          data.order_no, data.url, data.monitor->sub_string);
    if (auto scripts = data.HelperToJavaScript()) params.javascripts = std::move(*scripts);
    WebViewCanvas* canvas = WebViewCanvas::Instance();
    if (!canvas) {
      ChargeOutcome::FailedNotice();
      Log::Error(std::string(kName) + ": there is no payment web view; the page is not opened");
      return;
    }
    canvas->Show(pack, std::move(params));
  } else if (data.step == "complete") {
    ConfirmCommit_PayC(data.order_no, pack);
  } else if (data.step == "browser") {
    IsBrowserMode = true;
    engine::PlatformServices::OpenURL(data.url);
  }
}

void CreditCardUI::OnApplicationPause(bool paused) {
  if (paused || Instance() != this) return;
  if (!IsBrowserMode || !launchCreditCardPayResponse || !launchPack_) return;
  const auto& data = launchCreditCardPayResponse->data;
  // Spent only when the query went (or there is nothing to ask): a query of the same order
  // still on its way leaves it for the next resume.
  if (ConfirmCommit_PayC(data ? data->order_no : std::string(), *launchPack_))
    IsBrowserMode = false;
}

bool CreditCardUI::ConfirmCommit_PayC(const std::string& order_no, Commodity pack) {
  if (order_no.empty()) {
    netkit::DebugLog::Log("ConfirmCommit_PayC order_no = null");
    ChargeOutcome::FailedNotice();
    return true;
  }
  Ref<CreditCardUI> self(this);
  const OrderKey order{OrderRoute::PAY_CENTER, order_no};
  auto request = std::make_shared<QueryOrderRequest>(
      order_no, [self, order, pack = std::move(pack)](const std::string& text) {
        if (self) self->OnQueryReply(order, pack, text);
      });
  request->waitName = kWaitName;
  if (!request->Get()) return false;
  PendingOrders::Asked(order);
  return true;
}

void CreditCardUI::OnQueryReply(const OrderKey& order, const Commodity& pack,
                                const std::string& text) {
  const QueryOrderResponse reply = PayCenterResponse::ToObject<QueryOrderResponse>(text);
  if (reply.IsFailed()) {
    ChargeOutcome::QueryFailed(order, reply, pack);
    return;
  }
  ConfirmResult_PayC(reply, order, pack);
}

void CreditCardUI::ConfirmResult_PayC(const QueryOrderResponse& response, const OrderKey& order,
                                      const Commodity& pack) {
  if (!ChargeOutcome::Confirmed(order, response, pack)) return;
  backShowUI.clear();
  ClosePanel();
}

void CreditCardUI::ShowFloatCVC() {
  engine::Transform* hint = tf_floatCVC.get();
  if (!hint) return;
  if (gob_ClickCVC) gob_ClickCVC->SetActive(true);
  hint->gameObject()->SetActive(true);
  // Ends an earlier animation first; its pending completion could otherwise hide the hint just
  // reopened.
  engine::Tweens::Kill(hint);
  // Starts at height 0 with full width, so the hint unfolds vertically, stays for
  // kHintStaySeconds, then folds and hides itself.
  hint->SetLocalScale({1, 0, 1});
  Ref<CreditCardUI> self(this);
  engine::Tweens::Scale(hint, {1, 1, 1}, kHintOpenSeconds)
      .SetEase(engine::Ease::OUT_BACK)
      .OnComplete([self, hint = Ref<engine::Transform>(hint)] {
        if (!self || !hint) return;
        engine::Tweens::Scale(hint.get(), {1, 0, 1}, kHintCloseSeconds)
            .SetEase(engine::Ease::IN_BACK)
            .SetDelay(kHintStaySeconds)
            .OnComplete([self] {
              if (self) self->HideFloatObjects();
            });
      });
}

void CreditCardUI::HideFloatCVC() {
  engine::Transform* hint = tf_floatCVC.get();
  if (!hint) return;
  // Stops a running opening or a waiting close, so a tap folds the hint now rather than after its
  // stay.
  engine::Tweens::Kill(hint);
  Ref<CreditCardUI> self(this);
  engine::Tweens::Scale(hint, {1, 0, 1}, kHintCloseSeconds)
      .SetEase(engine::Ease::IN_BACK)
      .OnComplete([self] {
        if (self) self->HideFloatObjects();
      });
}

// Catcher and hint go together: a catcher left active would keep taking the taps meant for the
// form.
void CreditCardUI::HideFloatObjects() {
  if (gob_ClickCVC) gob_ClickCVC->SetActive(false);
  if (tf_floatCVC) tf_floatCVC->gameObject()->SetActive(false);
}

// Reads MaskedValue and not Value, so the raw text is not asked for here; a field that was not
// built still gets an entry, with empty strings.
netkit::Json CreditCardUI::FieldsState() const {
  netkit::Json fields = netkit::Json::object();
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const NoticeInputField* f = Field(i);
    fields[FieldSpecs()[i].path] = {{"text", f ? f->MaskedValue() : std::string()},
                                    {"notice", f ? f->NoticeSummary() : std::string()}};
  }
  return fields;
}

}  // namespace deposit

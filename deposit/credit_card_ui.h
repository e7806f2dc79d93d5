#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "deposit/nif_type.h"
#include "deposit/order_book.h"
#include "deposit/pay_center_response.h"
#include "netkit/api/charge.h"
#include "netkit/kit/scene_singleton.h"
#include "netkit/util/json_helper.h"
#include "platform/core/object.h"

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Transform;
}  // namespace engine

namespace deposit {

class NoticeInputField;

// The card form: a coin pack paid with a payment card. The deposit panel opens it for the card
// channel (Show). Six validating fields (card number, expiry date, CVC, first name, last name,
// e-mail) are checked every frame; the confirm button takes taps only while all six pass.
//
// Confirm makes a fresh deposit attempt (a new order id every time) and always launches it at
// the payment center ("payments/credit_card"), whatever isPayCenter says. The reply's step says
// what comes next:
//   "wait_form"  a failure: the Failed notice and the failure event; the form stays open
//   "webview"    the payment page in WebViewCanvas, the form open under it (the web view
//                confirms the order and, when it is paid at the payment center, closes the
//                form through CloseUI)
//   "complete"   the order is queried here at once
//   "browser"    the payment page in the system browser; the first resume of the application
//                after that queries the order (pausing does nothing, a later resume nothing more;
//                a resume whose query is refused, because a query of the same order is still on
//                its way, leaves it to the next resume)
//   any other    nothing
// A paid order (state 3) fires the success event and closes the form without bringing the
// deposit panel back; an order in any other state, or a failed query, gives the Failed notice
// and the failure event, and the form stays open. A refused launch is logged and then confirmed
// by its order number like a completed one; without an order number that ends with
// "ConfirmCommit_PayC order_no = null" and the Failed notice, no event. A reply that says
// success but carries no data is a failure of its step (a launch: the Failed notice; a query:
// an unpaid order); so is a payment page without its end markers (no "monitor"): the Failed
// notice, and the page is not opened.
//
// Each attempt keeps the pack it started with: its launch, its order query and the return from
// the browser report that pack in the charge events, whatever the form holds by then. Its order
// enters the pending orders (PendingOrders) when the launch reply gives its number and a page,
// a query or the browser follows; its queries' answers are recorded there, and a paid order
// fires the success event only the first time it is reported paid.
//
// The launch is refused when the payment center is reached over plain http on another host than
// this machine (MayCarryCardData): the Failed notice and one log line, nothing is sent.
//
// The close button (ClosePanel) hides the form and shows the deposit panel again with the same
// pack; CloseUI and a paid order hide it without. The CVC help button opens a hint that closes
// by itself 2 s after it has opened, or at once on a tap anywhere (the full-screen catcher).
//
// Card data: the card number, expiry date and CVC leave their fields only in the launch request
// (whose fields and reply bodies are never logged: only the reply's status, error code and
// message and the bodies' lengths are) and, masked, in FieldsState. The card fields are emptied
// as soon as a launch is sent, and all six whenever the form hides.
//
// Objects found by path when it is created (then it hides itself): "No_Main/ScrollView" (a
// ScrollRect) with the six fields under its content (FieldSpecs), "No_Main/OnConfirm",
// "No_Main/_OnClose_", the full-screen catcher "ClickCVC" (a button), and under the CVC field
// "Title/HelpBtn" and the hint "FloatCVC".
class CreditCardUI : public netkit::SceneSingleton<CreditCardUI> {
  ENGINE_COMPONENT(CreditCardUI)
 public:
  // The waiting cell of the form's requests ("PayC_CreditCardUI").
  static constexpr const char* kWaitName = "CreditCardUI";
  // backShowUI while closing the form brings the deposit panel back.
  static constexpr const char* kBackToDeposit = "DepositInfoUI";
  // Where the payment center sends the player after the card payment (a public web site).
  static constexpr const char* kCallbackUrl = "http://www.example.com/";
  // The CVC hint: it opens over kHintOpenSeconds, stays kHintStaySeconds, closes over
  // kHintCloseSeconds.
  static constexpr float kHintOpenSeconds = 0.3f;
  static constexpr float kHintStaySeconds = 2.0f;
  static constexpr float kHintCloseSeconds = 0.2f;

  // One of the six fields: its object's path under the scroll view's content, its title and
  // its mode.
  struct FieldSpec {
    const char* path;
    const char* title;
    NIFType mode;
  };
  enum FieldIndex : std::size_t { kNumber, kDate, kCVC, kFirst, kLast, kEmail, kFieldCount };
  // In the order of the per-frame check: "InputField_Number" "Card Number" CardNumber,
  // "InputField_Date" "Vaild Thru" CreditDate, "InputField_CVC" "CVC" CVC, "InputField_First"
  // "First Name" EnName, "InputField_Last" "Last Name" EnName, "InputField_Email" "Email" Email.
  static const std::array<FieldSpec, kFieldCount>& FieldSpecs();

  CreditCardUI();
  // A copy (a clone of the form's object) starts unbound: its creation hook binds it by path.
  CreditCardUI(const CreditCardUI& other);
  ~CreditCardUI() override;

  std::unique_ptr<NoticeInputField> if_cardnumber, if_carddate, if_cardcvc, if_firstname,
      if_lastname, if_email;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::Button> btn_confirm, closeBtn;
  engine::Ref<engine::GameObject> gob_ClickCVC;  // the full-screen catcher
  engine::Ref<engine::Transform> tf_floatCVC;    // the hint
  std::int32_t checkCount = 0;                   // fields that passed in this frame
  // kBackToDeposit while closing the form brings the deposit panel back; empty when not.
  std::string backShowUI;
  std::optional<LaunchCreditCardResponse> launchCreditCardPayResponse;  // the last launch reply
  static inline netkit::Commodity commodity;                            // the pack shown
  static inline bool IsBrowserMode = false;  // a payment page is open in the system browser

  // The field at a place of FieldSpecs (none before the creation hook ran).
  NoticeInputField* Field(std::size_t index) const;

  // Binds the objects above and hides the form.
  void Awake_() override;
  // Every activation empties the six fields and shows the confirm button.
  void OnEnable() override;
  // Every hiding empties the six fields.
  void OnDisable() override;
  // The per-frame check of the six fields and the confirm button.
  void Update() override;
  // The return from the system browser.
  void OnApplicationPause(bool paused) override;

  // Keeps the pack, marks the way back to the deposit panel and shows the form.
  void Show(netkit::Commodity _commodity);
  // Hides the form; with backShowUI set, shows the deposit panel again with the pack.
  void ClosePanel();
  // Hides the form without bringing the deposit panel back.
  void CloseUI();
  void OnCloseBtn();
  void OnConfirm();
  void OnConfirm_PayC();
  void ShowFloatCVC();
  void HideFloatCVC();

  // The launch of an attempt of the shown pack, with the fields' card data.
  void LaunchCharge_PayC(netkit::DepositChargeData chargeData);
  // The order query of `order_no` for the attempt's pack. False when it was refused because a
  // query of the same order is still on its way (nothing is spent then).
  bool ConfirmCommit_PayC(const std::string& order_no, netkit::Commodity pack);
  void ConfirmResult_PayC(const QueryOrderResponse& response, const OrderKey& order,
                          const netkit::Commodity& pack);

  // Whether a payment center at `baseUrl` may be sent card data: not over plain http, unless to
  // this machine (the host 127.0.0.1, ::1 or localhost).
  static bool MayCarryCardData(std::string_view baseUrl);

  // The "month" and "year" of the launch from an expiry date: the parts before and after the
  // first "/", a two-digit year (a text of 5 characters) as "20" and the digits.
  static std::pair<std::string, std::string> ExpiryMonthYear(std::string_view date);

  // The runner's view of the fields: {path: {"text": masked text, "notice": summary}} in the
  // order of FieldSpecs (see NoticeInputField::MaskedValue and NoticeSummary).
  netkit::Json FieldsState() const;

 private:
  void OnLaunchReply(const netkit::DepositChargeData& chargeData, const netkit::Commodity& pack,
                     const std::string& text);
  void OnSelectChargeStep_PayC(const LaunchCreditCardResponse::Data& data,
                               const netkit::DepositChargeData& chargeData,
                               const netkit::Commodity& pack);
  void OnQueryReply(const OrderKey& order, const netkit::Commodity& pack, const std::string& text);
  // Empties the card fields (number, date, CVC) or all six, and hides their notices.
  void EmptyFields(bool cardDataOnly);
  void HideFloatObjects();
  // The listener that marks a field's text as changed since its last check.
  void WatchField(std::size_t index);

  // A field is checked again only when its text changed (the notice and the result follow
  // from the text alone); the expiry date also once a second, since its check reads the clock.
  std::array<bool, kFieldCount> dirty_{};
  std::array<bool, kFieldCount> valid_{};
  double nextDateCheck_ = 0;
  // The pack of the attempt whose reply is held (a Commodity is copied, never copy-assigned).
  std::optional<netkit::Commodity> launchPack_;
};

}  // namespace deposit

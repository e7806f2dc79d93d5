#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "deposit/order_book.h"
#include "deposit/pay_center_response.h"
#include "netkit/api/charge.h"
#include "netkit/kit/scene_singleton.h"
#include "platform/core/callback.h"
#include "platform/core/object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace deposit {

// The deposit panel: the price of the pack being bought, the three payment channels, close and
// contact. CoinPackStore shows it with a pack; PayPal and Cash App start a deposit attempt here,
// the card opens the card form.
//
// A PayPal or Cash App tap makes a fresh attempt (a new order id every time) and launches it by
// the setting isPayCenter: at the payment center, whose reply opens the payment page in
// WebViewCanvas (step "webview") or says the payment is complete (step "complete": the order is
// queried here, and a paid order fires the success event and closes the panel); or at the game
// server (ChargeCreateRequest), whose reply opens the payment page unless risk control holds the
// order. The page's confirmation is WebViewCanvas's. Every failed step hands the Failed notice
// to the kit's notification routine; a failed order query also fires the failure event, a
// refused launch fires none. The panel stays shown through a launch and its confirmation.
//
// Each attempt keeps the pack it started with: its launch, its order query and the web view
// report that pack in the charge events, whatever the panel shows when the reply arrives. A
// reply that says success but carries no data, or a payment page without its end markers, is a
// failure of that step.
//
// An order enters the pending orders (PendingOrders) when its launch gives its number, before
// its page opens or its query goes: the payment center's order_no, the game server's order_id.
// The query's answer is recorded there, and a paid order fires the success event only the first
// time it is reported paid (the panel closes either way).
//
// Objects found by path when it is created (then it hides itself): "No_Main/Info" with the
// price label "Amount/Value" and the channel buttons "Channels/OnPaypal", "Channels/OnCredit",
// "Channels/OnCashApp" (renamed "paypal", "credit_card" and "cash_app"); the close button
// "No_Main/OnClose" and the contact button "No_Main/Contact/Button".
class DepositInfoUI : public netkit::SceneSingleton<DepositInfoUI> {
  ENGINE_COMPONENT(DepositInfoUI)
 public:
  static constexpr const char* channel_key_paypal = "paypal";
  static constexpr const char* channel_key_credit_card = "credit_card";
  static constexpr const char* channel_key_cash_app = "cash_app";
  // The support e-mail's body around the device lines ({0}).
  static constexpr const char* SupportEmailBody =
      "{0}\n------------------------------\nPlease tell us how can we help you:\n";
  // The waiting cell of the panel's requests ("PayC_DepositInfoUI" at the payment center).
  static constexpr const char* kWaitName = "DepositInfoUI";

  engine::Ref<engine::Text> text_amount;  // the price label
  engine::Ref<engine::Button> OnPaypal, OnCredit, OnCashApp;
  engine::Ref<engine::Button> closeBtn, contactUsBtn;
  netkit::Commodity commodity;  // the pack shown; an attempt keeps the one it started with
  // The last game-server charge reply (code 0).
  static inline std::shared_ptr<netkit::ChargeCreateResponse> chargeCreateResponse;

  // Opens the card form with the pack. The card form sets it; until then the card channel only
  // logs that there is no card form and the panel stays.
  engine::Callback<void(const netkit::Commodity&)> showCardForm;

  // Binds the objects above and hides the panel.
  void Awake_() override;
  // Every activation sets the price label.
  void OnEnable() override;

  // Keeps the pack and shows the panel. While it is already shown the label keeps the old
  // price until the next activation or OnRefreshUI.
  void Show(netkit::Commodity _commodity);
  // The label: "$" and the price as a money text ("$5", "$500").
  void UpdateUI();
  void OnRefreshUI();
  void ClosePanel();
  void CloseUI();
  void OnCloseBtn();
  void OnContactUsBtn();

  // Opens the support e-mail with the platform (see SupportEmailUrl).
  static void SendServiceEmail();
  // "mailto:" + the support address + "?subject=Contact us&body=" + the body, the body holding
  // the local user id, the app version, the device model and the OS name, then SupportEmailBody's
  // lines; characters a URI may not hold (blanks, line breaks, ...) percent-encoded, "?", "&",
  // "=" and ":" as they are.
  static std::string SupportEmailUrl();

  // A channel button: "paypal", "cash_app" (a deposit attempt) or "credit_card" (the card form,
  // then the panel closes); any other key does nothing.
  void OnCharge(const std::string& channel_key);
  void OnPaypalCharge_PayC(netkit::DepositChargeData chargeData);
  void OnCashAppCharge_PayC(netkit::DepositChargeData chargeData);

  // The launches of an attempt of the shown pack.
  void LaunchPaypalCharge_PayC(netkit::DepositChargeData chargeData);
  void LaunchCashAppCharge_PayC(netkit::DepositChargeData chargeData);
  void OnPaypalCharge_BS(netkit::DepositChargeData chargeData);
  void OnCashAppCharge_BS(netkit::DepositChargeData chargeData);
  // The order query of a completed payment-center launch, and its result, for the attempt's pack.
  void ConfirmCommitPaypalCharge_PayC(const std::string& order_no, netkit::Commodity pack);
  void ConfirmCommitCashAppCharge_PayC(const std::string& order_no, netkit::Commodity pack);
  void ConfirmResultPaypalCharge_PayC(const QueryOrderResponse& response, const OrderKey& order,
                                      const netkit::Commodity& pack);
  void ConfirmResultCashAppCharge_PayC(const QueryOrderResponse& response, const OrderKey& order,
                                       const netkit::Commodity& pack);

  // What a payment-center launch reply says, read from the channel's reply record.
  struct LaunchReply {
    std::optional<std::int32_t> status;
    std::string errorString;
    bool hasData = false;
    std::string step, order_no, url;
    std::optional<Monitor> monitor;
  };

 private:
  struct Channel;
  static const Channel& PaypalChannel();
  static const Channel& CashAppChannel();

  void Launch_PayC(const Channel& channel, netkit::DepositChargeData chargeData);
  void OnLaunchReply(const Channel& channel, const netkit::DepositChargeData& chargeData,
                     const netkit::Commodity& pack, const LaunchReply& reply);
  void ConfirmCommit_PayC(const Channel& channel, const std::string& order_no,
                          netkit::Commodity pack);
  void OnQueryReply(const Channel& channel, const OrderKey& order, const netkit::Commodity& pack,
                    const std::string& text);
  void ConfirmResult_PayC(const QueryOrderResponse& response, const OrderKey& order,
                          const netkit::Commodity& pack);
  void Charge_BS(const Channel& channel, netkit::DepositChargeData chargeData);
  void OnChargeCreateReply(const Channel& channel, const netkit::Commodity& pack,
                           const std::shared_ptr<netkit::ChargeCreateResponse>& reply);
};

}  // namespace deposit

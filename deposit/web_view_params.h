#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "netkit/api/charge.h"

namespace deposit {

// What a launch hands to the payment web view (WebViewCanvas::Show): the page, the order and the
// end-of-payment markers. The screen owns its copy from then on. A text or list that a route
// leaves unset is empty.
//
// How the callers fill it (PayPal and Cash App through the payment center | through the game
// server | the card form):
//   deposite_type  "paypal" / "cash_app"          | "paypal" / "cash_app"         | "credit_card"
//   order_no       order_no of the launch reply   | empty                         | as the first
//   order_id       the attempt's app_order_id     | order_id of the charge reply  | as the first
//   charge_id      the attempt's charge_id        | charge_id of the charge reply | as the first
//   url            url of the reply               | url of the reply              | as the first
//   sub_string     the reply's monitor markers    | the reply's monitor markers   | as the first
//   currency       the attempt's currency         | empty                         | as the first
//   javascripts    empty                          | empty                         | the scripts
//                                                                                   of its reply
// (the card form's scripts are the card reply's, through HelperToJavaScript).
struct WebViewParams {
  std::string deposite_type;   // "paypal", "cash_app" or "credit_card": the panel a payment closes
  std::int32_t charge_id = 0;  // the coin pack's id, or the game server's charge id
  std::string order_id;        // the order id the game server knows (the app's own on the
                               // payment-center routes)
  std::string order_no;        // the payment center's order number
  std::string channel;
  std::string url;  // the payment page
  std::string currency;
  std::vector<std::string> sub_string;  // the payment is over when the page address holds one
  // Page scripts, each for the pages whose address holds its sub_string. `script` arrives as
  // Base64 text; DeBase64JS (run by Show) decodes it.
  std::vector<netkit::JavaScript> javascripts;

  // The page of a payment-center launch of `type`: the reply's order number, page and end
  // markers with the attempt's order id, pack id and currency (the first column above).
  static WebViewParams ForPayCenterLaunch(std::string type, const netkit::DepositChargeData& charge,
                                          std::string order_no, std::string url,
                                          std::vector<std::string> markers);

  // Replaces every script by its Base64-decoded text. A script that is not Base64 text is left
  // out (logged by its marker, never by content), so that it cannot hide a later script for the
  // same page.
  void DeBase64JS();
  // Whether `target` contains any of the markers (byte for byte, case-sensitive); false for an
  // empty target or no markers. An empty marker is in every non-empty address.
  bool CheckChargeEnd(const std::string& target) const;
  // The script of the first entry, in order, whose sub_string is in `target`; "" when none.
  std::string CheckEvaluateJavaScript(const std::string& target) const;
  // The developer panel's view of the scripts: for each, " <size=36><color=#ff0000ff>sub_string=",
  // the marker, "</color></size>\nscript=", the script and a line break.
  std::string JavaScriptsToString() const;
};

}  // namespace deposit

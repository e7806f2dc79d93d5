/*
 * Fills the record for a payment page and then answers, by plain substring search in a page
 * address, whether the payment is over and which script the page gets. DeBase64JS has to run
 * before CheckEvaluateJavaScript, which otherwise returns the Base64 text, and only once, since a
 * second pass would try to decode plain scripts.
 */
#include "deposit/web_view_params.h"

#include <optional>
#include <utility>

#include "netkit/util/helper_funcs.h"
#include "platform/core/log.h"

namespace deposit {

WebViewParams WebViewParams::ForPayCenterLaunch(std::string type,
                                                const netkit::DepositChargeData& charge,
                                                std::string order_no, std::string url,
                                                std::vector<std::string> markers) {
  WebViewParams params;
  params.deposite_type = std::move(type);
  params.charge_id = charge.charge_id;
  // Two order ids travel side by side: this one comes from the attempt, order_no from the caller.
  params.order_id = charge.app_order_id;
  params.order_no = std::move(order_no);
  params.url = std::move(url);
  params.currency = charge.currency;
  params.sub_string = std::move(markers);
  return params;
}

void WebViewParams::DeBase64JS() {
  std::vector<netkit::JavaScript> decoded;
  decoded.reserve(javascripts.size());
  // Survivors move into a new list in their old order, which matters because the first match wins
  // later.
  for (netkit::JavaScript& js : javascripts) {
    engine::Result<std::string> text = netkit::HelperFuncs::Base64StringToString(js.script);
    if (!text) {
      engine::Log::Error("WebViewParams: the page script for \"" +
                         engine::Log::Escape(js.sub_string) +
                         "\" is not Base64 text; it is left out");
      continue;
    }
    js.script = std::move(*text);
    decoded.push_back(std::move(js));
  }
  javascripts = std::move(decoded);
}

bool WebViewParams::CheckChargeEnd(const std::string& target) const {
  if (target.empty()) return false;
  for (const std::string& marker : sub_string) {
    if (target.find(marker) != std::string::npos) return true;
  }
  return false;
}

std::string WebViewParams::CheckEvaluateJavaScript(const std::string& target) const {
  for (const netkit::JavaScript& js : javascripts) {
    // With entries "pay" and then "pay/card", the address "pay/card/1" gets the script of "pay",
    // so a narrower marker must come first.
    if (target.find(js.sub_string) != std::string::npos) return js.script;
  }
  return {};
}

std::string WebViewParams::JavaScriptsToString() const {
  std::string out;
  for (const netkit::JavaScript& js : javascripts) {
    out += " <size=36><color=#ff0000ff>sub_string=";
    out += js.sub_string;
    out += "</color></size>\nscript=";
    out += js.script;
    out += "\n";
  }
  return out;
}

}  // namespace deposit

#pragma once

namespace engine {
struct GameHooks;
}

// The runner's part of the deposit module. Commands:
//   page URL                  the payment page navigates to URL (page started, then page
//                             finished)
//   page-close                the payment page's close request (its close button, window.close())
//   page-script-result CODE   the result code that the next script added to a page or evaluated
//                             in one completes with (without one queued: "0")
//   pause, resume             the application's pause and resume notification
// Dump fields, after the game's state:
//   webView        {"shown", "url", "buyStatus", "scriptsAdded", "evaluations"} (scripts by count
//                  only)
//   notifications  the texts handed to the kit's notification routine since the last dump
//   deposit        {"panelShown", "cardFormShown", "packId", "price", "confirmInteractable",
//                  "fields", "pendingOrders", "creditedOrders"} (the deposit panel, the card
//                  form, the pack the panel holds, its price label as it reads, whether the card
//                  form's confirm button takes taps, the card form's fields by object name, each
//                  {"text", "notice"}: the card number masked but for its last four digits, the
//                  expiry date and the CVC masked whole; the orders whose payment is not known
//                  yet, each {"orderNo", "packId", "asks"}, oldest first; the count of the
//                  credited orders the data folder keeps)
//   chargeEvents   [{"event": "success"|"failed", "id": pack id}, ...]: the charge events fired
//                  since the last dump
void AddDepositRunner(engine::GameHooks& hooks);

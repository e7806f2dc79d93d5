#pragma once
#include "netkit/util/json_helper.h"

namespace engine {
class Scene;
}

namespace deposit {

class DepositInfoUI;
class WebViewCanvas;

// Adds "DepositInfoUI" as a root object, active (its creation hook hides it), on a canvas of its
// own above the game's screens and below the payment web view: "No_Main" (a backdrop that keeps
// taps from the screens below) with the board "Info" (title, the price "Amount/Value" under its
// caption, and the channel buttons "Channels/OnPaypal", "Channels/OnCredit",
// "Channels/OnCashApp"), the close button "OnClose" and the contact button "Contact/Button"
// under the board. Layout and colours come from the "DepositInfoUI" object of
// config/deposit.json; a value that is missing, of another type or out of range is logged with
// the value used instead. A paid payment-center order of PayPal or Cash App in `payment` closes
// this panel.
DepositInfoUI* BuildDepositInfoUI(engine::Scene& scene, WebViewCanvas* payment);

// The runner's view of the deposit screens: {"panelShown", "cardFormShown", "packId", "price"}.
// panelShown: the deposit panel is shown; cardFormShown: the card form is (false while the game
// has none); packId: the id of the pack the panel holds (0 before the first); price: the price
// label as it reads.
netkit::Json DepositState();

}  // namespace deposit

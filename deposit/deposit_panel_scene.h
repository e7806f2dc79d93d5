#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "netkit/util/json_helper.h"
#include "platform/core/math.h"
#include "platform/ui/ui_builder.h"

namespace engine {
class ConfigValue;
class GameObject;
class Scene;
}  // namespace engine

namespace deposit {

class DepositInfoUI;
class WebViewCanvas;

// The look of the deposit screens.
constexpr const char* kDepositConfig = "config/deposit.json";
// The parsed kDepositConfig, or an empty object (logged) when it cannot be read.
nlohmann::json ReadDepositConfig();

// A deposit screen's objects as BuildPanelCanvas makes them.
struct PanelObjects {
  engine::GameObject* root;  // on the screen's canvas
  engine::GameObject* main;  // "No_Main", its backdrop
};
// The root object `name` of a deposit screen on a canvas of its own (the sorting order
// look["canvasSortingOrder"], `sortingOrder` by default; laid out for 1080x1920, matching width
// and height halfway), with the backdrop "No_Main" over the whole screen in `backdrop`, which
// keeps taps from the screens below.
PanelObjects BuildPanelCanvas(engine::Scene& scene, const std::string& name,
                              const engine::ConfigValue& look, int sortingOrder,
                              engine::Color backdrop);
// A button's look on the deposit screens: the "Button" sprite in `color` with a bold label of
// `fontSize`, at the most half the button's height, in `textColor`.
engine::ButtonLook PanelButtonLook(engine::Color color, engine::Vector2 size, int fontSize,
                                   engine::Color textColor);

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

// The runner's view of the deposit screens: {"panelShown", "cardFormShown", "packId", "price",
// "confirmInteractable", "fields"}. panelShown: the deposit panel is shown; cardFormShown: the
// card form is; packId: the id of the pack the panel holds (0 before the first); price: the
// price label as it reads; confirmInteractable: the card form is shown and its confirm button
// takes taps; fields: the card form's fields by path, each {"text", "notice"}, the card data
// masked (CreditCardUI::FieldsState; {} without a card form).
netkit::Json DepositState();

}  // namespace deposit

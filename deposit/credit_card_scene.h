#pragma once

namespace engine {
class Scene;
}

namespace deposit {

class CreditCardUI;
class DepositInfoUI;
class WebViewCanvas;

// Adds "CreditCardUI" as a root object, active (its creation hook hides it), on a canvas of its
// own above the deposit panel and below the payment web view and the waiting indicator:
// "No_Main" (a backdrop that keeps taps from the screens below) with the board "Board" (its
// title), the scroll view "ScrollView" over the board with the six fields under
// "Viewport/Content" (each a validating field's object, CreditCardUI::FieldSpecs), the confirm
// button "OnConfirm" and the close button "_OnClose_" under the board; then the full-screen
// catcher "ClickCVC" (a clear button). The CVC field carries the help button "Title/HelpBtn"
// and the hint "FloatCVC", which opens upwards from the field's top over the fields above it.
// Layout and colours come from the "CreditCardUI" object of config/deposit.json; a value that is
// missing, of another type or out of range is logged with the value used instead.
//
// Connects the deposit screens: the card channel of `panel` opens the form with its pack, and
// a paid card order of `payment` (at the payment center) closes the form without bringing the
// deposit panel back. Either may be none.
CreditCardUI* BuildCreditCardUI(engine::Scene& scene, DepositInfoUI* panel, WebViewCanvas* payment);

}  // namespace deposit

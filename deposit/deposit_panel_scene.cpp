/*
 * Builds the deposit panel's object tree from checked config values and reports the deposit
 * screens' state as JSON. BuildDepositInfoUI reads the config, turns its section into a Style,
 * makes the canvas and backdrop, lays the board and then the footer on it, and adds the
 * DepositInfoUI component last. The board's rows are placed by a running sum of Style values, so a
 * larger title or price pushes down the rows below it. DepositState changes nothing: it looks up
 * the panel and the card form through Instance() and copes with either being null.
 */
#include "deposit/deposit_panel_scene.h"

#include <algorithm>
#include <optional>
#include <string>

#include "deposit/credit_card_ui.h"
#include "deposit/deposit_info_ui.h"
#include "deposit/web_view_canvas.h"
#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace deposit {

using engine::Color;
using engine::ConfigValue;
using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
using netkit::Json;
namespace ui = engine::ui;

namespace {

constexpr const char* kSection = "DepositInfoUI";
constexpr const char* kBoardSprite = "Board";
// Fixed for this panel, whereas the web view screen takes its button sprite from the config.
constexpr const char* kButtonSprite = "Button";

// The panel's look: each number of the "DepositInfoUI" object checked against its range, a
// refused one logged with the value used instead.
struct Style {
  // The first argument is the accepted range and the second the shipped value: titleFontSize takes
  // 8 to 200 and is 72 by default. Colours are given a shipped value only.
  explicit Style(const ConfigValue& look)
      : boardSize(look["boardSize"].Vec2({300, 1920}, {860, 1160})),
        boardY(look["boardY"].Float({-900, 900}, 80)),
        margin(look["margin"].Float({0, 200}, 40)),
        buttonSize(look["buttonSize"].Vec2({60, 1000}, {640, 130})),
        footerButtonSize(look["footerButtonSize"].Vec2({60, 1000}, {370, 130})),
        spacing(look["spacing"].Float({0, 200}, 30)),
        titleFontSize(look["titleFontSize"].Int({8, 200}, 72)),
        captionFontSize(look["captionFontSize"].Int({8, 200}, 40)),
        priceFontSize(look["priceFontSize"].Int({8, 300}, 110)),
        buttonFontSize(look["buttonFontSize"].Int({8, 200}, 56)),
        backdropColor(look["backdropColor"].ColorValue({0, 0, 0, 0.65f})),
        boardColor(look["boardColor"].ColorValue({0.97f, 0.96f, 0.92f, 1})),
        textColor(look["textColor"].ColorValue({0.12f, 0.12f, 0.16f, 1})),
        captionColor(look["captionColor"].ColorValue({0.12f, 0.12f, 0.16f, 0.6f})),
        buttonTextColor(look["buttonTextColor"].ColorValue({1, 1, 1, 1})),
        paypalColor(look["paypalColor"].ColorValue({0.2f, 0.55f, 0.95f, 1})),
        cardColor(look["cardColor"].ColorValue({0.55f, 0.36f, 0.85f, 1})),
        cashAppColor(look["cashAppColor"].ColorValue({0.2f, 0.72f, 0.35f, 1})),
        closeColor(look["closeColor"].ColorValue({0.32f, 0.35f, 0.45f, 1})),
        contactColor(look["contactColor"].ColorValue({0.2f, 0.55f, 0.95f, 1})) {}

  // The size is passed in because the label's cap depends on it: channel and footer buttons share
  // buttonFontSize but may differ in height.
  engine::ButtonLook Button(Color color, const Vector2& size) const {
    return PanelButtonLook(color, size, buttonFontSize, buttonTextColor);
  }

  // No initialiser above reads another member, so the order here carries no dependency. Lengths
  // are units of the 1080x1920 layout, not screen pixels.
  Vector2 boardSize;
  float boardY, margin;
  Vector2 buttonSize, footerButtonSize;
  float spacing;
  int titleFontSize, captionFontSize, priceFontSize, buttonFontSize;
  Color backdropColor, boardColor, textColor, captionColor, buttonTextColor, paypalColor, cardColor,
      cashAppColor, closeColor, contactColor;
};

// A child of `parent` hanging from its top edge, `top` below it.
GameObject* FromTop(engine::Scene& scene, const std::string& name, Transform* parent, float top,
                    Vector2 size) {
  // Anchors and pivot all sit at the top centre and y grows upwards, hence the minus sign: a top
  // of 40 puts the child's upper edge 40 below the parent's.
  return ui::Object(scene, name, parent, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, size);
}

engine::Text* TextFromTop(engine::Scene& scene, const std::string& name, Transform* parent,
                          float top, Vector2 size, const std::string& text, int fontSize,
                          Color color, bool bold) {
  GameObject* go = FromTop(scene, name, parent, top, size);
  engine::Text* label = ui::Label(go, text, fontSize, color, TextAnchor::MIDDLE_CENTER);
  label->bold = bold;
  return label;
}

// The board: the title, the price under its caption, "Pay with" and the three channels; the
// footer's buttons lie along its bottom (see BuildDepositInfoUI).
void BuildInfo(engine::Scene& scene, const Style& s, Transform* main) {
  GameObject* info = ui::Object(scene, "Info", main, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0, s.boardY}, s.boardSize);
  ui::Fill(info, s.boardColor, true)->sprite = kBoardSprite;
  Transform* board = info->transform();
  const float width = s.boardSize.x - 2 * s.margin;

  // Distance from the board's upper edge to the next row. With shipped values the title starts at
  // 40, the price group at 170.8, "Pay with" at 399.8 and the channels at 470.8; they end at
  // 920.8, above the footer, which begins at 990 on the 1160 high board.
  float top = s.margin;
  const float titleHeight = s.titleFontSize * 1.4f;
  TextFromTop(scene, "Title", board, top, {width, titleHeight}, "Buy Coins", s.titleFontSize,
              s.textColor, true);
  top += titleHeight + s.spacing;

  const float captionHeight = s.captionFontSize * 1.4f;
  const float priceHeight = s.priceFontSize * 1.3f;
  // The two labels hang from this group, so their offsets restart at 0. "Value" is created empty
  // and gets no price here.
  GameObject* amount = FromTop(scene, "Amount", board, top, {width, captionHeight + priceHeight});
  TextFromTop(scene, "Label", amount->transform(), 0, {width, captionHeight}, "Price",
              s.captionFontSize, s.captionColor, false);
  TextFromTop(scene, "Value", amount->transform(), captionHeight, {width, priceHeight}, "",
              s.priceFontSize, s.textColor, true);
  top += captionHeight + priceHeight + s.spacing;

  TextFromTop(scene, "PayWith", board, top, {width, captionHeight}, "Pay with", s.captionFontSize,
              s.captionColor, false);
  top += captionHeight + s.spacing / 2;

  const Vector2 button = s.buttonSize;
  // Room for exactly three buttons and the two gaps between them, 450 with shipped values; a
  // further row in the table below needs this height changed too.
  GameObject* channels =
      FromTop(scene, "Channels", board, top, {button.x, 3 * button.y + 2 * s.spacing});
  const struct {
    const char* name;
    const char* text;
    Color color;
  } buttons[] = {{"OnPaypal", "PayPal", s.paypalColor},
                 {"OnCredit", "Credit Card", s.cardColor},
                 {"OnCashApp", "Cash App", s.cashAppColor}};
  // Counted from the top of "Channels", not of the board: the shipped buttons start at 0, 160 and
  // 320.
  float y = 0;
  for (const auto& b : buttons) {
    GameObject* go = FromTop(scene, b.name, channels->transform(), y, button);
    ui::MakeButton(scene, go, b.text, s.Button(b.color, button));
    y += button.y + s.spacing;
  }
}

}  // namespace

nlohmann::json ReadDepositConfig() {
  const engine::Result<std::string> text = engine::Resources::LoadText(kDepositConfig);
  // With exceptions turned off, parse returns a discarded value for broken text, and a failed load
  // gives a null one. Neither is an object, so the single test below catches both, as well as
  // valid JSON of another kind such as an array.
  nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!root.is_object()) {
    engine::Log::Warning(std::string(kDepositConfig) +
                         (text ? " is not a JSON object" : " is missing") +
                         "; the deposit screens use their shipped look");
    // Callers index the result by section name, so they get an object even on failure, and each
    // key is then simply absent.
    return nlohmann::json::object();
  }
  return root;
}

PanelObjects BuildPanelCanvas(engine::Scene& scene, const std::string& name,
                              const ConfigValue& look, int sortingOrder, Color backdrop) {
  // Laid out for 1080x1920, matching width and height halfway.
  const engine::CanvasScaler scaler{{1080, 1920}, 0.5f};
  GameObject* root =
      ui::MakeCanvas(scene, name, nullptr,
                     look["canvasSortingOrder"].Int({-32768, 32767}, sortingOrder), scaler)
          ->gameObject();
  // Made before any content, so what the caller later adds under it is drawn on top of the
  // backdrop.
  GameObject* main = ui::StretchedObject(scene, "No_Main", root->transform());
  ui::Fill(main, backdrop, true);
  return {root, main};
}

// The cap looks at the height alone and drops fractions: at the shipped 130 it is 65 and a size of
// 56 stays, at 60 it is 30 and 56 shrinks to 30, at 115 it is 57.
engine::ButtonLook PanelButtonLook(Color color, Vector2 size, int fontSize, Color textColor) {
  // A label never outgrows its button.
  return {kButtonSprite, color, std::min(fontSize, static_cast<int>(size.y * 0.5f)), textColor};
}

DepositInfoUI* BuildDepositInfoUI(engine::Scene& scene, WebViewCanvas* payment) {
  const nlohmann::json config = ReadDepositConfig();
  const ConfigValue look = ConfigValue(config, kDepositConfig)[kSection];
  const Style s(look);

  // 700 keeps the panel below the web view canvas, whose shipped order is 800. The config can move
  // either one, so the two values have to be kept in step.
  const PanelObjects panelObjects =
      BuildPanelCanvas(scene, "DepositInfoUI", look, 700, s.backdropColor);
  GameObject* root = panelObjects.root;
  GameObject* main = panelObjects.main;
  // Has to run before the footer is made, since later siblings are drawn over earlier ones.
  BuildInfo(scene, s, main->transform());

  // Inside the board, along its bottom: Contact on the left, Close on the right, within its
  // margins. They are the panel's own children, drawn over the board.
  const Vector2 footer{
      std::min(s.footerButtonSize.x, (s.boardSize.x - 2 * s.margin - s.spacing) / 2),
      s.footerButtonSize.y};
  // Measured from the backdrop's centre to the footer's centre: 80 - 580 + 40 + 65 = -395 with
  // shipped values. The width above is cut to half the free board width, here 375, so the shipped
  // 370 passes unchanged.
  const float footerY = s.boardY - s.boardSize.y / 2 + s.margin + footer.y / 2;
  // Half a button plus half the gap: 200 puts Contact at -385 to -15 and Close at 15 to 385,
  // inside the margins at 390 either side.
  const float footerX = footer.x / 2 + s.spacing / 2;
  GameObject* contact = ui::Object(scene, "Contact", main->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {-footerX, footerY}, footer);
  // The button is a child filling "Contact", unlike "OnClose", which carries its button itself;
  // the path "Contact/Button" depends on this.
  GameObject* contactButton = ui::StretchedObject(scene, "Button", contact->transform());
  ui::MakeButton(scene, contactButton, "Contact us", s.Button(s.contactColor, footer));
  GameObject* close = ui::Object(scene, "OnClose", main->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {footerX, footerY}, footer);
  ui::MakeButton(scene, close, "Close", s.Button(s.closeColor, footer));

  // Added once the whole tree stands, so its creation hook runs with every child in place.
  auto* panel = root->AddComponent<DepositInfoUI>();
  if (payment) {
    // The callback is stored in the payment screen and can be called after this panel is gone, so
    // it holds a Ref and tests it on each call instead of keeping the bare pointer. The assignment
    // replaces a callback set earlier.
    engine::Ref<DepositInfoUI> ref(panel);
    payment->closeDepositPanel = [ref] {
      if (ref) ref->ClosePanel();
    };
  }
  return panel;
}

Json DepositState() {
  const DepositInfoUI* panel = DepositInfoUI::Instance();
  Json state = Json::object();
  state["panelShown"] = panel && panel->gameObject()->activeSelf();
  const CreditCardUI* form = CreditCardUI::Instance();
  const bool formShown = form && form->gameObject()->activeSelf();
  state["cardFormShown"] = formShown;
  state["packId"] = panel ? panel->commodity.id : 0;
  state["price"] = panel && panel->text_amount ? panel->text_amount->text : std::string();
  // Tied to formShown, so a hidden form reports false even if its button was left interactable.
  state["confirmInteractable"] = formShown && form->btn_confirm && form->btn_confirm->interactable;
  // Depends on the form existing, not on its being shown, so a hidden form still lists its fields.
  state["fields"] = form ? form->FieldsState() : Json::object();
  return state;
}

}  // namespace deposit

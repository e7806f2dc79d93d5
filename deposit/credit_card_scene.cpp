#include "deposit/credit_card_scene.h"

#include <algorithm>
#include <string>

#include "deposit/credit_card_ui.h"
#include "deposit/deposit_info_ui.h"
#include "deposit/deposit_panel_scene.h"
#include "deposit/notice_input_field_look.h"
#include "deposit/web_view_canvas.h"
#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace deposit {

using engine::Color;
using engine::ConfigValue;
using engine::GameObject;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
namespace ui = engine::ui;

namespace {

constexpr const char* kSection = "CreditCardUI";
constexpr const char* kBoardSprite = "Board";

// What each field shows while it is empty, in the order of CreditCardUI::FieldSpecs.
constexpr const char* kPlaceholders[CreditCardUI::kFieldCount] = {
    "1234 5678 9012 3456", "MM/YY", "123", "First name", "Last name", "name@example.com"};

// The form's look: each number of the "CreditCardUI" object checked against its range, a
// refused one logged with the value used instead.
struct Style {
  explicit Style(const ConfigValue& look)
      : boardSize(look["boardSize"].Vec2({300, 1920}, {960, 1740})),
        boardY(look["boardY"].Float({-900, 900}, 0)),
        margin(look["margin"].Float({0, 200}, 36)),
        titleFontSize(look["titleFontSize"].Int({8, 200}, 64)),
        fieldSpacing(look["fieldSpacing"].Float({0, 200}, 14)),
        footerButtonSize(look["footerButtonSize"].Vec2({60, 1000}, {420, 130})),
        spacing(look["spacing"].Float({0, 200}, 30)),
        buttonFontSize(look["buttonFontSize"].Int({8, 200}, 56)),
        helpButtonSize(look["helpButtonSize"].Float({20, 300}, 52)),
        helpButtonX(look["helpButtonX"].Float({0, 1000}, 112)),
        hintTitleFontSize(look["hintTitleFontSize"].Int({8, 200}, 30)),
        hintFontSize(look["hintFontSize"].Int({8, 200}, 26)),
        backdropColor(look["backdropColor"].ColorValue({0, 0, 0, 0.65f})),
        boardColor(look["boardColor"].ColorValue({0.97f, 0.96f, 0.92f, 1})),
        textColor(look["textColor"].ColorValue({0.12f, 0.12f, 0.16f, 1})),
        buttonTextColor(look["buttonTextColor"].ColorValue({1, 1, 1, 1})),
        confirmColor(look["confirmColor"].ColorValue({0.2f, 0.72f, 0.35f, 1})),
        closeColor(look["closeColor"].ColorValue({0.32f, 0.35f, 0.45f, 1})),
        helpColor(look["helpColor"].ColorValue({0.55f, 0.36f, 0.85f, 1})),
        hintColor(look["hintColor"].ColorValue({0.13f, 0.15f, 0.24f, 1})),
        hintTextColor(look["hintTextColor"].ColorValue({1, 1, 1, 0.92f})),
        cardColor(look["cardColor"].ColorValue({0.78f, 0.82f, 0.9f, 1})),
        codeColor(look["codeColor"].ColorValue({1.0f, 0.84f, 0.3f, 1})) {
    field.width = look["fieldWidth"].Float({200, 1080}, 860);
    field.titleHeight = look["fieldTitleHeight"].Float({10, 300}, 54);
    field.boxHeight = look["fieldBoxHeight"].Float({30, 400}, 112);
    field.noticeHeight = look["fieldNoticeHeight"].Float({10, 300}, 48);
    field.markSize = field.boxHeight * 0.52f;
    field.titleFontSize = look["fieldTitleFontSize"].Int({8, 200}, 36);
    field.textFontSize = look["fieldTextFontSize"].Int({8, 200}, 42);
    field.noticeFontSize = look["fieldNoticeFontSize"].Int({8, 200}, 30);
    field.titleColor = look["fieldTitleColor"].ColorValue({0.12f, 0.12f, 0.16f, 0.85f});
    field.noticeColor = look["noticeColor"].ColorValue({0.82f, 0.22f, 0.2f, 1});
    cvcFieldWidth = std::min(look["cvcFieldWidth"].Float({200, 1080}, 300), field.width);
  }

  engine::ButtonLook Button(Color color, const Vector2& size) const {
    return PanelButtonLook(color, size, buttonFontSize, buttonTextColor);
  }

  Vector2 boardSize;
  float boardY, margin;
  int titleFontSize;
  float fieldSpacing;
  Vector2 footerButtonSize;
  float spacing;
  int buttonFontSize;
  float helpButtonSize, helpButtonX;
  float cvcFieldWidth;  // at most the fields' width
  int hintTitleFontSize, hintFontSize;
  Color backdropColor, boardColor, textColor, buttonTextColor, confirmColor, closeColor, helpColor,
      hintColor, hintTextColor, cardColor, codeColor;
  NoticeInputFieldLook field;
};

// A card seen from the back: the magnetic stripe, the signature strip and the code at its end.
void BuildCardPicture(engine::Scene& scene, const Style& s, Transform* hint, Vector2 at,
                      Vector2 size) {
  GameObject* card = ui::Object(scene, "Card", hint, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, at, size);
  ui::Fill(card, s.cardColor, false)->sprite = kBoardSprite;
  const float strip = size.y * 0.2f;
  ui::Fill(ui::Object(scene, "Stripe", card->transform(), {0, 1}, {1, 1}, {0.5f, 1},
                      {0, -size.y * 0.14f}, {0, strip}),
           {0.1f, 0.1f, 0.13f, 1}, false);
  const float stripTop = -size.y * 0.14f - strip - size.y * 0.12f;
  ui::Fill(ui::Object(scene, "Signature", card->transform(), {0, 1}, {0, 1}, {0, 1},
                      {size.x * 0.08f, stripTop}, {size.x * 0.62f, strip}),
           {0.97f, 0.96f, 0.92f, 1}, false);
  GameObject* code =
      ui::Object(scene, "Code", card->transform(), {0, 1}, {0, 1}, {0, 1},
                 {size.x * 0.72f, stripTop + strip * 0.15f}, {size.x * 0.22f, strip * 1.3f});
  ui::Fill(code, s.codeColor, false);
  GameObject* digits = ui::StretchedObject(scene, "Digits", code->transform());
  ui::Label(digits, "123", static_cast<int>(strip * 0.75f), s.textColor, TextAnchor::MIDDLE_CENTER)
      ->bold = true;
}

// The CVC field's help button beside its title, and the hint beside the field: in the room its
// narrow box leaves on the right, as tall as its title and box, so that it covers no other field
// (it opens from its middle). The field's notice line keeps the form's whole width.
void BuildCvcHelp(engine::Scene& scene, const Style& s, GameObject* cvcField) {
  Transform* title = cvcField->transform()->Find("Title");
  GameObject* help = ui::Object(scene, "HelpBtn", title, {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                                {s.helpButtonX, 0}, {s.helpButtonSize, s.helpButtonSize});
  ui::MakeButton(scene, help, "?", s.Button(s.helpColor, {s.helpButtonSize, s.helpButtonSize}));
  const float room = s.field.width - s.cvcFieldWidth;
  if (Transform* notice = cvcField->transform()->Find("Notice/Text")) {
    auto* rt = notice->gameObject()->GetComponent<engine::RectTransform>();
    rt->SetSizeDelta({rt->sizeDelta().x + room, rt->sizeDelta().y});
  }

  const Vector2 size{room - s.fieldSpacing, s.field.titleHeight + s.field.boxHeight};
  GameObject* hint = ui::Object(scene, "FloatCVC", cvcField->transform(), {1, 1}, {1, 1}, {0, 0.5f},
                                {s.fieldSpacing, -size.y / 2}, size);
  ui::Fill(hint, s.hintColor, true)->sprite = kBoardSprite;
  const float margin = std::min(s.margin, size.y * 0.1f);
  // A card's proportions, 1.585:1, at half the hint's height.
  const Vector2 card{size.y * 0.5f * 1.585f, size.y * 0.5f};
  BuildCardPicture(scene, s, hint->transform(), {margin, 0}, card);
  const float left = 2 * margin + card.x;
  const float titleHeight = s.hintTitleFontSize * 1.3f;
  const float textWidth = size.x - left - margin;
  GameObject* heading = ui::Object(scene, "Title", hint->transform(), {0, 1}, {0, 1}, {0, 1},
                                   {left, -margin}, {textWidth, titleHeight});
  ui::Label(heading, "CVC", s.hintTitleFontSize, s.hintTextColor, TextAnchor::MIDDLE_LEFT)->bold =
      true;
  GameObject* body =
      ui::Object(scene, "Text", hint->transform(), {0, 1}, {0, 1}, {0, 1},
                 {left, -margin - titleHeight}, {textWidth, size.y - 2 * margin - titleHeight});
  ui::Label(body, "The last 3 digits on the back of your card (4 on the front of some cards).",
            s.hintFontSize, s.hintTextColor, TextAnchor::UPPER_LEFT);
}

// The scroll view over the board, below its title and above its buttons, with the six fields
// one under another.
void BuildFields(engine::Scene& scene, const Style& s, Transform* main, float top) {
  const float height = s.boardSize.y - top - 2 * s.margin - s.footerButtonSize.y;
  const float boardTop = s.boardY + s.boardSize.y / 2;
  GameObject* view = ui::Object(scene, "ScrollView", main, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1},
                                {0, boardTop - top}, {s.field.width, height});
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  GameObject* viewport = ui::StretchedObject(scene, "Viewport", view->transform());
  viewport->AddComponent<engine::RectMask2D>();
  const float step = s.field.Height() + s.fieldSpacing;
  const float contentHeight = static_cast<float>(CreditCardUI::kFieldCount) * step - s.fieldSpacing;
  GameObject* content = ui::Object(scene, "Content", viewport->transform(), {0, 1}, {1, 1},
                                   {0.5f, 1}, {0, 0}, {0, contentHeight});
  scroll->content = content->GetComponent<engine::RectTransform>();
  scroll->viewport = viewport->GetComponent<engine::RectTransform>();

  for (std::size_t i = 0; i < CreditCardUI::kFieldCount; ++i) {
    const CreditCardUI::FieldSpec& spec = CreditCardUI::FieldSpecs()[i];
    GameObject* field = BuildNoticeInputFieldObject(scene, content->transform(), spec.path,
                                                    kPlaceholders[i], spec.mode, s.field);
    field->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {0, -static_cast<float>(i) * step});
    if (i == CreditCardUI::kCVC) {
      // Three or four digits need a short box: it keeps the left edge of the others.
      auto* rt = field->GetComponent<engine::RectTransform>();
      rt->SetSizeDelta({s.cvcFieldWidth, rt->sizeDelta().y});
      rt->SetAnchoredPosition({(s.cvcFieldWidth - s.field.width) / 2, rt->anchoredPosition().y});
      BuildCvcHelp(scene, s, field);
    }
  }
}

}  // namespace

CreditCardUI* BuildCreditCardUI(engine::Scene& scene, DepositInfoUI* panel,
                                WebViewCanvas* payment) {
  const nlohmann::json config = ReadDepositConfig();
  const ConfigValue look = ConfigValue(config, kDepositConfig)[kSection];
  const Style s(look);

  const PanelObjects objects = BuildPanelCanvas(scene, "CreditCardUI", look, 750, s.backdropColor);
  GameObject* root = objects.root;
  GameObject* main = objects.main;

  GameObject* board = ui::Object(scene, "Board", main->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {0, s.boardY}, s.boardSize);
  ui::Fill(board, s.boardColor, true)->sprite = kBoardSprite;
  const float titleHeight = s.titleFontSize * 1.4f;
  GameObject* title =
      ui::Object(scene, "Title", board->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                 {0, -s.margin}, {s.boardSize.x - 2 * s.margin, titleHeight});
  ui::Label(title, "Credit Card", s.titleFontSize, s.textColor, TextAnchor::MIDDLE_CENTER)->bold =
      true;
  BuildFields(scene, s, main->transform(), s.margin + titleHeight + s.spacing / 2);

  // Along the board's bottom: Confirm on the left, Close on the right.
  const Vector2 footer = s.footerButtonSize;
  const float footerY = s.boardY - s.boardSize.y / 2 + s.margin + footer.y / 2;
  const float footerX = footer.x / 2 + s.spacing / 2;
  GameObject* confirm = ui::Object(scene, "OnConfirm", main->transform(), {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {0.5f, 0.5f}, {-footerX, footerY}, footer);
  ui::MakeButton(scene, confirm, "Confirm", s.Button(s.confirmColor, footer));
  GameObject* close = ui::Object(scene, "_OnClose_", main->transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {0.5f, 0.5f}, {footerX, footerY}, footer);
  ui::MakeButton(scene, close, "Close", s.Button(s.closeColor, footer));

  // Clear, over the whole form: a tap anywhere closes the CVC hint.
  GameObject* catcher = ui::StretchedObject(scene, "ClickCVC", root->transform());
  auto* button = catcher->AddComponent<engine::Button>();
  button->targetGraphic = ui::Fill(catcher, {0, 0, 0, 0}, true);

  auto* form = root->AddComponent<CreditCardUI>();
  engine::Ref<CreditCardUI> ref(form);
  if (panel) {
    panel->showCardForm = [ref](const netkit::Commodity& pack) {
      if (ref) ref->Show(pack);
    };
  }
  if (payment) {
    payment->closeCardForm = [ref] {
      if (ref) ref->CloseUI();
    };
  }
  return form;
}

}  // namespace deposit

/*
 * Builds the payment web view's screen from checked config values and reports its state as JSON.
 * BuildWebViewCanvas makes the canvas, then the device panel with the inactive page template and
 * the toolbar, then the hidden editor, and attaches the WebViewCanvas component once all of these
 * exist. The order also decides drawing: the toolbar lies over the page's frame and the editor
 * over the device panel. Style carries the values the builders share, while some others, such as
 * toolbarColor and descHeight, are read from the config section where they are used. WebViewState
 * only reads, and accepts a missing screen, view or scripted platform.
 */
#include "deposit/deposit_scene.h"

#include <string>
#include <vector>

#include "deposit/deposit_panel_scene.h"
#include "deposit/web_view_canvas.h"
#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "platform/webview/scripted_web_view_platform.h"
#include "platform/webview/web_view.h"

namespace deposit {

using engine::Color;
using engine::ConfigValue;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using netkit::Json;

namespace {

constexpr const char* kSection = "WebViewCanvas";

struct Style {
  explicit Style(const ConfigValue& look)
      : toolbarHeight(look["toolbarHeight"].Float({60, 600}, 170)),
        margin(look["margin"].Float({0, 200}, 24)),
        buttonSize(look["buttonSize"].Vec2({40, 600}, {220, 116})),
        fontSize(look["fontSize"].Int({8, 200}, 52)),
        descFontSize(look["descFontSize"].Int({8, 200}, 30)),
        buttonSprite(TextOf(look["buttonSprite"], "Button")),
        textColor(look["textColor"].ColorValue({1, 1, 1, 1})),
        fieldColor(look["fieldColor"].ColorValue({0.97f, 0.96f, 0.92f, 1})),
        fieldTextColor(look["fieldTextColor"].ColorValue({0.12f, 0.12f, 0.16f, 1})),
        placeholderColor(look["placeholderColor"].ColorValue({0.12f, 0.12f, 0.16f, 0.45f})),
        buttonColor(look["buttonColor"].ColorValue({0.2f, 0.55f, 0.95f, 1})),
        goColor(look["goColor"].ColorValue({0.2f, 0.72f, 0.35f, 1})),
        closeColor(look["closeColor"].ColorValue({0.32f, 0.35f, 0.45f, 1})) {}

  // A text value, or `shipped` (logged when the value is there but no text).
  static std::string TextOf(const ConfigValue& v, const std::string& shipped) {
    // An absent key is normal and stays quiet; only a value of another type, such as a number, is
    // logged. An empty string counts as text and is returned as it is.
    if (v.absent()) return shipped;
    if (v.json().is_string()) return v.json().get<std::string>();
    // The warning names the key, escaped for the log, and the text used instead, but does not
    // print the refused value.
    engine::Log::Warning(engine::Log::Escape(v.name()) + ": not a text, using \"" + shipped + "\"");
    return shipped;
  }

  float toolbarHeight, margin;
  Vector2 buttonSize;
  int fontSize, descFontSize;
  std::string buttonSprite;
  Color textColor, fieldColor, fieldTextColor, placeholderColor, buttonColor, goColor, closeColor;
};

using engine::ui::Fill;
using engine::ui::Label;
namespace ui = engine::ui;

// A button in the game's style: its rounded background and a bold "Label" child.
void MakeButton(engine::Scene& scene, const Style& s, GameObject* go, const std::string& text,
                Color color) {
  // The font size goes in as configured, without the half-height cap that PanelButtonLook applies
  // on the deposit panel.
  ui::MakeButton(scene, go, text, {s.buttonSprite, color, s.fontSize, s.textColor});
}

// A one-line entry: its background, the "Text" it shows and the "Placeholder" while empty.
void MakeField(engine::Scene& scene, const Style& s, GameObject* go, const std::string& hint) {
  // One image does two jobs: it is the visible box and, as targetGraphic below, the graphic the
  // input field works with.
  engine::Image* background = Fill(go, s.fieldColor, true);
  background->sprite = s.buttonSprite;
  auto* field = go->AddComponent<engine::InputField>();
  field->targetGraphic = background;
  // The children stretch with the field, so this is a difference from its size, not a size: -48
  // with the shipped margin leaves 24 free on the left and on the right.
  const Vector2 inset{-2 * s.margin, 0};
  GameObject* text =
      ui::Object(scene, "Text", go->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, inset);
  field->textComponent =
      Label(text, "", s.descFontSize, s.fieldTextColor, engine::TextAnchor::MIDDLE_LEFT);
  // Shares the rectangle, font size and alignment of "Text", so the hint sits exactly where the
  // typed text will appear.
  GameObject* placeholder = ui::Object(scene, "Placeholder", go->transform(), {0, 0}, {1, 1},
                                       {0.5f, 0.5f}, {0, 0}, inset);
  field->placeholder =
      Label(placeholder, hint, s.descFontSize, s.placeholderColor, engine::TextAnchor::MIDDLE_LEFT);
}

// The toolbar along the top of the device panel: Back and Go on the left, the address field
// between them and Close on the right; the description hangs below it.
void BuildToolbar(engine::Scene& scene, const Style& s, const ConfigValue& look,
                  Transform* device) {
  // Stretched between the upper corners, so the width of 0 means as wide as the device panel; only
  // the height is a real measure.
  GameObject* toolbar =
      ui::Object(scene, "Toolbar", device, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, s.toolbarHeight});
  Fill(toolbar, look["toolbarColor"].ColorValue({0.09f, 0.11f, 0.19f, 1}), true);
  const Vector2 button = s.buttonSize;
  // The buttons and the field are anchored at half the toolbar's height, so 0 centres them
  // vertically whatever toolbarHeight is.
  const float y = 0;

  GameObject* back = ui::Object(scene, "Back", toolbar->transform(), {0, 0.5f}, {0, 0.5f},
                                {0, 0.5f}, {s.margin, y}, button);
  MakeButton(scene, s, back, "Back", s.buttonColor);
  GameObject* close = ui::Object(scene, "Close", toolbar->transform(), {1, 0.5f}, {1, 0.5f},
                                 {1, 0.5f}, {-s.margin, y}, button);
  MakeButton(scene, s, close, "Close", s.closeColor);
  // Placed from the right edge, past Close and two margins: with shipped values Close covers 24 to
  // 244 from that edge and Go, at 0.6 of a button's width, 268 to 400.
  GameObject* go = ui::Object(scene, "Go", toolbar->transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f},
                              {-2 * s.margin - button.x, y}, {button.x * 0.6f, button.y});
  MakeButton(scene, s, go, "Go", s.goColor);

  // Between Back and Go.
  const float left = 2 * s.margin + button.x;
  // Three margins, Close's full width and Go's 0.6 of one, 424 with shipped values. The factor 1.6
  // has to follow Go's width above, or the field would overlap Go or leave a gap.
  const float right = 3 * s.margin + button.x * 1.6f;
  // Stretched horizontally with its pivot on the left, so it starts at left and its width is the
  // toolbar's less both sides: 1080 - (268 + 424) = 388 on a canvas 1080 wide.
  GameObject* field = ui::Object(scene, "InputField", toolbar->transform(), {0, 0.5f}, {1, 0.5f},
                                 {0, 0.5f}, {left, y}, {-(left + right), button.y});
  MakeField(scene, s, field, "https://");

  const float descHeight = look["descHeight"].Float({20, 600}, 96);
  // Anchored to the toolbar's bottom edge with its pivot on top, so it hangs outside the toolbar
  // and overlaps the top of the page's frame without making that frame smaller.
  GameObject* descView = ui::Object(scene, "DescScrollView", toolbar->transform(), {0, 0}, {1, 0},
                                    {0.5f, 1}, {0, 0}, {0, descHeight});
  Fill(descView, look["descColor"].ColorValue({0, 0, 0, 0.65f}), true);
  auto* scroll = descView->AddComponent<engine::ScrollRect>();
  GameObject* viewport = ui::StretchedObject(scene, "Viewport", descView->transform());
  // Cuts off whatever part of the content reaches beyond the viewport, which a description longer
  // than descHeight would otherwise draw over the page.
  viewport->AddComponent<engine::RectMask2D>();
  GameObject* content = ui::Object(scene, "Content", viewport->transform(), {0, 1}, {1, 1},
                                   {0.5f, 1}, {0, 0}, {-2 * s.margin, descHeight});
  Label(content, "", s.descFontSize, s.textColor, engine::TextAnchor::MIDDLE_LEFT);
  // The scroll view does not find its parts by name; both references are set here, after the
  // objects exist.
  scroll->content = content->GetComponent<engine::RectTransform>();
  scroll->viewport = viewport->GetComponent<engine::RectTransform>();
}

// The developer panel: the four fields one under another, Copy beside the scripts, Commit and
// Close at the bottom.
void BuildEditor(engine::Scene& scene, const Style& s, const ConfigValue& look, Transform* root) {
  // A child of the canvas root and not of "MobilePlatform", so it can be shown or hidden
  // independently of the device panel.
  GameObject* editor = ui::StretchedObject(scene, "Editor", root);
  Fill(editor, look["backdropColor"].ColorValue({0.09f, 0.11f, 0.19f, 0.97f}), true);
  const float row = s.buttonSize.y;
  // Offsets from the top edge are negative. With shipped values the fields start at -170, -310,
  // -450 and -590, and the last, 348 high, ends at -938.
  float top = -s.toolbarHeight;
  // Each name is both the object's name and its placeholder hint. "js" is also compared below and
  // looked up again for the Copy button, so renaming it means changing all three places.
  for (const char* name : {"order_id", "end_url", "url_params", "js"}) {
    // The scripts take three rows.
    const float height = std::string(name) == "js" ? 3 * row : row;
    GameObject* field = ui::Object(scene, name, editor->transform(), {0, 1}, {1, 1}, {0.5f, 1},
                                   {0, top}, {-2 * s.margin, height});
    MakeField(scene, s, field, name);
    top -= height + s.margin;
  }
  Transform* js = editor->transform()->Find("js");
  // A child of the scripts field, in its lower right corner, one row high out of the field's
  // three.
  GameObject* copy =
      ui::Object(scene, "Copy", js, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {s.buttonSize.x, row});
  MakeButton(scene, s, copy, "Copy", s.buttonColor);
  const Vector2 wide{s.buttonSize.x * 1.4f, s.buttonSize.y};
  // Pivots on its lower right corner while Close pivots on its lower left, so the two lie either
  // side of the centre line with two margins, 48 by default, between them.
  GameObject* commit = ui::Object(scene, "Commit", editor->transform(), {0.5f, 0}, {0.5f, 0},
                                  {1, 0}, {-s.margin, s.toolbarHeight}, wide);
  MakeButton(scene, s, commit, "Commit", s.goColor);
  GameObject* close = ui::Object(scene, "Close", editor->transform(), {0.5f, 0}, {0.5f, 0}, {0, 0},
                                 {s.margin, s.toolbarHeight}, wide);
  MakeButton(scene, s, close, "Close", s.closeColor);
  // Only the editor's own switch is turned off; its children stay active in themselves and show
  // again as soon as it is activated.
  editor->SetActive(false);
}

}  // namespace

WebViewCanvas* BuildWebViewCanvas(engine::Scene& scene) {
  const nlohmann::json config = ReadDepositConfig();
  // Both values are named locals declared after config, so the parsed JSON outlives every read
  // made through look in this function.
  const ConfigValue look = ConfigValue(config, kDepositConfig)[kSection];
  const Style s(look);

  // Laid out for 1080x1920, matching width and height halfway.
  GameObject* root =
      ui::MakeCanvas(scene, "WebViewCanvas", nullptr,
                     look["canvasSortingOrder"].Int({-30000, 30000}, 800), {{1080, 1920}, 0.5f})
          ->gameObject();

  // The device panel keeps taps from the game while the page is open.
  GameObject* device = ui::StretchedObject(scene, "MobilePlatform", root->transform());
  // The editor reads the same key, so one backdropColor value tints both backdrops.
  Fill(device, look["backdropColor"].ColorValue({0.09f, 0.11f, 0.19f, 0.97f}), true);

  // The page's frame, below the toolbar; on the desktop the page shows in a browser window of
  // frameSize pixels over the game's window.
  GameObject* temp = ui::Object(scene, WebViewCanvas::kTemplateName, device->transform(), {0, 0},
                                {1, 1}, {0.5f, 0}, {0, 0}, {0, -s.toolbarHeight});
  // Anchored at the bottom with toolbarHeight taken off its stretched height, the frame ends where
  // the toolbar begins: 1920 - 170 = 1750 high on a canvas 1920 high.
  Fill(temp, look["pageColor"].ColorValue({1, 1, 1, 1}), true);
  auto* view = temp->AddComponent<engine::WebView>();
  view->frameSize = look["frameSize"].Vec2({100, 8192}, {540, 960});
  // Stays inactive as the template for the page; the name constant it is created under is the one
  // WebViewCanvas declares, so both sides agree on it.
  temp->SetActive(false);

  BuildToolbar(scene, s, look, device->transform());
  BuildEditor(scene, s, look, root->transform());
  // Comes last so that the component starts with the template, toolbar and editor already under
  // its object.
  return root->AddComponent<WebViewCanvas>();
}

Json WebViewState() {
  Json state = Json::object();
  const WebViewCanvas* screen = WebViewCanvas::Instance();
  const engine::WebView* view = screen ? screen->webView.get() : nullptr;
  // An object marked for destruction can still be reached for a while; treating it as gone makes
  // "shown" false and "url" empty at once.
  if (view && view->gameObject()->destroyPending()) view = nullptr;
  // activeInHierarchy also covers a hidden parent: the view's own switch may be on while the
  // device panel is off.
  state["shown"] = view && view->gameObject()->activeInHierarchy() && !view->closed();
  // Needs only a view, so a hidden or closed one still reports its address.
  state["url"] = view ? view->url() : std::string();
  state["buyStatus"] = screen ? screen->buyStatus : 0;
  // The counters belong to the scripted platform and not to the view, so they are reported even
  // when there is no view.
  const engine::ScriptedWebViewPlatform* scripted = engine::ScriptedWebViewPlatform::Current();
  state["scriptsAdded"] = scripted ? scripted->scriptsAdded() : 0;
  state["evaluations"] = scripted ? scripted->evaluations() : 0;
  return state;
}

}  // namespace deposit

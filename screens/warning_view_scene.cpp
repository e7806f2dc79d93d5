/*
 * Creates the popup's objects from the top down, with the view first, its board under it, and the
 * title, text and button under the board, then ties the text and the button back to the view.
 */
#include "screens/warning_view_scene.h"

#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/warning_view.h"

using engine::ui::TextAt;

WarningView* BuildWarningView(engine::UiBuilder& ui, const engine::ConfigValue& cfg,
                              engine::Transform* canvas, const std::string& name) {
  const nlohmann::json& popup = cfg["popups"][name].json();
  auto* view = ui.MakeView<WarningView>(name, canvas, true, false);
  engine::Image* board = ui.ImageObject("PopupBoard", view->transform());
  engine::Transform* t = board->transform();
  engine::Text* title = ui.TextObject("PopupTitle", t);
  title->text = TextAt(popup, "title");
  engine::Text* text = ui.TextObject("PopupText", t);
  text->text = TextAt(popup, "text");
  view->warningTxt = text;
  // Without an "okButton" entry, HintView's button would be named HintViewOkButton, the name a
  // click by name has to use.
  engine::ui::Bind(ui.MakeButton(TextAt(popup, "okButton", name + "OkButton"), t, "PopupButton"),
                   view, &WarningView::HideView);
  return view;
}

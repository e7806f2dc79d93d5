/*
 * Creates the popup's objects and stores in the view the references that it later fills and
 * slides. The texts and the bar are parented to the board, so moving the board carries them along.
 */
#include "screens/achie_view_scene.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/achie_view.h"
#include "screens/screens_look.h"

AchieView* BuildAchieView(engine::UiBuilder& ui, engine::Transform* canvas) {
  auto* view = ui.MakeView<AchieView>("AchieView", canvas, false, false);
  engine::Image* board = ui.ImageObject("AchieBoard", view->transform());
  engine::Transform* t = board->transform();
  view->achieBoard = board->GetComponent<engine::RectTransform>();
  ui.TextObject("AchieTitle", t);
  view->achieName = ui.TextObject("AchieName", t);
  view->achieDes = ui.TextObject("AchieDes", t);
  view->achieBonusCoin = ui.TextObject("AchieBonusCoin", t);
  // The bar's text comes back through the pointer, its image as the result.
  view->progressImage = ProgressBar(ui, t, "Achie", &view->progressTxt);
  return view;
}

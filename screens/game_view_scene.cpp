/*
 * Assembles the object tree of the in-level screen and wires it to its GameView: each button is
 * bound to a GameView handler, and the objects the view has to change later are stored in its
 * fields. The level, coin and undo numbers are not filled in here; that is the job of
 * GameView::InitView.
 */
#include "screens/game_view_scene.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/game_view.h"

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Transform;
using engine::ui::Bind;

GameView* BuildGameView(engine::UiBuilder& ui, Transform* canvas) {
  auto* view = ui.MakeView<GameView>("GameView", canvas, false, true);
  Transform* root = view->transform();
  view->levelTxt = ui.TextObject("LevelText", root);
  Bind(ui.MakeButton("ProfileButton", root), view, &GameView::ShowProfile);
  Bind(ui.MakeButton("LevelBonusButton", root), view, &GameView::ShowLevelBonusView);
  Image* board = ui.ImageObject("CoinBoard", root);
  view->coinIconInBoard = ui.ImageObject("CoinIcon", board->transform())->transform();
  view->coinTxt = ui.TextObject("CoinText", board->transform());
  Bind(ui.MakeButton("ShopButton", root), view, &GameView::ShowShop);
  Button* replay = ui.MakeButton("ReplayButton", root);
  Bind(replay, view, &GameView::Replay);
  // Kept, like hintBtn below, because the guided step disables these two buttons; the other
  // buttons are bound without being stored.
  view->replayBtn = replay;

  Image* mask = ui.ImageObject("BoosterMask", root, true);
  view->boosterMask = mask->gameObject();
  // Starts inactive, as does the pointer built last; GameView::ShowTutorial brings up both.
  mask->gameObject()->SetActive(false);

  GameObject* booster = ui.Object("Booster", root);
  view->booster = booster;
  Button* undo = ui.MakeButton("UndoButton", booster->transform());
  Bind(undo, view, &GameView::Undo);
  view->remainUndoTxt = ui.TextObject("UndoCount", undo->transform());
  view->undoRWIcon = ui.ImageObject("UndoPrice", undo->transform())->gameObject();
  view->undoDes = ui.TextObject("UndoDes", undo->transform())->gameObject();
  Button* hint = ui.MakeButton("HintButton", booster->transform());
  Bind(hint, view, &GameView::ShowHintView);
  view->hintBtn = hint;
  // Despite the field's name this is a text object; the field holds a GameObject, so an image or a
  // text fits equally.
  view->hintRWIcon = ui.TextObject("HintPrice", hint->transform())->gameObject();
  Bind(ui.MakeButton("HintVideoButton", booster->transform()), view, &GameView::WatchAds);

  Image* pointer = ui.ImageObject("BoosterTut", root);
  // A child of the pointer, so that the text is hidden and shown together with it.
  ui.TextObject("BoosterTutText", pointer->transform());
  view->boosterTut = pointer->gameObject();
  pointer->gameObject()->SetActive(false);
  return view;
}

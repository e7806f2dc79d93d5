/*
 * Lays the caller's element values over the screens' configuration, then builds a canvas whose
 * single view component receives references to the objects it will change later. The banner and
 * the full-screen panel are separate subtrees of that canvas, each deactivated once it is filled,
 * so either can be shown without the other.
 */
#include "screens/ad_placeholder_view_scene.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/ad_placeholder_view.h"
#include "screens/screens_look.h"

using engine::Image;
using engine::Transform;
using nlohmann::json;

AdPlaceholderView* BuildAdPlaceholderView(engine::Scene& scene, const json& elements) {
  json cfg = ReadScreensConfig();
  // `all` refers into cfg, so the merge has to be finished before cfg goes to ScreensUi below.
  json& all = cfg["elements"];
  if (!all.is_object()) all = json::object();
  if (elements.is_object()) {
    // Replaces an element whole: {"x":1,"y":2} overlaid by {"x":5} becomes {"x":5}, without the y.
    for (const auto& [key, value] : elements.items()) all[key] = value;
  }
  engine::UiBuilder ui = ScreensUi(scene, cfg, "config/ads.json");
  engine::Canvas* canvas = ui.MakeCanvas("AdCanvas", nullptr, AD_CANVAS_SORTING_ORDER);
  // Sits on the canvas's own object, which stays active while the strip and the panel are hidden.
  auto* view = canvas->gameObject()->AddComponent<AdPlaceholderView>();

  // The banner strip first: the full-screen panel covers it.
  Image* strip = ui.ImageObject("AdBanner", canvas->transform(), true);
  ui.TextObject("AdBannerTag", strip->transform());
  view->bannerTxt = ui.TextObject("AdBannerText", strip->transform());
  view->banner = strip->gameObject();
  strip->gameObject()->SetActive(false);

  Image* panel = ui.ImageObject("AdPanel", canvas->transform(), true);
  Transform* root = panel->transform();
  view->titleTxt = ui.TextObject("AdTitle", root);
  Image* board = ui.ImageObject("AdBoard", root);
  ui.TextObject("AdBoardText", board->transform());
  view->noteTxt = ui.TextObject("AdNote", root);
  view->progressBar = ProgressBar(ui, root, "Ad", &view->countdownTxt);
  engine::ui::Bind(ui.MakeButton("AdCloseButton", root), view, &AdPlaceholderView::Close);
  view->panel = panel->gameObject();
  panel->gameObject()->SetActive(false);
  return view;
}

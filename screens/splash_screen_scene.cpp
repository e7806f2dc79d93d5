/*
 * Builds the splash as one cover object that carries both the canvas group and the component
 * fading it, with the texts as its children.
 */
#include "screens/splash_screen_scene.h"

#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"
#include "screens/screens_look.h"
#include "screens/splash_screen.h"

SplashScreen* BuildSplashScreen(engine::UiBuilder& ui, const engine::ConfigValue& cfg) {
  engine::Canvas* canvas = ui.MakeCanvas("SplashCanvas", nullptr,
                                         cfg["splashCanvasSortingOrder"].Int(kSortingOrder, 100));
  engine::Image* cover = ui.ImageObject("Splash", canvas->transform(), true);
  // The group sits on the cover itself, so its alpha applies to the title and subtitle below it
  // too, and one fade takes them all.
  auto* group = cover->gameObject()->AddComponent<engine::CanvasGroup>();
  auto* splash = cover->gameObject()->AddComponent<SplashScreen>();
  splash->canvasGroup = group;
  ui.TextObject("SplashTitle", cover->transform());
  ui.TextObject("SplashSubtitle", cover->transform());
  return splash;
}

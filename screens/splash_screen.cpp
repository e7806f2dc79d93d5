/*
 * Fades the launch overlay out once, after a delay, if it has a canvas group.
 */
#include "screens/splash_screen.h"

#include "screens/canvas_group_fade.h"

void SplashScreen::Start() {
  if (!canvasGroup) return;
  FadeCanvasGroup(canvasGroup, 0.0f, FADE_SECONDS, gameObject(), false).SetDelay(DELAY_SECONDS);
}

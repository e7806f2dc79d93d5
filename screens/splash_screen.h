#pragma once
#include "platform/core/component.h"
#include "platform/ui/canvas_group.h"

// The overlay that covers the game at launch. When it starts it keeps its alpha for
// DELAY_SECONDS, then fades to 0 over FADE_SECONDS and stops taking input. Its object stays
// active.
class SplashScreen : public engine::Component {
  ENGINE_COMPONENT(SplashScreen)
 public:
  static constexpr float DELAY_SECONDS = 1.0f;
  static constexpr float FADE_SECONDS = 0.5f;

  engine::Ref<engine::CanvasGroup> canvasGroup;

  void Start() override;
};

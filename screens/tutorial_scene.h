#pragma once
#include "platform/ui/ui_builder.h"

class Tutorial;

// Builds the tutorial "Tutorial": its two pointing hands in the world ("Hand1", "Hand2", placed
// by the "tutorial" section of `cfg`) and the guide text on a canvas of its own under it
// ("TutorialCanvas", sorting order "tutorialCanvasSortingOrder"), so that it goes with the
// tutorial object.
Tutorial* BuildTutorial(engine::UiBuilder& ui, const engine::ConfigValue& cfg);

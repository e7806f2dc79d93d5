#pragma once
#include "platform/ui/ui_builder.h"

class SplashScreen;

// Builds the splash overlay on a canvas of its own ("SplashCanvas", sorting order
// "splashCanvasSortingOrder" of `cfg`, above everything): the cover "Splash" (it keeps taps
// from what lies below while it shows) with its canvas group, title and subtitle.
SplashScreen* BuildSplashScreen(engine::UiBuilder& ui, const engine::ConfigValue& cfg);

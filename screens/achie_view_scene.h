#pragma once
#include "platform/ui/ui_builder.h"

class AchieView;

// Builds the achievement popup "AchieView" on `canvas`, hidden: its board with the title, the
// achievement's name, description and bonus, and its progress bar.
AchieView* BuildAchieView(engine::UiBuilder& ui, engine::Transform* canvas);

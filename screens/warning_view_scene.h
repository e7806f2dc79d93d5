#pragma once
#include <string>

#include "platform/ui/ui_builder.h"

class WarningView;

// Builds the message panel `name` ("WarningView", "LevelBonusView" or "HintView") on `canvas`,
// hidden: a board with its title and text, as the "popups" section of `cfg` gives them for
// `name`, and its OK button (the entry's "okButton", by default <name>OkButton).
WarningView* BuildWarningView(engine::UiBuilder& ui, const engine::ConfigValue& cfg,
                              engine::Transform* canvas, const std::string& name);

#pragma once
#include "platform/ui/ui_builder.h"

class GameView;

// Builds the in-level screen "GameView" on `canvas`, shown: the level label, the profile, level
// bonus and shop buttons (ProfileButton, LevelBonusButton, ShopButton), the coin board, the
// replay button (ReplayButton), the booster row with undo, hint and the hint video
// (UndoButton, HintButton, HintVideoButton), the booster mask and the booster guide, both
// hidden.
GameView* BuildGameView(engine::UiBuilder& ui, engine::Transform* canvas);

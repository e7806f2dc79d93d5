#pragma once
#include "platform/desktop/portable/scene_art.h"

// What the game registers with the desktop renderer: its painted sprites (GameSprites) and
// the drawers of the materials "Liquid" and "LiquidCover" (LiquidDrawer).
engine::SceneArt MakeGameArt();

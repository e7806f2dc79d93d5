#pragma once
#include <string_view>

#include "platform/desktop/portable/scene_art.h"

// What the game registers with the desktop renderer: its painted sprites (GameSprites) and
// the drawers of the materials "Liquid" and "LiquidCover" (LiquidDrawer).
// Its version is kGameArtVersion.
engine::SceneArt MakeGameArt();

// The version of the game's painters. The walls painted for the screen are kept in the data
// folder's cache under it: raise it with any change to how a wall is painted, or earlier runs'
// pictures would still be shown.
inline constexpr std::string_view kGameArtVersion = "1";

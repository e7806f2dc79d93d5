#pragma once
#include <vector>

#include "platform/session/game_session.h"

// The shop's part of the runner's dump, added after the game's state:
//   "shop"          {"tab": 0|1|2, "items": [{"owned": bool, "selected": bool}, ...]} for the
//                   tiles of the current tab, or null before the shop is initialised;
//   "skin"          the bottle skin the bottles show (index into the skin list), from the first
//                   bottle in play (else the locked extra bottle), or null;
//   "wall"          the wall shown (index into the wall list), or null;
//   "paletteIndex"  the palette in use (index into the level builder's palettes), or null.
void AddShopDumpFields(std::vector<engine::DumpField>& fields);

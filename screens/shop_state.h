#pragma once
#include <nlohmann/json.hpp>

// The shop's part of the runner's dump, added after the game's state:
//   "shop"          {"tab": 0|1|2, "items": [{"owned": bool, "selected": bool}, ...]} for the
//                   tiles of the current tab, or null before the shop is initialised;
//   "skin"          the bottle skin the bottles show (index into the skin list), from the first
//                   bottle in play (else the locked extra bottle), or null;
//   "wall"          the wall shown (index into the wall list), or null;
//   "paletteIndex"  the palette in use (index into the level builder's palettes), or null.
nlohmann::ordered_json ShopState();
nlohmann::ordered_json SkinState();
nlohmann::ordered_json WallState();
nlohmann::ordered_json PaletteState();

// Adds the four, in this order, to the backends' dump fields (a list of {name, value}).
template <class DumpFields>
void AddShopDumpFields(DumpFields& fields) {
  fields.push_back({"shop", ShopState});
  fields.push_back({"skin", SkinState});
  fields.push_back({"wall", WallState});
  fields.push_back({"paletteIndex", PaletteState});
}

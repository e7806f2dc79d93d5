#pragma once
#include <vector>

#include "platform/ui/ui_builder.h"
#include "puzzle/color_config.h"

class BGManager;
class BottleSkinManager;
class ShopView;

// Builds the shop "ShopView" on `canvas`, hidden: the title, the coin board, the three tab
// buttons (ShopTabBottles, ShopTabWalls, ShopTabPalettes), the grid of tiles with its template
// ShopItem0 (the others are cloned when the shop is initialised), the random unlock
// (ShopUnlockButton), the video (ShopVideoButton), the coin packs (CoinPackButton1 ..
// CoinPackButton7) and ShopCloseButton. The item lists and the tile look come from the "shop"
// section of `cfg`; the number of items is checked against the walls, the bottle skins and
// `palettes` (the level builder's, in shop order), whose tiles show their colours.
ShopView* BuildShopView(engine::UiBuilder& ui, const engine::ConfigValue& cfg,
                        engine::Transform* canvas, const BGManager* walls,
                        const BottleSkinManager* skins, const std::vector<ColorConfig>& palettes);

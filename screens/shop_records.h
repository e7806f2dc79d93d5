#pragma once
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"

// One tab of the shop (bottles, walls or palettes): what shows it selected or not.
struct ShopTab {
  // Fully opaque white while the tab is selected, fully transparent white otherwise.
  engine::Ref<engine::Image> SelectTab;
  // Shown while the tab is not selected.
  engine::Ref<engine::GameObject> UnSelectTab;
  // Shown while the tab is selected.
  engine::Ref<engine::GameObject> SelectContent;
  bool isSelect = false;
};

// One item of a shop tab: its name (shown on palette tiles only) and the sprite of its icon.
struct ItemShopData {
  std::string itemName;
  std::string itemSpr;
};

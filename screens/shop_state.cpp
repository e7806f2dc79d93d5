/*
 * Reports the cosmetics on display from what the live objects hold, not from the stored selection
 * keys. Every function starts at GameManager::instance and gives JSON null when an object it
 * depends on is absent. The skin and the wall are found by looking up the displayed sprite in its
 * list, the palette by comparing colours.
 */
#include "screens/shop_state.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/scene/sprite_renderer.h"
#include "puzzle/color_utils.h"
#include "puzzle/game_manager.h"
#include "puzzle/level_generator.h"
#include "puzzle/tube_controller.h"
#include "screens/bg_manager.h"
#include "screens/bottle_skin_manager.h"
#include "screens/shop_view.h"
#include "screens/ui_manager.h"

using nlohmann::ordered_json;

namespace {

template <class List, class Item>
ordered_json IndexIn(const List& list, const Item& item) {
  // The first equal entry wins, so of duplicates at 2 and 5 the result is 2. An item that is not
  // in the list gives null, not -1.
  auto it = std::find(list.begin(), list.end(), item);
  return it == list.end() ? ordered_json(nullptr) : ordered_json(it - list.begin());
}

}  // namespace

ordered_json ShopState() {
  GameManager* game = GameManager::instance;
  const ShopView* shop = game && game->uiManager ? game->uiManager->shopView.get() : nullptr;
  if (!shop || shop->itemShopUIList.empty()) return nullptr;
  ordered_json items = ordered_json::array();
  for (const auto& ref : shop->itemShopUIList) {
    const ItemShopUI* tile = ref.get();
    // A tile that is gone leaves no placeholder, so the entries after it move up by one.
    if (!tile) continue;
    items.push_back({{"owned", ShopView::IsOwned(shop->currentTab, tile->itemID)},
                     {"selected", tile == shop->currentItem.get()}});
  }
  return {{"tab", shop->currentTab}, {"items", std::move(items)}};
}

ordered_json SkinState() {
  GameManager* game = GameManager::instance;
  if (!game || !game->bottleSkinManager) return nullptr;
  const TubeController* bottle = nullptr;
  for (const auto& ref : game->tubeListInGame) {
    // The assignment is intended: the loop stops at the first live bottle, and a pass without one
    // leaves null, which lets hintTube be tried.
    if ((bottle = ref.get())) break;
  }
  if (!bottle && game->levelGen) bottle = game->levelGen->hintTube.get();
  if (!bottle || !bottle->bottleBodySR) return nullptr;
  return IndexIn(game->bottleSkinManager->tubeSkinList, bottle->bottleBodySR->sprite);
}

ordered_json WallState() {
  GameManager* game = GameManager::instance;
  const BGManager* walls = game ? game->bgManager.get() : nullptr;
  if (!walls || !walls->bgSpr) return nullptr;
  return IndexIn(walls->bgList, walls->bgSpr->sprite);
}

namespace {

// Order counts: the same colours in another order make a different palette. Comparing the sizes
// first keeps the index valid for both lists.
bool SamePalette(const ColorConfig& a, const ColorConfig& b) {
  if (a.colorList.size() != b.colorList.size()) return false;
  for (std::size_t i = 0; i < a.colorList.size(); ++i) {
    if (!ColorsEqual(a.colorList[i], b.colorList[i])) return false;
  }
  return true;
}

}  // namespace

ordered_json PaletteState() {
  GameManager* game = GameManager::instance;
  const LevelGenerator* builder = game ? game->levelGen.get() : nullptr;
  if (!builder) return nullptr;
  for (std::size_t i = 0; i < builder->colorConfig.size(); ++i) {
    if (SamePalette(builder->colorConfig[i], builder->currentColorConfig)) return i;
  }
  return nullptr;
}

/*
 * Runs the shop on one shared row of tiles that is re-skinned for whichever tab is open; ownership
 * and selection live in the preferences, not in the tiles. InitView builds the row and opens the
 * bottle tab. A tab change goes through TabButton, which loads the skins, looks up the stored
 * selection and then marks it, in that order because loading overwrites marks and frames. A tapped
 * tile arrives at CheckSelectItem, which stores the choice and then applies it to the game. Coins
 * are earned through the rewarded video and spent in UnlockItem, both by way of the game
 * controller.
 */
#include "screens/shop_view.h"

#include <string>

#include "ads/rewarded_video.h"
#include "deposit/coin_pack_store.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "puzzle/game_manager.h"
#include "puzzle/level_generator.h"
#include "screens/audio_manager.h"
#include "screens/bg_manager.h"
#include "screens/screen_access.h"
#include "screens/warning_view.h"

using engine::PlayerPrefs;

namespace {

// Both tables are indexed by the tab constants, so their order must follow BOTTLES_TAB, WALLS_TAB,
// PALETTES_TAB. The strings are keys of saved data: renaming one would lose what players already
// own or have selected.
const char* const kOwnershipPrefix[ShopView::TAB_COUNT] = {"Bottle", "Wall", "Palette"};
const char* const kSelectionKey[ShopView::TAB_COUNT] = {"CurrentBottle", "CurrentWall",
                                                        "CurrentPalette"};

bool ValidTab(int tab) { return tab >= 0 && tab < ShopView::TAB_COUNT; }

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The frame of a tile takes the sprite and the sprite's own size.
void SetFrame(ItemShopUI& tile, const std::string& sprite) {
  engine::Image* frame = tile.strokeImage.get();
  if (!frame) return;
  frame->sprite = sprite;
  // Comes after the sprite change, because the size is taken from the sprite that is set at this
  // moment.
  frame->SetNativeSize();
}

void SetMark(ItemShopUI& tile, const std::string& sprite) {
  if (tile.selectIcon) tile.selectIcon->sprite = sprite;
}

// A clone's name: the template's name without its trailing digits, then the index
// ("ShopItem0" gives "ShopItem1", "ShopItem2", ...), so that each tile has a name of its own.
std::string TileName(const std::string& templateName, int index) {
  // A name made of digits only strips to nothing, and the tile is then named by its index alone.
  std::string base = templateName;
  while (!base.empty() && base.back() >= '0' && base.back() <= '9') base.pop_back();
  return base + std::to_string(index);
}

}  // namespace

std::string ShopView::OwnershipKey(int tab, int item) {
  // An invalid tab gives the bare item number, which matches none of the prefixed ownership keys.
  return std::string(ValidTab(tab) ? kOwnershipPrefix[tab] : "") + std::to_string(item);
}

const char* ShopView::SelectionKey(int tab) { return ValidTab(tab) ? kSelectionKey[tab] : ""; }

bool ShopView::IsOwned(int tab, int item) {
  // An absent key reads 0 and so counts as locked. The tab is tested first, so an invalid one
  // never reaches the store.
  return ValidTab(tab) && PlayerPrefs::GetInt(OwnershipKey(tab, item)) == 1;
}

void ShopView::InitView() {
  // Emptied first because InitShopItem does not build over a row that already exists.
  itemShopUIList.clear();
  currentTab = BOTTLES_TAB;
  InitShopItem();
  SelectFlaskTab();
  // TabButton makes these same two calls after a switch. They matter here when the bottle tab is
  // already flagged as selected, because TabButton then returns before reaching them.
  GetCurrentSelectID();
  SelectedItem();
  if (GameManager* game = Game(); game && coinTxt)
    coinTxt->text = std::to_string(game->currentCoin);
}

void ShopView::ShowView() { BaseView::ShowView(); }

void ShopView::HideView() {
  BaseView::HideView();
  AudioManager::PlaySound(&AudioManager::clickBtn);
}

void ShopView::InitShopItem() {
  // Without a template the list stays empty, and the loading, lookup and marking methods then have
  // nothing to work on.
  if (!itemShopUIList.empty() || !itemShopUIPrefab) return;
  // With the template in place as tile 0 the loop starts at 1: a totalItem of 8 makes seven clones
  // with itemID 1 to 7. The template's own itemID is not set here and must already be 0, because
  // SelectedItem stores that field as the selection.
  itemShopUIList.push_back(itemShopUIPrefab);
  engine::Scene* scene = gameObject()->scene();
  engine::Transform* root =
      productRootTrs ? productRootTrs.get() : itemShopUIPrefab->transform()->parent();
  for (int i = 1; i < totalItem; ++i) {
    ItemShopUI* tile = scene->Instantiate(itemShopUIPrefab.get());
    if (!tile) continue;
    // The world placement is not kept, so the local position and scale set next decide where the
    // tile sits under its parent.
    tile->transform()->SetParent(root, false);
    tile->transform()->SetLocalPosition({0, 0, 0});
    tile->transform()->SetLocalScale({1, 1, 1});
    tile->gameObject()->SetName(TileName(itemShopUIPrefab->gameObject()->name(), i));
    tile->itemID = i;
    itemShopUIList.push_back(tile);
  }
}

void ShopView::SelectFlaskTab() { TabButton(BOTTLES_TAB); }

void ShopView::SelecWallTab() { TabButton(WALLS_TAB); }

void ShopView::SelecPalletesTab() { TabButton(PALETTES_TAB); }

void ShopView::TabButton(int tab) {
  // Tied to isShow, so that a tab chosen while the shop is not showing makes no click.
  if (isShow) AudioManager::PlaySound(&AudioManager::clickBtn);
  // A tap on the open tab ends here without a reload. The index is used unchecked, so callers must
  // pass 0 to TAB_COUNT - 1, as the three tab methods do.
  if (shopTab[static_cast<size_t>(tab)].isSelect) return;
  // All tabs are set, not just the two that change, so exactly one is selected afterwards whatever
  // flags they started with.
  for (int t = 0; t < TAB_COUNT; ++t) SelectTab(t == tab, shopTab[static_cast<size_t>(t)]);
  // Must be set before GetCurrentSelectID and SelectedItem, which read it to pick the preference
  // key.
  currentTab = tab;
  switch (tab) {
    case BOTTLES_TAB:
      LoadBottleShopList();
      break;
    case WALLS_TAB:
      LoadWallShopList();
      break;
    default:
      LoadPalettesShopList();
      break;
  }
  GetCurrentSelectID();
  SelectedItem();
}

void ShopView::SelectTab(bool select, ShopTab& tab) {
  if (tab.SelectTab) tab.SelectTab->color = engine::Color(1, 1, 1, select ? 1.0f : 0.0f);
  SetShown(tab.SelectContent, select);
  SetShown(tab.UnSelectTab, !select);
  tab.isSelect = select;
}

void ShopView::LoadBottleShopList() { LoadShopList(BOTTLES_TAB); }

void ShopView::LoadWallShopList() { LoadShopList(WALLS_TAB); }

void ShopView::LoadPalettesShopList() { LoadShopList(PALETTES_TAB); }

const std::vector<ItemShopData>& ShopView::ItemsOf(int tab) const {
  switch (tab) {
    case BOTTLES_TAB:
      return bottleDataList;
    case WALLS_TAB:
      return wallPaperDataList;
    default:
      return palettesDataList;
  }
}

// Re-skins the row for one tab. Each tile is drawn as unselected, the selected one included, so
// callers must follow with SelectedItem to bring the selection back.
void ShopView::LoadShopList(int tab) {
  const std::vector<ItemShopData>& items = ItemsOf(tab);
  const engine::Vector2 size = itemSize[static_cast<size_t>(tab)];
  // Bounded by both counts, so a totalItem larger than the row that was really built never indexes
  // past the list.
  for (int i = 0; i < totalItem && static_cast<size_t>(i) < itemShopUIList.size(); ++i) {
    ItemShopUI* tile = itemShopUIList[static_cast<size_t>(i)].get();
    if (!tile) continue;
    // An item list shorter than the row of tiles leaves the tile without an icon.
    const ItemShopData* item =
        static_cast<size_t>(i) < items.size() ? &items[static_cast<size_t>(i)] : nullptr;
    if (engine::Image* icon = tile->itemIcon.get()) {
      icon->sprite = item ? item->itemSpr : std::string();
      // The tabs share the icons but not their size, so the size is set again on every load.
      if (engine::RectTransform* rt = icon->rectTransform()) {
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::HORIZONTAL, size.x);
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::VERTICAL, size.y);
      }
    }
    if (engine::Text* name = tile->itemTxt.get()) {
      const bool shown = tab == PALETTES_TAB;
      // Outside the palette tab the label's object is hidden and its old text stays in it unseen,
      // until the palette tab writes it again.
      name->gameObject()->SetActive(shown);
      if (shown) name->text = item ? item->itemName : std::string();
    }
    const bool owned = IsOwned(tab, i);
    SetMark(*tile, unSelectSpr);
    SetFrame(*tile, owned ? strokeNormal : strokeLockSpr);
    SetShown(tile->itemLockMask, !owned);
    SetShown(tile->itemLock, !owned);
  }
}

void ShopView::GetCurrentSelectID() {
  if (itemShopUIList.empty()) {
    currentItem = engine::Ref<ItemShopUI>();
    return;
  }
  const char* key = SelectionKey(currentTab);
  int stored = PlayerPrefs::GetInt(key);
  // The stored value is used as a position: with 8 tiles, 7 is accepted while 8 and -1 fall back
  // to 0. The sign is tested before the cast, which would turn a negative into a huge unsigned
  // number. The replacement is not saved here; SelectedItem writes it.
  if (stored < 0 || static_cast<size_t>(stored) >= itemShopUIList.size()) {
    // A damaged store: the first item, which is always owned, stands in.
    engine::Log::Warning(std::string(key) + " " + std::to_string(stored) +
                         " names no shop item; item 0 is used");
    stored = 0;
  }
  currentItem = itemShopUIList[static_cast<size_t>(stored)];
}

void ShopView::SelectedItem() {
  if (isShow) AudioManager::PlaySound(&AudioManager::clickBtn);
  // Comes before the marking below, because it resets the selected tile along with the others.
  UnSelectAllItem();
  ItemShopUI* selected = currentItem.get();
  if (!selected) return;
  SetMark(*selected, selectSpr);
  SetFrame(*selected, strokeSelect);
  // Also overwrites an out-of-range index that GetCurrentSelectID has replaced by 0.
  PlayerPrefs::SetInt(SelectionKey(currentTab), selected->itemID);
}

void ShopView::UnSelectAllItem() {
  for (const auto& ref : itemShopUIList) {
    ItemShopUI* tile = ref.get();
    if (!tile) continue;
    SetMark(*tile, unSelectSpr);
    // A locked tile keeps the frame LoadShopList gave it. An owned one returns to the normal
    // frame, which takes the selected frame off the previous choice.
    if (IsOwned(currentTab, tile->itemID)) SetFrame(*tile, strokeNormal);
  }
}

void ShopView::CheckSelectItem() {
  ItemShopUI* focus = focusItem.get();
  // Ownership is looked up for the current tab, since the same tile stands for a different item on
  // each tab.
  if (!focus || !IsOwned(currentTab, focus->itemID)) return;
  currentItem = focus;
  // The order matters: SelectedItem writes the preference that ApplySelection reads back.
  SelectedItem();
  ApplySelection();
}

void ShopView::ApplySelection() {
  GameManager* game = Game();
  if (!game) return;
  const int index = PlayerPrefs::GetInt(SelectionKey(currentTab));
  switch (currentTab) {
    case WALLS_TAB:
      if (game->bgManager) game->bgManager->SetBG(index);
      break;
    case BOTTLES_TAB:
      if (game->levelGen) game->levelGen->UpdateBottleSkin(index);
      break;
    default:
      if (LevelGenerator* builder = game->levelGen.get()) {
        // Walls and bottles receive the index as it is, but a palette is looked up right here, so
        // the range is checked first: with 5 palettes, 4 is applied and 5 only logs.
        if (index >= 0 && static_cast<size_t>(index) < builder->colorConfig.size()) {
          builder->RefreshColor(builder->colorConfig[static_cast<size_t>(index)]);
        } else {
          engine::Log::Warning("CurrentPalette " + std::to_string(index) +
                               " names no palette; the colours stay");
        }
      }
      break;
  }
}

void ShopView::UnlockItem() {
  GameManager* game = Game();
  if (!game) return;
  // Exactly 400 coins are enough.
  if (game->currentCoin < UNLOCK_PRICE) {
    ShowMessage(WarningView::NO_ENOUGH_COINS);
    return;
  }
  std::vector<int> locked;
  for (int i = 0; i < totalItem; ++i) {
    if (PlayerPrefs::GetInt(OwnershipKey(currentTab, i)) == 0) locked.push_back(i);
  }
  if (!locked.empty()) {
    // The draw is a position in the locked list, not an item number: with items 2, 5 and 7 locked,
    // a draw of 1 unlocks item 5. Passing the size as the upper bound relies on Range leaving that
    // bound out.
    const int at = engine::Random::Range(0, static_cast<int>(locked.size()));
    PlayerPrefs::SetInt(OwnershipKey(currentTab, locked[static_cast<size_t>(at)]), 1);
    game->SubCoin(UNLOCK_PRICE);
  }
  // Redraws the row so that the new item loses its lock. This wipes the selection mark too, which
  // is why SelectedItem follows; currentItem itself has not changed.
  LoadShopList(currentTab);
  AudioManager::PlaySound(&AudioManager::waterFull);
  SelectedItem();
}

void ShopView::WatchAds() {
  AudioManager::PlaySound(&AudioManager::clickBtn);
  // An answer may come after the shop is destroyed, so the callbacks hold a Ref and test it
  // instead of using a bare this.
  engine::Ref<ShopView> self = this;
  // The first callback pays the reward, the second plays another video through ShowRWVideoAds.
  // Both lead to AddBonusCoinCB, so the amount is the same on either path.
  RequestRewardedVideo(
      [self](const Reward& reward) {
        if (self) self->EarnReward(reward);
      },
      [self] {
        if (self) self->ShowRWVideoAds();
      });
}

// The reward's own content is ignored; the amount is fixed by VIDEO_REWARD.
void ShopView::EarnReward(const Reward& /*reward*/) { AddBonusCoinCB(); }

void ShopView::AddBonusCoin(int index) {
  deposit::CoinPackStore* store = deposit::CoinPackStore::instance.get();
  if (!store) {
    engine::Log::Warning("ShopView: there is no coin-pack store; pack " + std::to_string(index) +
                         " cannot be bought");
    return;
  }
  store->CustomBuyProductId(index);
}

void ShopView::AddBonusCoinCB() {
  if (GameManager* game = Game()) game->AddCoin(VIDEO_REWARD);
}

void ShopView::ShowRWVideoAds() {
  engine::Ref<ShopView> self = this;
  PlayRewardedVideo([self] {
    if (self) self->AddBonusCoinCB();
  });
}

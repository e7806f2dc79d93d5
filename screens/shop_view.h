#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ads/reward.h"
#include "platform/core/math.h"
#include "platform/ui/text.h"
#include "screens/base_view.h"
#include "screens/item_shop_ui.h"
#include "screens/shop_records.h"

// The shop screen: three tabs of cosmetic items (bottle skins, wall backgrounds and colour
// palettes), one row of tiles that every tab re-skins, the unlock button, the rewarded video
// worth 250 coins, the coin-pack buttons that lead to the deposit panel and the coin label (kept
// by the coin operations of the game controller).
//
// Item 0 of each tab is owned from the first run. The only way to own another item is the
// unlock button: for 400 coins it unlocks one locked item of the current tab drawn at random.
// Tapping an owned tile selects it, stores the choice and applies it at once to the game
// behind the screen. Preferences (an absent key reads 0):
//   ownership  "Bottle<i>", "Wall<i>", "Palette<i>"  1 = owned
//   selection  "CurrentBottle", "CurrentWall", "CurrentPalette"  the selected item index
// The item index doubles as an index into the wall sprites, the bottle skins and the
// palettes of the level builder, so totalItem must not exceed any of them nor any item list.
class ShopView : public BaseView {
  ENGINE_COMPONENT(ShopView)
 public:
  static constexpr int VIDEO_REWARD = 250;
  static constexpr int UNLOCK_PRICE = 400;
  static constexpr int TAB_COUNT = 3;
  static constexpr int BOTTLES_TAB = 0;
  static constexpr int WALLS_TAB = 1;
  static constexpr int PALETTES_TAB = 2;

  std::array<ShopTab, TAB_COUNT> shopTab;  // 0 bottles, 1 walls, 2 palettes
  int32_t totalItem = 0;                   // items in each tab, and tiles
  std::vector<ItemShopData> bottleDataList;
  std::vector<ItemShopData> wallPaperDataList;
  std::vector<ItemShopData> palettesDataList;
  engine::Ref<ItemShopUI> itemShopUIPrefab;             // the tile template; it is itself tile 0
  engine::Ref<engine::Transform> productRootTrs;        // parent of the cloned tiles
  std::vector<engine::Ref<ItemShopUI>> itemShopUIList;  // position = item index
  std::array<engine::Vector2, TAB_COUNT> itemSize{};    // icon size per tab
  std::string selectSpr;                                // selection mark of the selected tile
  std::string unSelectSpr;                              // selection mark of every other tile
  std::string strokeLockSpr;                            // frame of a locked tile
  std::string strokeNormal;                             // frame of an owned tile
  std::string strokeSelect;                             // frame of the selected tile
  int32_t currentTab = 0;
  engine::Ref<ItemShopUI> focusItem;    // the tile last tapped
  engine::Ref<ItemShopUI> currentItem;  // the selected tile of the current tab
  engine::Ref<engine::Text> coinTxt;
  engine::Ref<engine::Transform> coinIconInBoard;

  // "Bottle<item>", "Wall<item>" or "Palette<item>".
  static std::string OwnershipKey(int tab, int item);
  // "CurrentBottle", "CurrentWall" or "CurrentPalette".
  static const char* SelectionKey(int tab);
  static bool IsOwned(int tab, int item);

  using BaseView::ShowView;
  // Once at game start: the tiles, the bottle tab, its selection and the coin label.
  void InitView() override;
  // The plain fade-in: the shop opens on the tab it showed last.
  void ShowView() override;
  // Fade-out, then the click sound.
  void HideView() override;

  // The tab buttons.
  void SelectFlaskTab();
  void SelecWallTab();
  void SelecPalletesTab();
  // The unlock button: 400 coins for a random locked item of the current tab ("No Enough
  // Coins" below 400; nothing is charged when every item is owned). The selection stays.
  void UnlockItem();
  // The tiles call it after setting focusItem: an owned item becomes the selection, is stored
  // and applied to the game at once; a locked one is ignored.
  void CheckSelectItem();

  // The rewarded-video button.
  void WatchAds();
  // Reward callback of the first network: 250 coins.
  void EarnReward(const Reward& reward);

  // A coin-pack button, with the pack index (1 to 7) set on it: the deposit panel for that pack
  // (CoinPackStore::CustomBuyProductId), without a sound.
  void AddBonusCoin(int index);

 private:
  void InitShopItem();
  void TabButton(int tab);
  void SelectTab(bool select, ShopTab& tab);
  void LoadBottleShopList();
  void LoadWallShopList();
  void LoadPalettesShopList();
  void LoadShopList(int tab);
  void GetCurrentSelectID();
  void SelectedItem();
  void UnSelectAllItem();
  void ApplySelection();
  const std::vector<ItemShopData>& ItemsOf(int tab) const;
  void AddBonusCoinCB();
  void ShowRWVideoAds();
};

#include "screens/shop_view_scene.h"

#include <algorithm>
#include <string>

#include "deposit/coin_pack_store.h"
#include "netkit/util/helper_funcs.h"
#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/bg_manager.h"
#include "screens/bottle_skin_manager.h"
#include "screens/item_shop_ui.h"
#include "screens/palette_icon_name.h"
#include "screens/screens_look.h"
#include "screens/shop_view.h"

using engine::Button;
using engine::Color;
using engine::ConfigValue;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Transform;
using engine::UiBuilder;
using engine::Vector2;
using engine::ui::Bind;

namespace {

// The number of items each tab ships with: every palette shipped is sold, with as many walls
// and bottle skins.
constexpr int kShopItems = 10;

// The tab buttons, named for scripts, in tab order (bottles, walls, palettes).
const char* const kShopTabButtons[ShopView::TAB_COUNT] = {"ShopTabBottles", "ShopTabWalls",
                                                          "ShopTabPalettes"};

// One tab button: its background (the pointer target), the face of the selected tab
// (SelectTab, transparent until selected), the label of the tab as it shows unselected
// (UnSelectTab) and as it shows selected (SelectContent).
void BuildShopTab(UiBuilder& ui, Transform* row, ShopView* view, int t) {
  void (ShopView::*const handlers[ShopView::TAB_COUNT])() = {
      &ShopView::SelectFlaskTab, &ShopView::SelecWallTab, &ShopView::SelecPalletesTab};
  const std::string name = kShopTabButtons[t];
  Button* button = ui.MakePlainButton(name, row, name);
  Bind(button, view, handlers[t]);
  Transform* bt = button->transform();
  ShopTab& tab = view->shopTab[static_cast<size_t>(t)];
  Image* face = ui.AddImage(ui.Object("SelectTab", bt, "ShopTabOn"), "ShopTabOn", false);
  face->color = Color(1, 1, 1, 0);
  tab.SelectTab = face;
  const std::string label = engine::ui::TextAt(ui.ElementJson(name), "text");
  Text* off = ui.AddText(ui.Object("UnSelectTab", bt, "ShopTabLabelOff"), "ShopTabLabelOff");
  off->text = label;
  tab.UnSelectTab = off->gameObject();
  Text* on = ui.AddText(ui.Object("SelectContent", bt, "ShopTabLabelOn"), "ShopTabLabelOn");
  on->text = label;
  on->gameObject()->SetActive(false);
  tab.SelectContent = on->gameObject();
  tab.isSelect = false;  // so that the first SelectFlaskTab loads the bottle tiles
}

// The tile template, which is itself tile 0: the frame (the pointer target), the icon, the
// name, the selection mark, and the lock mask and lock shown on a locked tile.
ItemShopUI* BuildShopTile(UiBuilder& ui, Transform* products, ShopView* view) {
  GameObject* go = ui.Object("ShopItem0", products, "ShopItem");
  Transform* t = go->transform();
  auto* tile = go->AddComponent<ItemShopUI>();
  tile->itemID = 0;
  tile->shopView = view;
  Image* frame = ui.AddImage(ui.Object("ItemFrame", t, "ShopItemFrame"), "ShopItemFrame", true);
  tile->strokeImage = frame;
  tile->itemIcon = ui.AddImage(ui.Object("ItemIcon", t, "ShopItemIcon"), "ShopItemIcon", false);
  tile->itemIcon->preserveAspect = true;
  tile->itemTxt = ui.AddText(ui.Object("ItemName", t, "ShopItemName"), "ShopItemName");
  tile->selectIcon = ui.AddImage(ui.Object("ItemMark", t, "ShopItemMark"), "ShopItemMark", false);
  tile->itemLockMask =
      ui.AddImage(ui.Object("ItemLockMask", t, "ShopItemLockMask"), "ShopItemLockMask", false)
          ->gameObject();
  tile->itemLock =
      ui.AddImage(ui.Object("ItemLock", t, "ShopItemLock"), "ShopItemLock", false)->gameObject();
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = frame;
  Bind(button, tile, &ItemShopUI::SelectItem);
  return tile;
}

// The item lists, the number of items (checked against every list it indexes) and the tile
// look of the configuration's "shop" section.
void ConfigureShopItems(const ConfigValue& cfg, ShopView* view, const BGManager* walls,
                        const BottleSkinManager* skins, const std::vector<ColorConfig>& palettes) {
  using engine::ui::TextAt;
  using engine::ui::Texts;
  const ConfigValue shop = cfg["shop"];
  std::vector<std::string> bottleIcons = Texts(shop["bottleIcons"].json());
  std::vector<std::string> wallIcons = Texts(shop["wallIcons"].json());
  std::vector<std::string> paletteNames = Texts(shop["paletteNames"].json());
  for (const std::string& icon : bottleIcons) view->bottleDataList.push_back({"", icon});
  for (const std::string& icon : wallIcons) view->wallPaperDataList.push_back({"", icon});
  for (size_t i = 0; i < paletteNames.size(); ++i) {
    view->palettesDataList.push_back(
        {paletteNames[i], i < palettes.size() ? PaletteIconName(palettes[i].colorList) : ""});
  }

  // An item index is also an index into the walls, the bottle skins and the palettes.
  size_t most = std::min(
      {bottleIcons.size(), wallIcons.size(), paletteNames.size(), walls ? walls->bgList.size() : 0,
       skins ? std::min(skins->tubeSkinList.size(), skins->tubeMaskList.size()) : 0});
  if (!palettes.empty()) most = std::min(most, palettes.size());
  const int limit = static_cast<int>(std::min<size_t>(most, 1000));
  if (limit < 1) {
    engine::Log::Error(
        "Screens configuration: the shop has no item to sell (its lists, the walls, "
        "the bottle skins or the palettes are empty)");
    view->totalItem = 0;
  } else {
    view->totalItem =
        shop["totalItem"].Int({1, static_cast<double>(limit)}, std::min(kShopItems, limit));
  }

  const Vector2 iconDefaults[ShopView::TAB_COUNT] = {{86, 250}, {140, 252}, {144, 204}};
  for (int t = 0; t < ShopView::TAB_COUNT; ++t) {
    view->itemSize[static_cast<size_t>(t)] =
        shop["itemSize"][static_cast<size_t>(t)].Vec2({1, 1000}, iconDefaults[t]);
  }
  const nlohmann::json& sprites = shop["sprites"].json();
  view->selectSpr = TextAt(sprites, "selectSpr");
  view->unSelectSpr = TextAt(sprites, "unSelectSpr");
  view->strokeLockSpr = TextAt(sprites, "strokeLockSpr");
  view->strokeNormal = TextAt(sprites, "strokeNormal");
  view->strokeSelect = TextAt(sprites, "strokeSelect");
}

// The coin packs sold for money: one button a pack of the coin-pack table, CoinPackButton1 ..
// CoinPackButton7 with the pack index set on it, showing the pack's coins and its price, in rows
// of "columns" centred in their place (which spans the room between the unlock row and Close,
// so that they fit on a 4:3 screen as well).
void BuildCoinPacks(UiBuilder& ui, const ConfigValue& cfg, Transform* root, ShopView* view) {
  const ConfigValue grid = cfg["shop"]["coinPackGrid"];
  const Vector2 cell = grid["cellSize"].Vec2({1, 2000}, {122, 136});
  const Vector2 spacing = grid["spacing"].Vec2({0, 1000}, {10, 16});
  const int columns = grid["columns"].Int({1, 7}, 7);
  const auto& table = deposit::CoinPackStore::ProductDataDict();
  const int count = static_cast<int>(table.size());
  const int rows = (count + columns - 1) / columns;
  GameObject* packs = ui.Object("ShopCoinPacks", root);
  engine::Ref<ShopView> shop = view;
  int i = 0;
  for (const auto& [index, pack] : table) {
    const int row = i / columns, column = i % columns;
    const int inRow = std::min(columns, count - row * columns);
    ++i;
    Button* button = ui.MakePlainButton("CoinPackButton" + std::to_string(index),
                                        packs->transform(), "ShopCoinPack");
    const Vector2 at{(column - (inRow - 1) / 2.0f) * (cell.x + spacing.x),
                     ((rows - 1) / 2.0f - row) * (cell.y + spacing.y)};
    button->GetComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, cell);
    button->onClick.AddListener([shop, index = index] {
      if (shop) shop->AddBonusCoin(index);
    });
    ui.ImageObject("ShopCoinPackIcon", button->transform());
    ui.TextObject("ShopCoinPackCoins", button->transform())->text = std::to_string(pack.coinCount);
    ui.TextObject("ShopCoinPackPrice", button->transform())->text =
        "$" + netkit::HelperFuncs::AutoDoubleCash(pack.amount);
  }
}

}  // namespace

ShopView* BuildShopView(UiBuilder& ui, const ConfigValue& cfg, Transform* canvas,
                        const BGManager* walls, const BottleSkinManager* skins,
                        const std::vector<ColorConfig>& palettes) {
  auto* view = ui.MakeView<ShopView>("ShopView", canvas, true, false);
  Transform* root = view->transform();
  ui.TextObject("ShopTitle", root);
  view->coinTxt = CoinBoard(ui, root, "Shop", &view->coinIconInBoard);

  GameObject* tabs = ui.Object("ShopTabs", root);
  for (int t = 0; t < ShopView::TAB_COUNT; ++t) BuildShopTab(ui, tabs->transform(), view, t);

  // The tiles: the grid places the template and its clones, row by row.
  const ConfigValue grid = cfg["shop"]["grid"];
  GameObject* products = ui.Object("ShopProducts", root);
  auto* layout = products->AddComponent<engine::GridLayoutGroup>();
  layout->cellSize = grid["cellSize"].Vec2({1, 2000}, {168, 320});
  layout->spacing = grid["spacing"].Vec2({0, 1000}, {18, 24});
  layout->constraint = engine::GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
  layout->constraintCount = grid["columns"].Int({1, 20}, 5);
  layout->childAlignment = engine::TextAnchor::UPPER_CENTER;
  view->productRootTrs = products->transform();
  view->itemShopUIPrefab = BuildShopTile(ui, products->transform(), view);
  ConfigureShopItems(cfg, view, walls, skins, palettes);

  Button* unlock = ui.MakePlainButton("ShopUnlockButton", root, "ShopUnlockButton");
  Bind(unlock, view, &ShopView::UnlockItem);
  ui.TextObject("ShopUnlockLabel", unlock->transform());
  ui.ImageObject("ShopUnlockCoin", unlock->transform());
  ui.TextObject("ShopUnlockPrice", unlock->transform())->text =
      std::to_string(ShopView::UNLOCK_PRICE);
  Bind(ui.MakeButton("ShopVideoButton", root), view, &ShopView::WatchAds);
  BuildCoinPacks(ui, cfg, root, view);
  Bind(ui.MakeButton("ShopCloseButton", root), view, &ShopView::HideView);
  return view;
}

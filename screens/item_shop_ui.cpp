/*
 * Sets focusItem before CheckSelectItem(), so the check finds this tile.
 */
#include "screens/item_shop_ui.h"

#include "screens/shop_view.h"

void ItemShopUI::SelectItem() {
  ShopView* shop = shopView.get();
  if (!shop) return;
  shop->focusItem = this;
  shop->CheckSelectItem();
}

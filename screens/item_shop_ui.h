#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class ShopView;

// One tile of the shop. The tiles are built once and re-skinned whenever the tab changes: the
// tile at position i always shows item i of the current tab.
class ItemShopUI : public engine::Component {
  ENGINE_COMPONENT(ItemShopUI)
 public:
  int32_t itemID = 0;                            // the item index
  engine::Ref<engine::Text> itemTxt;             // the item's name (palette tiles)
  engine::Ref<engine::GameObject> itemLock;      // lock icon, shown on a locked tile only
  engine::Ref<engine::GameObject> itemLockMask;  // lock mask, shown on a locked tile only
  engine::Ref<engine::Image> itemIcon;
  engine::Ref<engine::Image> strokeImage;  // the frame
  engine::Ref<engine::Image> selectIcon;   // the selection mark
  engine::Ref<ShopView> shopView;

  // The tile's button: the shop's focus moves here and the shop selects the item when it is
  // owned (a tap on a locked tile does nothing).
  void SelectItem();
};

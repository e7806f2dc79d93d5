/*
 * Switches the wall picture by index, and keeps the current one when the index is outside bgList.
 */
#include "screens/bg_manager.h"

#include "platform/core/log.h"

void BGManager::SetBG(int index) {
  if (index < 0 || static_cast<size_t>(index) >= bgList.size()) {
    engine::Log::Warning("No wall " + std::to_string(index) + "; the wall shown is kept.");
    return;
  }
  if (bgSpr) bgSpr->sprite = bgList[static_cast<size_t>(index)];
}

/*
 * Fills one row of the achievement list from an entry, with a single unlocked test choosing all
 * three pictures; widgets that are not set are skipped.
 */
#include "screens/achievement_item.h"

#include <string>

namespace {
void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
  if (image) image->sprite = sprite;
}
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}
}  // namespace

void AchievementItem::InitView(const AchievementData& mData) {
  bool unlocked = mData.Unlocked();
  SetSprite(achieIcon, unlocked ? mData.achieIconUnlock : mData.achieIconLock);
  SetSprite(achieBoard, unlocked ? mData.achieBoardUnLock : mData.achieBoardLock);
  SetSprite(achieStroke, unlocked ? mData.strokeUnLock : mData.strokeLock);
  SetText(achieName, mData.achieName);
  SetText(achieDes, mData.achieDes);
  SetText(bonusCoinTxt, "+" + std::to_string(mData.bonusCoin));
  // Text and bar follow the same rule: 3 of 10 gives "3/10" and 0.3, while 12 of 10 gives "10/10"
  // and 1.
  SetText(progressTxt, mData.ProgressText());
  if (progressBar) progressBar->fillAmount = mData.ProgressFill();
}

#pragma once
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/achievement_data.h"

// One row of the profile's achievement list.
class AchievementItem : public engine::Component {
  ENGINE_COMPONENT(AchievementItem)
 public:
  engine::Ref<engine::Image> achieIcon;
  engine::Ref<engine::Image> achieBoard;
  engine::Ref<engine::Image> achieStroke;
  engine::Ref<engine::Text> achieName;
  engine::Ref<engine::Text> achieDes;
  engine::Ref<engine::Text> bonusCoinTxt;
  engine::Ref<engine::Text> progressTxt;
  engine::Ref<engine::Image> progressBar;

  // Pictures for the locked or unlocked state, texts, progress "current/max" and bar.
  void InitView(const AchievementData& mData);
};

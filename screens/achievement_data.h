#pragma once
#include <cstdint>
#include <string>

// One achievement, authored in the scene. Entries 0 and 4 are the two counters (extra bottles
// unlocked, restarts); the others are level milestones. An entry is unlocked when
// currentValue >= maxValue.
struct AchievementData {
  int32_t achieID = 0;
  std::string achieIconLock;
  std::string achieIconUnlock;
  std::string achieBoardLock;
  std::string achieBoardUnLock;
  std::string strokeLock;
  std::string strokeUnLock;
  std::string achieName;
  std::string achieDes;
  int32_t bonusCoin = 0;
  int32_t maxValue = 0;
  int32_t currentValue = 0;

  bool Unlocked() const { return currentValue >= maxValue; }
  // "current/max" while locked, "max/max" once reached.
  std::string ProgressText() const {
    int32_t shown = Unlocked() ? maxValue : currentValue;
    return std::to_string(shown) + "/" + std::to_string(maxValue);
  }
  // current / max while locked, 1 once reached.
  float ProgressFill() const {
    if (Unlocked() || maxValue <= 0) return 1.0f;
    return static_cast<float>(currentValue) / static_cast<float>(maxValue);
  }
};

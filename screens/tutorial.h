#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/ui/text.h"

// The guide of the first two levels. It only displays: the game controller activates it,
// sets its mode and advances its step.
//   TYPE1 (level 1): step 0 shows hand1 and "Click The First Bottle", step 1 shows hand2 and
//                    "Click To Pour Water", step 2 deactivates the object.
//   TYPE2 (level 2): the rule text without hands until the first press anywhere.
// The display is re-applied every frame while the object is active.
class Tutorial : public engine::Component {
  ENGINE_COMPONENT(Tutorial)
 public:
  enum class TYPE : int32_t { TYPE1 = 0, TYPE2 = 1 };

  static constexpr const char* FIRST_BOTTLE_TEXT = "Click The First Bottle";
  static constexpr const char* POUR_TEXT = "Click To Pour Water";
  static constexpr const char* RULE_TEXT =
      "Only SAME COLOR Liquid can be poured on top of each other";

  TYPE currentType = TYPE::TYPE1;
  engine::Ref<engine::GameObject> hand1;
  engine::Ref<engine::GameObject> hand2;
  engine::Ref<engine::Text> guideTxt;
  int32_t step = 0;

  // Once in the object's life: step 0.
  void Start() override;
  void Update() override;
  // It shows what the taps and the game's steps made of it: those come with frames of their own.
  engine::FrameNeed NextFrameNeed() const override { return engine::FrameNeed::Never(); }

 private:
  void Display(bool showHand1, bool showHand2, const char* text);
};

/*
 * Redraws the guide in each Update from currentType and step, so a change made from outside shows
 * at the next update.
 */
#include "screens/tutorial.h"

#include "platform/core/game_object.h"
#include "platform/scene/input.h"

void Tutorial::Start() { step = 0; }

void Tutorial::Update() {
  switch (currentType) {
    case TYPE::TYPE2:
      Display(false, false, RULE_TEXT);
      // Tested after Display, so the text is set even when the press comes in the first frame.
      if (engine::Input::GetMouseButtonDown(0)) gameObject()->SetActive(false);
      break;
    case TYPE::TYPE1:
      if (step == 0) {
        Display(true, false, FIRST_BOTTLE_TEXT);
      } else if (step == 1) {
        Display(false, true, POUR_TEXT);
      } else if (step == 2) {
        // Steps other than 0, 1 and 2 leave the display as it is.
        gameObject()->SetActive(false);
      }
      break;
    default:
      break;
  }
}

void Tutorial::Display(bool showHand1, bool showHand2, const char* text) {
  if (hand1) hand1->SetActive(showHand1);
  if (hand2) hand2->SetActive(showHand2);
  if (guideTxt) guideTxt->text = text;
}

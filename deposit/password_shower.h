#pragma once
#include "platform/core/object.h"

namespace engine {
class GameObject;
class InputField;
class Transform;
}  // namespace engine

namespace deposit {

// The show and hide buttons of a password input: "OnShowPSW" and "OnHidePSW" under the input's
// object. Showing switches the input to plain text and swaps the buttons; hiding masks the
// text again. A plain object that its owner keeps (neither copied nor moved, since the buttons
// call back into it); destroying it unbinds the buttons.
class PasswordShower {
 public:
  // On the input's transform (the input is taken from its object).
  explicit PasswordShower(engine::Transform* t);
  // On the input (its transform is used).
  explicit PasswordShower(engine::InputField* input);
  ~PasswordShower();
  PasswordShower(const PasswordShower&) = delete;
  PasswordShower& operator=(const PasswordShower&) = delete;

  engine::Ref<engine::Transform> parent;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::GameObject> gob_showpsw;
  engine::Ref<engine::GameObject> gob_hidepsw;

  // Hides the show button, shows the hide button and shows the text as typed.
  void OnShowPSW();
  // Shows the show button, hides the hide button and masks the text.
  void OnHidePSW();

 private:
  void BindButtons();
};

}  // namespace deposit

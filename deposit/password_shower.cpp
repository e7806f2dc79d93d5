/*
 * Switches a password input between plain and masked text through a pair of buttons. Both
 * constructors settle the input and its transform first and then call BindButtons, which finds the
 * buttons by name under that transform and subscribes this object's handlers. A press flips which
 * button is active and sets the input's content type. The destructor takes the handlers off again.
 */
#include "deposit/password_shower.h"

#include "platform/core/callback.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"

namespace deposit {

namespace {

engine::Callback<void()> ShowHandler(PasswordShower* shower) {
  return engine::Callback<void()>::Bind<&PasswordShower::OnShowPSW>(shower);
}
engine::Callback<void()> HideHandler(PasswordShower* shower) {
  return engine::Callback<void()>::Bind<&PasswordShower::OnHidePSW>(shower);
}

// Null both for an empty reference and for an object without a Button, so binding and unbinding
// skip a missing button with one test.
engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& go) {
  return go ? go->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

PasswordShower::PasswordShower(engine::Transform* t) : parent(t) {
  inputField = t ? t->gameObject()->GetComponent<engine::InputField>() : nullptr;
  BindButtons();
}

PasswordShower::PasswordShower(engine::InputField* input)
    : parent(input ? input->transform() : nullptr), inputField(input) {
  BindButtons();
}

PasswordShower::~PasswordShower() {
  // The handlers hold a plain pointer to this object; left bound, a button that outlives it would
  // call into freed memory.
  if (engine::Button* show = ButtonOf(gob_showpsw)) show->onClick.RemoveListener(ShowHandler(this));
  if (engine::Button* hide = ButtonOf(gob_hidepsw)) hide->onClick.RemoveListener(HideHandler(this));
}

// Binding leaves the active states and the content type as they are; they change at the first
// press.
void PasswordShower::BindButtons() {
  engine::Transform* show = parent ? parent->Find("OnShowPSW") : nullptr;
  engine::Transform* hide = parent ? parent->Find("OnHidePSW") : nullptr;
  gob_showpsw = show ? show->gameObject() : nullptr;
  gob_hidepsw = hide ? hide->gameObject() : nullptr;
  if (engine::Button* b = ButtonOf(gob_showpsw)) b->onClick.AddListener(ShowHandler(this));
  if (engine::Button* b = ButtonOf(gob_hidepsw)) b->onClick.AddListener(HideHandler(this));
}

void PasswordShower::OnShowPSW() {
  if (gob_showpsw) gob_showpsw->SetActive(false);
  if (gob_hidepsw) gob_hidepsw->SetActive(true);
  // Switching the content type redraws the shown text.
  if (engine::InputField* field = inputField.get())
    field->SetContentType(engine::InputField::ContentType::STANDARD);
}

void PasswordShower::OnHidePSW() {
  if (gob_showpsw) gob_showpsw->SetActive(true);
  if (gob_hidepsw) gob_hidepsw->SetActive(false);
  if (engine::InputField* field = inputField.get())
    field->SetContentType(engine::InputField::ContentType::PASSWORD);
}

}  // namespace deposit

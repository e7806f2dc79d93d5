/*
 * Wires one button to open the support e-mail through DepositInfoUI and then deactivate the parent
 * object.
 */
#include "deposit/contact_us_ui.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"

namespace deposit {

void ContactUsUI::Awake() {
  contactUsBtn = GetComponent<engine::Button>();
  if (!contactUsBtn) {
    engine::Log::Error("ContactUsUI: " + gameObject()->name() + " has no button");
    return;
  }
  // Handlers already on the button are dropped first, so a tap runs OnContactUsBtn alone.
  contactUsBtn->onClick.RemoveAllListeners();
  contactUsBtn->onClick.AddListener(
      engine::Callback<void()>::Bind<&ContactUsUI::OnContactUsBtn>(this));
}

void ContactUsUI::OnContactUsBtn() {
  SendServiceEmail();
  // Without a parent there is nothing to close.
  if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

void ContactUsUI::SendServiceEmail() { DepositInfoUI::SendServiceEmail(); }

}  // namespace deposit

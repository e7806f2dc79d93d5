#pragma once
#include "deposit/deposit_info_ui.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Button;
}

namespace deposit {

// A contact button of its own, for a panel that offers the support e-mail: the button on this
// object opens the e-mail (the same as the deposit panel's) and closes the panel, this object's
// parent.
class ContactUsUI : public engine::Component {
  ENGINE_COMPONENT(ContactUsUI)
 public:
  static constexpr const char* SupportEmailBody = DepositInfoUI::SupportEmailBody;

  engine::Ref<engine::Button> contactUsBtn;  // the button on this object

  // Takes the button, removes its handlers and adds OnContactUsBtn.
  void Awake() override;
  // The e-mail, then the parent deactivated.
  void OnContactUsBtn();
  static void SendServiceEmail();
};

}  // namespace deposit

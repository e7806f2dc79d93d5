#pragma once
#include <string>

#include "platform/ui/text.h"
#include "screens/base_view.h"

// The message popup. The same class serves the level-bonus and hint panels, whose content is
// fixed in the scene: those are only ever shown with the plain ShowView().
class WarningView : public BaseView {
  ENGINE_COMPONENT(WarningView)
 public:
  static constexpr const char* NO_ENOUGH_COINS = "No Enough Coins";

  engine::Ref<engine::Text> warningTxt;

  void InitView() override {}
  // The plain fade-in: no sound, the text stays as it was.
  void ShowView() override;
  // The water sound, the fade-in, then the text.
  void ShowView(const std::string& content) override;
  // The fade-out, then the click sound. Bound to the popups' close controls.
  void HideView() override;
};

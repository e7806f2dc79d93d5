#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace engine {

// A control that takes pointer input (Button, InputField). It takes input while interactable,
// enabled, active, and every canvas group above it is interactable. Its target graphic is
// tinted: normalColor, pressedColor while a pointer holds it down over it, disabledColor while
// it does not take input.
class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // Sets the target graphic's tint for the current state.
  void ApplyTint();

  void LateUpdate() override { ApplyTint(); }
  void OnDisable() override;

 private:
  friend class EventSystem;
  void SetPressed(bool on) {
    pressed_ = on;
    ApplyTint();
  }
  bool pressed_ = false;
  CanvasGroup::Chain groups_;
};

}  // namespace engine

#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_structure.h"

namespace engine {

// A control that takes pointer input (Button, InputField). It takes input while interactable,
// enabled, active, and every canvas group above it is interactable. Its target graphic is
// tinted: normalColor, pressedColor while a pointer holds it down over it, disabledColor while
// it does not take input. While the selectable is enabled the target's tint follows its state
// as it is whenever the tint is read (nothing is re-tinted frame by frame); disabled, it leaves
// the target tinted for the state it was left in. The target followed is the one set when the
// selectable was last enabled, started or pressed.
class Selectable : public Component {
 public:
  uint32_t structureKinds() const override { return UiStructureKind(); }
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  // The tint of its state now.
  Color StateTint() const;
  // Sets the target graphic's tint for the current state (and, while enabled, makes the target
  // follow this selectable's state).
  void ApplyTint();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  friend class EventSystem;
  friend class Graphic;
  void SetPressed(bool on) {
    pressed_ = on;
    ApplyTint();
  }
  bool pressed_ = false;
  // Between OnEnable and OnDisable (a copy starts outside them).
  struct Live {
    bool on = false;
    Live() = default;
    Live(const Live&) {}
    Live& operator=(const Live&) { return *this; }
  };
  Live live_;
  CanvasGroup::Chain groups_;
};

}  // namespace engine

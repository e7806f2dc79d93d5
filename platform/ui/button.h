#pragma once
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

// A clickable control. The event system invokes onClick when a pointer is pressed and
// released over the same button while it takes input; code may also call onClick.Invoke().
class Button : public Selectable {
  ENGINE_COMPONENT(Button)
 public:
  UiEvent<> onClick;
};

}  // namespace engine

#pragma once
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace engine {

// A clickable control. The event system invokes onClick when a pointer is pressed and
// released over the same button while it takes input; code may also call onClick.Invoke().
// A clone of a button copies its listeners; a handle (Ref) that a listener captured and that
// designates part of the template designates the matching part of the clone, so a template's
// button bound through a Ref to its own row or tile acts on the clone's row or tile. Raw
// pointers in captures are copied as they are.
class Button : public Selectable {
  ENGINE_COMPONENT(Button)
 public:
  UiEvent<> onClick;
};

}  // namespace engine

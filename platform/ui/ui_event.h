#pragma once
#include "platform/core/event.h"

namespace engine {

// The UI's events (Button.onClick, InputField.onValueChanged and onEndEdit) are the engine's
// Event: listeners called in order, each removable by its identity.
template <class... Args>
using UiEvent = Event<Args...>;

}  // namespace engine

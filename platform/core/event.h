#pragma once
#include <iterator>
#include <utility>
#include <vector>

#include "platform/core/callback.h"

namespace engine {

// A list of listeners, called in the order they were added; the engine's one event type (the
// UI's onClick and onValueChanged are Events too). A listener added twice is called twice.
// Invoke works on a copy of the list, so a listener may add or remove listeners (or destroy the
// sender) while it runs; the change takes effect from the next Invoke.
template <class... Args>
class Event {
 public:
  using Listener = Callback<void(Args...)>;

  // Adds `listener` at the end; an empty one is ignored.
  void AddListener(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  // Removes the last occurrence of `listener` (by the callback's identity), if any.
  void RemoveListener(const Listener& listener) {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      if (*it == listener) {
        listeners_.erase(std::next(it).base());
        return;
      }
    }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // Calls every listener in order; nothing when there is none.
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    const std::vector<Listener> copy = listeners_;
    for (const auto& fn : copy) fn(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine

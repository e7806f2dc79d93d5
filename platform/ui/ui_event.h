#pragma once
#include <functional>
#include <vector>

namespace engine {

// A list of listeners called in the order they were added. Invoke works on a copy of the
// list, so a listener may add or remove listeners (or destroy the sender) while it runs; the
// change takes effect from the next Invoke.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener fn) {
    if (fn) listeners_.push_back(std::move(fn));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke(Args... args) const {
    std::vector<Listener> copy = listeners_;
    for (auto& fn : copy) fn(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine

#pragma once
#include <vector>

#include "netkit/delegate.h"

namespace netkit {

// An ordered list of subscribers, each called in turn when the event fires.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<void(Args...)>;

  // Adds `handler` at the end; a handler added twice is called twice.
  void Subscribe(const Handler& handler) {
    if (handler) handlers_.push_back(handler);
  }
  // Removes the last occurrence of `handler`, if any.
  void Unsubscribe(const Handler& handler) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (*it == handler) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }
  // Calls every subscriber in order. The list is taken as it stands when the firing starts, so a
  // handler that subscribes or unsubscribes changes only later firings.
  void Invoke(Args... args) const {
    if (handlers_.empty()) return;
    const std::vector<Handler> snapshot = handlers_;
    for (const auto& h : snapshot) h(args...);
  }

  std::size_t Count() const { return handlers_.size(); }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace netkit

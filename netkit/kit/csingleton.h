#pragma once
#include <memory>

namespace netkit {

// The single instance of a plain class, made with its default constructor on first use and
// kept until the program ends. Not guarded: the kit uses it from the main thread only.
template <class T>
class CSingleton {
 public:
  static T& Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new T());
    return *slot;
  }
  // Whether the instance has been made yet.
  static bool Created() { return Slot() != nullptr; }

 protected:
  CSingleton() = default;

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace netkit

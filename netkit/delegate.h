#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>

namespace netkit {

template <class Signature>
class Delegate;

// A callable with an identity, so that an event can remove exactly the callback it was given:
// two delegates are equal when they were bound to the same method of the same object, or to the
// same free function, or when one is a copy of the other. A delegate made from a lambda has an
// identity of its own, kept by its copies.
template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  Delegate() = default;

  // A free function: equal to every delegate of the same function.
  Delegate(R (*fn)(Args...))
      : fn_(fn), kind_(Kind::FREE), method_(reinterpret_cast<std::uintptr_t>(fn)) {}

  // Any other callable (lambda, functor): a new identity.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                              !std::is_same_v<std::decay_t<F>, R (*)(Args...)> &&
                                              std::is_invocable_r_v<R, F&, Args...>>>
  Delegate(F f) : fn_(std::move(f)), kind_(Kind::UNIQUE), method_(NextId()) {}

  // The method `Method` of `object`: equal to every delegate bound to the same pair.
  template <auto Method, class C>
  static Delegate Bind(C* object) {
    Delegate d;
    d.fn_ = [object](Args... args) -> R { return (object->*Method)(std::forward<Args>(args)...); };
    d.kind_ = Kind::BOUND;
    d.target_ = object;
    d.method_ = reinterpret_cast<std::uintptr_t>(&MethodTag<Method>::tag);
    return d;
  }

  R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
  explicit operator bool() const { return static_cast<bool>(fn_); }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.kind_ == b.kind_ && a.target_ == b.target_ && a.method_ == b.method_;
  }

 private:
  template <auto Method>
  struct MethodTag {
    static inline const char tag = 0;
  };
  static std::uintptr_t NextId() {
    static std::atomic<std::uintptr_t> next{1};
    return next.fetch_add(1);
  }
  enum class Kind : unsigned char { NONE, FREE, BOUND, UNIQUE };

  std::function<R(Args...)> fn_;
  Kind kind_ = Kind::NONE;
  const void* target_ = nullptr;
  std::uintptr_t method_ = 0;
};

}  // namespace netkit

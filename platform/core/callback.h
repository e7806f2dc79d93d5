#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Callback;

// The engine's one callback type: a callable with an identity, so that a listener list can
// remove exactly the callback it was given. Two callbacks are equal when they were bound to the
// same method of the same object (Callback::Bind<&Class::Method>(object)), or made from the same
// free function, or when one is a copy of the other; a callback made from a lambda or another
// callable has an identity of its own, which its copies keep. An empty callback (default, or
// made from a null function pointer) tests false.
template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;

  // A free function: equal to every callback of the same function.
  Callback(R (*fn)(Args...))
      : fn_(fn), kind_(Kind::FREE), method_(reinterpret_cast<std::uintptr_t>(fn)) {}

  // Any other callable (lambda, functor, std::function): a new identity.
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                              !std::is_same_v<std::decay_t<F>, R (*)(Args...)> &&
                                              std::is_invocable_r_v<R, F&, Args...>>>
  Callback(F f) : fn_(std::move(f)), kind_(Kind::UNIQUE), method_(NextId()) {}

  // The method `Method` of `object`: equal to every callback bound to the same pair.
  template <auto Method, class C>
  static Callback Bind(C* object) {
    Callback c;
    c.fn_ = [object](Args... args) -> R { return (object->*Method)(std::forward<Args>(args)...); };
    c.kind_ = Kind::BOUND;
    c.target_ = object;
    c.method_ = reinterpret_cast<std::uintptr_t>(&MethodTag<Method>::tag);
    return c;
  }

  R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
  explicit operator bool() const { return static_cast<bool>(fn_); }

  friend bool operator==(const Callback& a, const Callback& b) {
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

}  // namespace engine

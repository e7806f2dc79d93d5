#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every handle to it; cleared when the object is destroyed.
struct Token {
  Object* ptr = nullptr;
};

// While a template is being cloned, every handle copied is noted here so that handles that
// point into the template can be pointed at the matching part of the clone afterwards.
struct CloneContext;
CloneContext* CurrentCloneContext();
void NoteClonedHandle(CloneContext* ctx, std::shared_ptr<Token>* slot);
}  // namespace detail

// Base of everything a weak handle can designate: scene objects, their transforms and their
// components.
class Object {
 public:
  Object();
  Object(const Object& other);
  Object& operator=(const Object&);
  virtual ~Object();

  const std::shared_ptr<detail::Token>& TokenOf() const { return token_; }

 private:
  std::shared_ptr<detail::Token> token_;
};

// A weak handle. It reads as none once the object it designates has been destroyed, wherever
// it is held.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : token_(p ? static_cast<const Object*>(p)->TokenOf() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(o.get()) {}
  Ref(const Ref& o) : token_(o.token_) { NoteClone(); }
  Ref& operator=(const Ref& o) {
    token_ = o.token_;
    NoteClone();
    return *this;
  }
  Ref(Ref&&) noexcept = default;
  Ref& operator=(Ref&&) noexcept = default;

  T* get() const { return token_ && token_->ptr ? static_cast<T*>(token_->ptr) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  void Reset() { token_.reset(); }

 private:
  template <class U>
  friend class Ref;
  void NoteClone() {
    if (token_) {
      if (auto* ctx = detail::CurrentCloneContext()) detail::NoteClonedHandle(ctx, &token_);
    }
  }
  std::shared_ptr<detail::Token> token_;
};

}  // namespace engine

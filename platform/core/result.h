#pragma once
#include <string>
#include <type_traits>
#include <utility>

// The outcome of every engine and kit step that can fail: a value, or an Error with its message.
// A step returns its value or `Error{"why"}`; the caller tests `ok()` and reads `value()` or
// `error()`. Messages name what went wrong for a log line; they never carry secrets or payloads.

namespace engine {

// Why a step failed.
struct Error {
  std::string message;
};

template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : ok_(true), value_(std::move(value)) {}
  Result(Error error) : error_(std::move(error.message)) {}
  // A value of a type the result's converts from (a string literal for a text).
  template <class U, class = std::enable_if_t<std::is_convertible_v<U&&, T> &&
                                              !std::is_same_v<std::decay_t<U>, Error> &&
                                              !std::is_same_v<std::decay_t<U>, Result>>>
  Result(U&& value) : ok_(true), value_(std::forward<U>(value)) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // The value; default-constructed when the step failed.
  const T& value() const& { return value_; }
  T& value() & { return value_; }
  T&& value() && { return std::move(value_); }
  const T& operator*() const& { return value_; }
  T& operator*() & { return value_; }
  T&& operator*() && { return std::move(value_); }
  const T* operator->() const { return &value_; }
  T* operator->() { return &value_; }
  // The value, or `fallback` when the step failed.
  T value_or(T fallback) const& { return ok_ ? value_ : std::move(fallback); }
  T value_or(T fallback) && { return ok_ ? std::move(value_) : std::move(fallback); }
  // The message; empty when the step succeeded.
  const std::string& error() const { return error_; }

 private:
  bool ok_ = false;
  T value_{};
  std::string error_;
};

// A step that gives nothing but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() : ok_(true) {}
  Result(Error error) : error_(std::move(error.message)) {}

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  void value() const {}
  const std::string& error() const { return error_; }

 private:
  bool ok_ = false;
  std::string error_;
};

}  // namespace engine

// Evaluates a Result: on failure returns its Error from the enclosing function (which returns
// a Result of any type); otherwise gives its value.
#define ENGINE_TRY(expr)                                                              \
  ({                                                                                  \
    auto engine_try_result_ = (expr);                                                 \
    if (!engine_try_result_.ok()) return ::engine::Error{engine_try_result_.error()}; \
    std::move(engine_try_result_).value();                                            \
  })

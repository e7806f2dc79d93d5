#pragma once
#include <string>
#include <utility>

namespace engine::crypto {

// The outcome of a crypto, encoding or compression step: a value, or an error text. Error texts
// name what went wrong (a length, a damaged stream) and never carry key material or payload.
template <class T>
class Result {
 public:
  static Result Ok(T value) {
    Result r;
    r.ok_ = true;
    r.value_ = std::move(value);
    return r;
  }
  static Result Fail(std::string error) {
    Result r;
    r.error_ = std::move(error);
    return r;
  }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // The value; default-constructed when the step failed.
  const T& value() const& { return value_; }
  T&& value() && { return std::move(value_); }
  // Empty when the step succeeded.
  const std::string& error() const { return error_; }

 private:
  Result() = default;
  bool ok_ = false;
  T value_{};
  std::string error_;
};

}  // namespace engine::crypto

// Small result types for our own helpers: a value or the reason it could not be had.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

struct Failure {
  std::string reason;
};

// The outcome of an operation without a value.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Failure failure) : failure_(std::move(failure.reason)) {}

  bool Ok() const { return !failure_; }
  explicit operator bool() const { return Ok(); }
  const std::string& Reason() const { return *failure_; }

 private:
  std::optional<std::string> failure_;
};

// A value, or the reason why there is none.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Failure failure) : state_(std::move(failure)) {}

  bool Ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return Ok(); }
  T& Value() { return std::get<T>(state_); }
  const T& Value() const { return std::get<T>(state_); }
  T& operator*() { return Value(); }
  const T& operator*() const { return Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  const std::string& Reason() const { return std::get<Failure>(state_).reason; }

 private:
  std::variant<T, Failure> state_;
};

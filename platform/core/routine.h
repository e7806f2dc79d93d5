#pragma once
#include <coroutine>
#include <memory>

#include "platform/core/object.h"

namespace engine {

class Component;
class Scheduler;

// What a suspended routine waits for.
enum class WaitKind { NONE, NEXT_FRAME, END_OF_FRAME, GAME_SECONDS, REAL_SECONDS, ROUTINE };

namespace detail {
struct RoutineState;
}

// A frame-stepped routine: a C++20 coroutine started on a component with
// Component::StartCoroutine. Starting runs its first step at once, up to its first wait.
// Inside, use
//   co_await NextFrame{};               // resume in the next frame, after the per-frame calls
//   co_await EndOfFrame{};              // resume at the end of this frame
//   co_await WaitForSeconds{s};         // game time; 0 resumes in the next frame
//   co_await WaitForSecondsRealtime{s}; // real time
//   co_await owner->StartCoroutine(r);  // wait until another routine has ended
// Write routines as member or free functions taking their parameters by value; never as a
// capturing lambda.
class Routine {
 public:
  struct promise_type {
    std::shared_ptr<detail::RoutineState> state;
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  Handle handle_;
};

// A handle to a started routine; reads as done once the routine has ended or been stopped.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  bool done() const;
  explicit operator bool() const { return state_ && !done(); }
  const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

  // Awaiting a coroutine handle waits until that routine has ended.
  bool await_ready() const noexcept { return done(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<detail::RoutineState> state_;
};

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};
struct NextFrame : WaitBase {
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
};
struct EndOfFrame : WaitBase {
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
};
struct WaitForSeconds : WaitBase {
  float seconds = 0;
  explicit WaitForSeconds(float s) : seconds(s) {}
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
};
struct WaitForSecondsRealtime : WaitBase {
  float seconds = 0;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
};

namespace detail {
struct RoutineState {
  std::coroutine_handle<Routine::promise_type> handle;
  Component* owner = nullptr;
  std::shared_ptr<Token> ownerToken;
  WaitKind wait = WaitKind::NONE;
  int waitFrame = 0;                      // frame in which the wait began
  double waitUntil = 0;                   // game or real time at which a timed wait ends
  std::shared_ptr<RoutineState> waitFor;  // a routine this one waits on
  bool finished = false;
  bool running = false;  // inside a resume; a stop then only marks it
  bool stopRequested = false;
  void Destroy();
};
}  // namespace detail

}  // namespace engine

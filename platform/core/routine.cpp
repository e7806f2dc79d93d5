/*
 * Connects coroutine frames to the scene's scheduler. Awaiting one of the wait types records in
 * the routine's RoutineState what it waits for, and Scene::ResumeWhere later reads that to decide
 * when to resume. A Routine owns its frame until Release(); from then on RoutineState::Destroy
 * frees it.
 */
#include "platform/core/routine.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace engine {

Routine Routine::promise_type::get_return_object() { return Routine(Handle::from_promise(*this)); }

void Routine::promise_type::unhandled_exception() noexcept {
  // Nothing may throw across the frame loop: a routine that throws ends there.
  try {
    // Rethrows the exception in flight so that the handlers below can tell its type.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// An empty handle counts as done, so awaiting it does not suspend.
bool Coroutine::done() const { return !state_ || state_->finished; }

namespace {
detail::RoutineState* StateOf(std::coroutine_handle<Routine::promise_type> h) {
  return h.promise().state.get();
}
void Suspend(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double until) {
  detail::RoutineState* s = StateOf(h);
  if (!s) return;
  s->wait = kind;
  // Timed and next-frame waits need a later frame than this one, so a wait of 0 seconds still
  // skips to the next frame.
  s->waitFrame = Time::frameCount();
  s->waitUntil = until;
}
}  // namespace

void Coroutine::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  Suspend(h, WaitKind::ROUTINE, 0);
  // Sharing the state keeps its finished flag readable after the awaited Coroutine handle is gone.
  if (auto* s = StateOf(h)) s->waitFor = state_;
}
void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  Suspend(h, WaitKind::NEXT_FRAME, 0);
}
void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  Suspend(h, WaitKind::END_OF_FRAME, 0);
}
void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  // The deadline is absolute: at game time 12, a wait of 1.5 ends once time reaches 13.5.
  Suspend(h, WaitKind::GAME_SECONDS, Time::time() + seconds);
}
void WaitForSecondsRealtime::await_suspend(
    std::coroutine_handle<Routine::promise_type> h) const noexcept {
  Suspend(h, WaitKind::REAL_SECONDS, Time::realtimeSinceStartup() + seconds);
}

void detail::RoutineState::Destroy() {
  finished = true;
  waitFor.reset();
  if (handle) {
    auto h = handle;
    // Cleared first, so a destructor in the frame that leads back here finds nothing to destroy.
    // Only the local copy is used afterwards, since the promise may hold the last reference to
    // this state.
    handle = nullptr;
    h.promise().state.reset();
    h.destroy();
  }
}

}  // namespace engine

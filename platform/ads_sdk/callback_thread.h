#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::ads {

// A network's own thread, on which it calls its listeners, as a real SDK does. RunAll hands a
// batch of callbacks over and returns once they have all run, so the caller's frame stays
// deterministic (the same frames, the same order) while the callbacks really run off the main
// thread. A callback that throws is logged and the batch goes on.
class CallbackThread {
 public:
  using Callback = std::function<void()>;

  CallbackThread();
  ~CallbackThread();
  CallbackThread(const CallbackThread&) = delete;
  CallbackThread& operator=(const CallbackThread&) = delete;

  // Runs the callbacks in order on this thread; from this thread itself (a callback that
  // hands over more) they run at once.
  void RunAll(std::vector<Callback> callbacks);
  std::thread::id id() const { return thread_.get_id(); }

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<Callback> batch_;
  bool busy_ = false;
  unsigned long long submitted_ = 0;  // batches handed over
  unsigned long long finished_ = 0;   // batches that have run
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine::ads

#include "window/window_thread.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <semaphore>
#include <utility>

#include "runtime/closing.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace quorrin {

namespace {

// The ThreadSanitizer runtime of GCC 12 at times misses the hand-over through the semaphore below
// (and through a mutex and condition variable in its place), and then reports the worker's
// reading of the result as a race with the window thread's writing of it. These tell it of the
// hand-over the semaphore makes, for this one call and nothing else.
void handOverReleased([[maybe_unused]] void* call) {
#if defined(__SANITIZE_THREAD__)
  __tsan_release(call);
#endif
}
void handOverAcquired([[maybe_unused]] void* call) {
#if defined(__SANITIZE_THREAD__)
  __tsan_acquire(call);
#endif
}

// One call's hand-over: whoever finishes it first writes whether the task ran and releases
// the waiting worker; every later finish does nothing.
class CallState {
 public:
  void finish(bool taskRan) {
    if (finished_.exchange(true)) return;
    ran_ = taskRan;
    handOverReleased(this);
    released_.release();
  }
  bool awaitRan() {
    released_.acquire();
    handOverAcquired(this);
    return ran_;
  }

 private:
  std::atomic<bool> finished_{false};
  bool ran_ = false;  // written by the one finish that releases, before it does
  std::binary_semaphore released_{0};
};

// Held only by the posted task. The task finishes the call itself as soon as it has run; this
// finishes it only when Qt drops the task unrun because the application is going away. Qt
// destroys the task after its own reference count, which ThreadSanitizer cannot see, drops on
// either thread, so nothing the worker reads may be handed over from here.
class CompletionSignal {
 public:
  explicit CompletionSignal(std::shared_ptr<CallState> state) : state_(std::move(state)) {}
  CompletionSignal(const CompletionSignal&) = delete;
  CompletionSignal& operator=(const CompletionSignal&) = delete;
  ~CompletionSignal() { state_->finish(false); }
  CallState& state() const { return *state_; }

 private:
  std::shared_ptr<CallState> state_;
};

// Qt hands a posted task to the window thread through its own queue and locks, which
// ThreadSanitizer cannot see. The worker holds this mutex while it builds and posts the task, and
// the task takes it before it reads anything it carries, so that the hand-over is in sight.
std::mutex postedTaskHandOver;

}  // namespace

bool onWindowThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

bool runBlockingOnWindowThread(const std::function<void()>& task) {
  auto state = std::make_shared<CallState>();
  const bool posted = whileWindowOpen([&](std::uint64_t generation) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    std::lock_guard handOver(postedTaskHandOver);
    // The task refers to the caller's frame, which stays alive until the call is finished.
    auto signal = std::make_shared<CompletionSignal>(state);
    QMetaObject::invokeMethod(
        app,
        [&task, signal, postedFor = generation] {
          { std::lock_guard handedOver(postedTaskHandOver); }
          if (!windowOpen(postedFor)) {
            signal->state().finish(false);
            return;
          }
          task();
          signal->state().finish(true);
        },
        Qt::QueuedConnection);
    return true;
  });
  if (!posted) return false;
  return state->awaitRan();
}

void processPendingEvents() {
  if (onWindowThread()) QCoreApplication::processEvents();
}

}  // namespace quorrin

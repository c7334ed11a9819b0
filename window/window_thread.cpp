#include "window/window_thread.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <memory>
#include <semaphore>
#include <utility>

#include "window/closing.h"

namespace quorrin {

namespace {

// One call's hand-over: whoever finishes it first writes whether the task ran and releases
// the waiting worker; every later finish does nothing.
class CallState {
 public:
  void finish(bool taskRan) {
    if (finished_.exchange(true)) return;
    ran_ = taskRan;
    released_.release();
  }
  bool awaitRan() {
    released_.acquire();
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
    // The task refers to the caller's frame, which stays alive until the call is finished.
    auto signal = std::make_shared<CompletionSignal>(state);
    QMetaObject::invokeMethod(
        app,
        [&task, signal, postedFor = generation] {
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

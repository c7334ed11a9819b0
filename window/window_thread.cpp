#include "window/window_thread.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdint>
#include <memory>
#include <mutex>
#include <semaphore>

#include "window/runtime.h"
#include "window/work_lock_waiters.h"

namespace quorrin {

namespace {

// Guards closing and generation against a worker that is about to post.
std::mutex postMutex;
bool closing = false;
std::uint64_t generation = 0;

struct CallState {
  std::binary_semaphore finished{0};
  bool ran = false;  // written before finished is released
};

// Held only by the posted task: destroying it, after the task has run or when Qt drops the task
// unrun because the application is going away, releases the waiting worker.
class CompletionSignal {
 public:
  explicit CompletionSignal(std::shared_ptr<CallState> state) : state_(std::move(state)) {}
  CompletionSignal(const CompletionSignal&) = delete;
  CompletionSignal& operator=(const CompletionSignal&) = delete;
  ~CompletionSignal() { state_->finished.release(); }
  CallState& state() const { return *state_; }

 private:
  std::shared_ptr<CallState> state_;
};

}  // namespace

bool onWindowThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && QThread::currentThread() == app->thread();
}

bool windowClosing() {
  std::lock_guard lock(postMutex);
  return closing;
}

void beginWindowGeneration() {
  std::lock_guard lock(postMutex);
  closing = false;
  ++generation;
}

void beginWindowClosing() {
  {
    std::lock_guard lock(postMutex);
    closing = true;
  }
  wakeWorkLockWaiters();
}

bool runBlockingOnWindowThread(const std::function<void()>& task) {
  auto state = std::make_shared<CallState>();
  {
    std::lock_guard lock(postMutex);
    QCoreApplication* app = QCoreApplication::instance();
    if (closing || app == nullptr) return false;
    // The task refers to the caller's frame, which stays alive until the signal has fired.
    auto signal = std::make_shared<CompletionSignal>(state);
    QMetaObject::invokeMethod(
        app,
        [&task, signal, postedFor = generation] {
          {
            std::lock_guard lock(postMutex);
            if (closing || generation != postedFor) return;
          }
          task();
          signal->state().ran = true;
        },
        Qt::QueuedConnection);
  }
  state->finished.acquire();
  return state->ran;
}

}  // namespace quorrin

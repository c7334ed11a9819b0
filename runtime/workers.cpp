// The worker threads and workLock.
#include "runtime/workers.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "runtime/closing.h"

namespace quorrin {

std::atomic<std::uint64_t> workerThread{0};
WorkLock workLock;

namespace {

std::atomic<int> runningWorkers{0};
std::atomic<std::uint64_t> startedWorkers{0};

// workLock's state. A recursive lock of our own rather than a std::recursive_mutex, so that
// destroying it while a worker holds it, or closing while workers wait for it, is well defined.
struct WorkLockState {
  WorkLockState() {
    // Waiters check windowClosing() under the mutex, so a wake under it reaches every one.
    whenWindowCloses([this] {
      std::lock_guard lock(mutex);
      released.notify_all();
    });
  }
  std::mutex mutex;
  std::condition_variable released;
  bool exists = false;
  std::thread::id owner;
  int depth = 0;
};
WorkLockState& lockState() {
  static WorkLockState state;
  return state;
}

}  // namespace

void startWorker(Routine routine) {
  ++runningWorkers;
  try {
    std::thread([routine = std::move(routine)] {
      routine();
      --runningWorkers;
    }).detach();
    workerThread = ++startedWorkers;
  } catch (const std::system_error&) {
    --runningWorkers;
    workerThread = 0;
  }
}

std::uint64_t startedWorkerCount() { return startedWorkers.load(); }

int runningWorkerCount() { return runningWorkers.load(); }

void WorkLock::create() {
  WorkLockState& state = lockState();
  std::lock_guard lock(state.mutex);
  state.exists = true;
  state.owner = std::thread::id();
  state.depth = 0;
}

bool WorkLock::enter() {
  WorkLockState& state = lockState();
  const std::thread::id self = std::this_thread::get_id();
  std::unique_lock lock(state.mutex);
  state.released.wait(
      lock, [&] { return !state.exists || windowClosing() || state.depth == 0 || state.owner == self; });
  if (!state.exists || windowClosing()) return false;
  state.owner = self;
  ++state.depth;
  return true;
}

void WorkLock::leave() {
  WorkLockState& state = lockState();
  std::lock_guard lock(state.mutex);
  if (!state.exists || state.depth == 0 || state.owner != std::this_thread::get_id()) return;
  if (--state.depth == 0) {
    state.owner = std::thread::id();
    state.released.notify_all();
  }
}

bool WorkLock::destroy() {
  WorkLockState& state = lockState();
  std::lock_guard lock(state.mutex);
  if (!state.exists) return false;
  state.exists = false;
  state.depth = 0;
  state.owner = std::thread::id();
  state.released.notify_all();
  return true;
}

}  // namespace quorrin

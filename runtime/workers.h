#pragma once
// The worker threads and workLock, the lock that keeps them apart. Plain C++: handlers include
// this, never Qt.
#include <atomic>
#include <cstdint>
#include <functional>

namespace quorrin {

using Routine = std::function<void()>;

// Starts a new thread running the routine and makes it the newest worker (workerThread); the
// earlier one is neither waited for nor ended. The caller does not wait.
void startWorker(Routine routine);
// The newest worker's number (its startedWorkerCount); 0 for none (also when a thread
// could not be created, and after onMainWindowClosing has dropped it).
extern std::atomic<std::uint64_t> workerThread;
// How many workers startWorker has started since the process began.
std::uint64_t startedWorkerCount();
// How many worker threads are running their routine now (any worker, not only the newest).
int runningWorkerCount();

// The lock that keeps the workers apart: recursive; create / enter / leave / destroy act only
// on a lock that was created and not yet destroyed, and do nothing otherwise.
class WorkLock {
 public:
  void create();
  // Waits until no other thread holds it. Returns false (without entering) once the window is
  // closing: the worker then stops at once.
  bool enter();
  void leave();
  bool destroy();
};
extern WorkLock workLock;

// Enters the lock on construction and leaves it when it goes out of scope, on every return.
// False when the lock refused: the worker stops.
class WorkLockGuard {
 public:
  explicit WorkLockGuard(WorkLock& lock) : lock_(lock), held_(lock.enter()) {}
  WorkLockGuard(const WorkLockGuard&) = delete;
  WorkLockGuard& operator=(const WorkLockGuard&) = delete;
  ~WorkLockGuard() { leave(); }

  explicit operator bool() const { return held_; }
  // Leaves before the end of the scope, for work that must run outside the lock.
  void leave() {
    if (!held_) return;
    held_ = false;
    lock_.leave();
  }

 private:
  WorkLock& lock_;
  bool held_;
};

}  // namespace quorrin

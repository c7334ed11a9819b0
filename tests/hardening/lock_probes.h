#pragma once
// Test workers that take workLock as the program's workers do and count who is inside: each
// enters, finds itself alone, holds the lock a moment, and leaves.
#include <atomic>
#include <chrono>
#include <thread>

#include "runtime/workers.h"

namespace quorrin::hardening {

class LockProbes {
 public:
  void start(std::chrono::milliseconds hold) {
    startWorker([this, hold] { run(hold); });
  }

  // A probe that enters and then holds the lock until release(); at most 30 s.
  void startHolder() {
    startWorker([this] {
      const WorkLockGuard held(workLock);
      if (!held) return;
      holding_ = true;
      for (int waited = 0; !released_ && waited < 30000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      holding_ = false;
    });
  }
  bool holding() const { return holding_; }
  void release() { released_ = true; }

  int inside() const { return inside_; }
  int crowded() const { return crowded_; }  // times a probe was not alone inside
  int runs() const { return runs_; }
  int refused() const { return refused_; }

 private:
  void run(std::chrono::milliseconds hold) {
    const WorkLockGuard held(workLock);
    if (!held) {
      ++refused_;
      return;
    }
    if (++inside_ != 1) ++crowded_;
    ++runs_;
    std::this_thread::sleep_for(hold);
    --inside_;
  }

  std::atomic<int> inside_{0};
  std::atomic<int> crowded_{0};
  std::atomic<int> runs_{0};
  std::atomic<int> refused_{0};
  std::atomic<bool> holding_{false};
  std::atomic<bool> released_{false};
};

}  // namespace quorrin::hardening

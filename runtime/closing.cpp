// The window's generation and closing state, and the wakers that closing runs.
#include "runtime/closing.h"

#include <mutex>
#include <utility>
#include <vector>

namespace quorrin {

namespace {

// Guards closing and generation against a worker that is about to post a call.
std::mutex stateMutex;
bool closing = false;
std::uint64_t generation = 0;

struct Wakers {
  std::mutex mutex;
  std::vector<std::function<void()>> all;
};
Wakers& wakers() {
  static Wakers registered;
  return registered;
}

}  // namespace

bool windowClosing() {
  std::lock_guard lock(stateMutex);
  return closing;
}

void beginWindowGeneration() {
  std::lock_guard lock(stateMutex);
  closing = false;
  ++generation;
}

void beginWindowClosing() {
  {
    std::lock_guard lock(stateMutex);
    closing = true;
  }
  Wakers& registered = wakers();
  std::lock_guard lock(registered.mutex);
  for (const std::function<void()>& wake : registered.all) wake();
}

void whenWindowCloses(std::function<void()> wake) {
  Wakers& registered = wakers();
  std::lock_guard lock(registered.mutex);
  registered.all.push_back(std::move(wake));
}

bool whileWindowOpen(const std::function<bool(std::uint64_t generation)>& action) {
  std::lock_guard lock(stateMutex);
  if (closing) return false;
  return action(generation);
}

bool windowOpen(std::uint64_t postedFor) {
  std::lock_guard lock(stateMutex);
  return !closing && generation == postedFor;
}

}  // namespace quorrin

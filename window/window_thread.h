#pragma once
// Carrying a control operation over to the window thread. A call from a worker is posted to the
// window thread and the worker waits until it has run there (its events included) or been
// dropped. Once the window is closing nothing more is posted: a post after the application has
// gone would never be answered, and a window thread that waited for such a worker would hang.
#include <functional>
#include <type_traits>

namespace quorrin {

bool onWindowThread();

// Runs the task on the window thread and waits for it. False when it did not run: the window
// is closing, or there is no application.
bool runBlockingOnWindowThread(const std::function<void()>& task);

// The operation's result, computed on the window thread; whenClosing when it could not run.
template <typename Operation, typename Result = std::invoke_result_t<Operation>>
Result onWindowThreadOr(Result whenClosing, Operation&& operation) {
  if (onWindowThread()) return operation();
  Result result = whenClosing;
  runBlockingOnWindowThread([&] { result = operation(); });
  return result;
}

template <typename Operation>
void onWindowThreadDo(Operation&& operation) {
  if (onWindowThread()) {
    operation();
    return;
  }
  runBlockingOnWindowThread(operation);
}

// Runs every pending window event of the calling thread; off the window thread it does nothing.
void processPendingEvents();

}  // namespace quorrin

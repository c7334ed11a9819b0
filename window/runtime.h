#pragma once
// The globals the subsystems share, the workers and their lock, and the running of pending
// window events. Plain C++: handlers include this, never Qt.
#include <atomic>
#include <cstdint>
#include <functional>

#include "text/text.h"
#include "web/web_client.h"

namespace quorrin {

// Shared globals. The window thread writes lastResponseText and listItems; the details worker
// writes displacementText and seatCountText inside workLock, where the fee worker reads them.
extern WebClient webClient;
extern Text lastResponseText;
extern Text displacementText;
extern Text seatCountText;
extern TextList listItems;
extern TextList brandIds;
// The car-data service's base address (scheme, host and port), read once at start-up from
// QUORRIN_SERVICE_URL; default "http://127.0.0.1:8808".
extern Text serviceBaseUrl;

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

// True from the moment the window starts closing: workers stop at their next step.
bool windowClosing();

// Runs every pending window event of the calling thread; off the window thread it does nothing.
void processPendingEvents();

}  // namespace quorrin

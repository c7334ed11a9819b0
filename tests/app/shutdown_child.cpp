// quorrin_shutdown_child SCENARIO: runs the program as main() does, sets up the scenario, and
// closes the window as the user would. Prints what happened, and the steady clock at the close.
#include <QApplication>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "app/program.h"
#include "runtime/workers.h"
#include "tests/support/announced_close.h"
#include "window/fonts.h"

namespace {

using namespace quorrin;

void say(const char* what) {
  std::printf("%s\n", what);
  std::fflush(stdout);
}

void sleepForever() {
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

std::atomic<bool> lockHeld{false};

// A worker that holds workLock and then never ends, as one stuck in a call would.
void holdLockForever() {
  if (workLock.enter()) lockHeld = true;
  sleepForever();
}

void waitForLock() {
  if (!workLock.enter()) say("enter refused");
}

// A worker whose window call is queued while the window thread is busy.
void callTheWindow(bool stuckAfterwards) {
  mainWindow().编辑框_价格.setContent("1");
  say("call returned");
  if (stuckAfterwards) sleepForever();
}

void arrange(const char* scenario, RunningProgram& program) {
  if (std::strcmp(scenario, "idle") == 0) return;
  if (std::strcmp(scenario, "blockedCall") == 0 || std::strcmp(scenario, "stuckAfterCall") == 0) {
    const bool stuck = std::strcmp(scenario, "stuckAfterCall") == 0;
    startWorker([stuck] { callTheWindow(stuck); });
    // The window thread stays busy so that the worker's call waits for it when the close comes.
    QThread::msleep(100);
    return;
  }
  if (std::strcmp(scenario, "waitingOnLock") == 0) {
    startWorker(holdLockForever);
    while (!lockHeld) QThread::msleep(1);
    startWorker(waitForLock);
    QThread::msleep(50);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  installFontSubstitutions();
  const char* scenario = argv[1];
  return runProgramToEnd([scenario](RunningProgram& program) {
    QTimer::singleShot(50, [scenario, &program] {
      arrange(scenario, program);
      test::closeAnnounced(program);
    });
  });
}

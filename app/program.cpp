/*
 * Runs the program's life around one main window. The constructor sets up globals, web hooks and
 * TLS trust, then builds, wires and shows the window. The destructor frees the window only when
 * waitForWorkers sees no worker left. runProgramToEnd adds the event loop, and ends the process at
 * once when workers outlive the grace period.
 */
#include "app/program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <cstdlib>

#include "app/program_icon.h"
#include "app/runtime_folder.h"
#include "app/startup.h"
#include "app/wiring.h"
#include "runtime/closing.h"
#include "runtime/workers.h"
#include "window/qt_access.h"

namespace quorrin {

RunningProgram::RunningProgram(WindowBuild build) {
  initGlobals();
  installShellWebHooks();
  trustCaFileFromEnvironment();
  window_ = std::make_unique<MainWindow>(build);
  attachEventWiring(*window_);
  fireEvent(window_->self(), Event::created);
  giveWindowItsIcon(*windowWidget(*window_), build == WindowBuild::firstPageFirst);
  if (const Text refused = refusedSettingHints(); !refused.empty()) window_->编辑框_提示.appendText(refused);
  windowWidget(*window_)->show();
}

RunningProgram::~RunningProgram() {
  close();
  // A worker still running would touch the window's controls, so in that case the window is leaked
  // rather than destroyed.
  if (waitForWorkers(kWorkerGraceMs)) {
    window_.reset();
  } else {
    (void)window_.release();
  }
}

void RunningProgram::close() {
  if (!closed()) windowWidget(*window_)->close();
}

bool RunningProgram::closed() const { return windowClosing(); }

bool waitForWorkers(int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (runningWorkerCount() > 0 && clock.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return runningWorkerCount() == 0;
}

int runProgramToEnd(const std::function<void(RunningProgram&)>& beforeLoop) {
  int status = 0;
  {
    RunningProgram program(WindowBuild::firstPageFirst);
    if (beforeLoop) beforeLoop(program);
    status = QApplication::exec();
  }
  if (runningWorkerCount() > 0) {
    std::fflush(nullptr);
    removePrivateRuntimeFolder();
    // _Exit runs no atexit handlers, so output is flushed and the runtime folder removed by hand
    // first.
    std::_Exit(status);
  }
  return status;
}

}  // namespace quorrin

#pragma once
// A fully started program around the real main window, for main() and for the tests of every
// subsystem. Needs a QApplication; window thread only.
#include <functional>
#include <memory>

#include "window/main_window.h"

namespace quorrin {

class RunningProgram {
 public:
  // initGlobals, the web hooks, the window with its controls, the whole event wiring, the
  // created event (onMainWindowCreated), then the window shown.
  explicit RunningProgram(WindowBuild build = WindowBuild::whole);
  // Closes the window as the user would if that has not happened yet, then waits (processing
  // events) at most kWorkerGraceMs for running workers. The window is destroyed only when no
  // worker is left: a worker that still runs keeps finding its controls, as no-ops.
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  MainWindow& window() { return *window_; }
  // As the user closing the window: onMainWindowClosing runs, the window hides. Only the first
  // call acts.
  void close();
  bool closed() const;

 private:
  std::unique_ptr<MainWindow> window_;
};

// How long the end of the program waits for running workers.
inline constexpr int kWorkerGraceMs = 700;

// Processes window events until no worker runs or timeoutMs have passed; true when none runs.
bool waitForWorkers(int timeoutMs);

// main()'s whole run after the QApplication exists: the program (the pages not shown first
// built after the first paint), its event loop until the window has been closed, and the end. When a worker
// is still running after the grace period the process ends at once (output flushed), without destroying what
// the worker might touch. beforeLoop, when given, runs once the window is shown.
int runProgramToEnd(const std::function<void(RunningProgram&)>& beforeLoop = {});

}  // namespace quorrin

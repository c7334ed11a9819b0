/*
 * Builds MainWindow from a MainWindowCore: the core builds the Qt window, each control member
 * takes its core by name, then the core is bound to the finished members. An atomic pointer
 * records the live window.
 */
#include "window/main_window.h"

#include <atomic>

#include "window/main_window_core.h"

namespace quorrin {

namespace {

std::atomic<MainWindow*> currentWindow{nullptr};

}  // namespace

// Each member takes the control of its own name from the built window.
MainWindow::MainWindow(WindowBuild build)
    : core_(std::make_unique<MainWindowCore>(build)),
      self_(std::make_unique<Control>(core_->takeWindowCore()))
#define QUORRIN_CONTROL(Class, member, ...) , member(core_->take(#member))
#include "window/control_list.h"
#undef QUORRIN_CONTROL
{
  core_->bindControls(*self_);
  currentWindow = this;
}

MainWindow::~MainWindow() {
  // Closing first fires aboutToBeDestroyed while the members are still bound.
  core_->closeOnce();
  core_->unbindControls();
  MainWindow* expected = this;
  // Clears the pointer only if it still names this window.
  currentWindow.compare_exchange_strong(expected, nullptr);
}

Control& MainWindow::self() { return *self_; }

Control* MainWindow::controlNamed(const char* utf8Name) { return core_->controlNamed(utf8Name); }

MainWindow& mainWindow() { return *currentWindow.load(); }

bool mainWindowExists() { return currentWindow.load() != nullptr; }

}  // namespace quorrin

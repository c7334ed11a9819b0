#pragma once
// The main window: one member per control of control_list.h, named as the list names it. Every
// Qt widget's objectName is the same name. The members are in the list's order: stacking order,
// parent by parent.
#include <memory>

#include "window/controls.h"

namespace quorrin {

class MainWindowCore;

// How the window builds its controls: all at once, or the top row and the first page first and
// every other control after the window's first paint, or earlier when something asks for it.
// Once the event loop has run, both windows are the same.
enum class WindowBuild { whole, firstPageFirst };

class MainWindow {
  // Declared first: the Qt window is built before, and destroyed after, every control member.
  std::unique_ptr<MainWindowCore> core_;
  std::unique_ptr<Control> self_;

 public:
  // Creates the window and its controls (hidden). Only one exists at a time.
  explicit MainWindow(WindowBuild build = WindowBuild::whole);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The main window's own events (created, aboutToBeDestroyed) are attached to this control.
  Control& self();

  // One member per line of control_list.h, in its order.
#define QUORRIN_CONTROL(Class, member, ...) Class member;
#include "window/control_list.h"
#undef QUORRIN_CONTROL

  MainWindowCore& core() const { return *core_; }

  // The control of that name (UTF-8, as the definition writes it), or nullptr.
  Control* controlNamed(const char* utf8Name);
};

// The main window that exists now. Calling it when none exists is a programming error.
MainWindow& mainWindow();
bool mainWindowExists();

}  // namespace quorrin

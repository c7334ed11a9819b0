#pragma once
// A program of each test's own, closed and waited for at the test's end, with handler runs
// counted for the events a test drives.
#include <QApplication>
#include <array>

#include "tests/support/program_window.h"
#include "window/qt_access.h"

namespace quorrin::test {

inline std::array<int, 4> handlerRuns{};
template <int Slot>
void countRun() {
  ++handlerRuns[Slot];
}

class ProgramTest : public ProgramWindow {
 protected:
  void SetUp() override {
    handlerRuns.fill(0);
    useOwnProgram();
    QApplication::processEvents();
  }
  void TearDown() override {
    closeProgram();
    ProgramWindow::TearDown();
  }
};

}  // namespace quorrin::test

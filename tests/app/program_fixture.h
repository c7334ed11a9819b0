#pragma once
// A fully started program for each test, closed and waited for at its end.
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <memory>

#include "app/program.h"
#include "window/qt_access.h"

namespace quorrin::test {

inline std::array<int, 4> handlerRuns{};
template <int Slot>
void countRun() {
  ++handlerRuns[Slot];
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handlerRuns.fill(0);
    program = std::make_unique<RunningProgram>();
    QApplication::processEvents();
  }
  void TearDown() override {
    program->close();
    EXPECT_TRUE(waitForWorkers(10000));
    program.reset();
  }

  MainWindow& window() { return program->window(); }
  void clickTab(int page) {
    auto* bar = widgetOf(window().选择夹1)->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    QApplication::processEvents();
  }
  void type(EditBox& box, const char* keys) { QTest::keyClicks(static_cast<QLineEdit*>(widgetOf(box)), keys); }

  std::unique_ptr<RunningProgram> program;
};

}  // namespace quorrin::test

#pragma once
// A freshly built main window, shown, with no handler attached; counting handlers for the
// events a test drives.
#include <gtest/gtest.h>
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <array>
#include <memory>

#include "window/main_window.h"
#include "window/qt_access.h"

namespace quorrin::test {

inline std::array<int, 8> handlerRuns{};
template <int Slot>
void countRun() {
  ++handlerRuns[Slot];
}

template <typename Widget>
Widget* qt(const Control& control) {
  return static_cast<Widget*>(widgetOf(control));
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handlerRuns.fill(0);
    window = std::make_unique<MainWindow>();
    windowWidget(*window)->show();
    QApplication::processEvents();
  }
  void TearDown() override { window.reset(); }

  // Clicks the page's tab, as the user switches pages.
  void clickTab(int page) {
    auto* bar = qt<QWidget>(window->选择夹1)->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    QApplication::processEvents();
  }

  std::unique_ptr<MainWindow> window;
};

}  // namespace quorrin::test

// The program builds the pages it does not show first after the window's first paint. Once the
// event loop has run, that window must be the one built whole: every widget with its parent,
// place in the stacking order, geometry, visibility, state and what it shows. A timer has no
// visible presence in either.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "window/qt_access.h"
#include "window/window_definition.h"

namespace quorrin::test {
namespace {

std::string describe(const QWidget& widget) {
  QString line = widget.objectName() + " under " +
                 (widget.parentWidget() ? widget.parentWidget()->objectName() : "") +
                 QStringLiteral(" at %1,%2 %3x%4")
                     .arg(widget.x())
                     .arg(widget.y())
                     .arg(widget.width())
                     .arg(widget.height()) +
                 (widget.isVisible() ? " shown" : " hidden") + (widget.isEnabled() ? "" : " disabled") +
                 " font " + widget.font().toString() + " focus " + QString::number(widget.focusPolicy());
  if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) line += " text " + edit->text();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) line += " caption " + label->text();
  if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
    line += QStringLiteral(" items %1 selected %2").arg(combo->count()).arg(combo->currentIndex());
  }
  if (const auto* table = qobject_cast<const QTableWidget*>(&widget)) {
    line += QStringLiteral(" rows %1 columns %2").arg(table->rowCount()).arg(table->columnCount());
  }
  return line.toStdString();
}

// Every named widget, children in their stacking order (the first lies beneath the others).
std::vector<std::string> snapshot(const QWidget& parent) {
  std::vector<std::string> lines;
  for (const QObject* child : parent.children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (widget == nullptr || widget->objectName().isEmpty() || widget->isWindow()) continue;
    lines.push_back(describe(*widget));
    for (std::string& line : snapshot(*widget)) lines.push_back("  " + line);
  }
  return lines;
}

// The timers a user could see, click or reach with the keyboard.
std::vector<std::string> perceptibleTimers(const QWidget& window) {
  std::vector<std::string> timers;
  for (const ControlSpec& spec : windowDefinition()) {
    if (spec.kind != ControlKind::timer) continue;
    const auto* timer = window.findChild<const QWidget*>(QString::fromUtf8(spec.name));
    if (timer != nullptr && (timer->isVisible() || timer->focusPolicy() != Qt::NoFocus))
      timers.push_back(spec.name);
  }
  return timers;
}

std::vector<std::string> startedWindow(WindowBuild build) {
  auto program = std::make_unique<RunningProgram>(build);
  QWidget* window = windowWidget(program->window());
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  QTest::qWait(100);
  EXPECT_EQ(perceptibleTimers(*window), std::vector<std::string>{})
      << (build == WindowBuild::whole ? "built whole" : "built first page first");
  std::vector<std::string> lines = snapshot(*window);
  program.reset();
  return lines;
}

TEST(WindowBuildTest, FirstPageFirstIsTheWholeWindowOnceTheLoopHasRun) {
  const std::vector<std::string> whole = startedWindow(WindowBuild::whole);
  const std::vector<std::string> firstPageFirst = startedWindow(WindowBuild::firstPageFirst);
  ASSERT_GT(whole.size(), 90u);
  EXPECT_EQ(firstPageFirst, whole);
}

// Before the first paint only the top row and the first page exist, with whatever start-up gave
// the other pages; a control of another page is built the moment something asks for it.
TEST(WindowBuildTest, AControlOfAnotherPageIsBuiltWhenAskedFor) {
  RunningProgram program(WindowBuild::firstPageFirst);
  QWidget* window = windowWidget(program.window());
  EXPECT_NE(window->findChild<QWidget*>(QStringLiteral("超级列表框1")), nullptr);
  EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("编辑框_购置税")), nullptr);
  program.window().编辑框_购置税.setContent("8547.00");
  QWidget* tax = window->findChild<QWidget*>(QStringLiteral("编辑框_购置税"));
  ASSERT_NE(tax, nullptr);
  EXPECT_FALSE(tax->isVisible());
  EXPECT_EQ(program.window().编辑框_必要.content(), "8547");  // its handler ran on the write
  program.close();
  EXPECT_TRUE(waitForWorkers(10000));
}

// The icon is looked up and loaded after the first paint, never before it.
TEST(WindowBuildTest, FirstPageFirstGivesTheIconAfterTheFirstPaint) {
  RunningProgram program(WindowBuild::firstPageFirst);
  QWidget* window = windowWidget(program.window());
  EXPECT_TRUE(window->windowIcon().isNull());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  for (int waited = 0; window->windowIcon().isNull() && waited < 5000; waited += 10) QTest::qWait(10);
  EXPECT_FALSE(window->windowIcon().isNull());
  program.close();
  EXPECT_TRUE(waitForWorkers(10000));
}

}  // namespace
}  // namespace quorrin::test

/*
 * Checks the timer control's period rules, its firing and its hidden widget, and that switching
 * tab pages shows only the new page's controls before the page-changed handler runs. Each test
 * starts from WindowTest's freshly shown window with every handlerRuns slot at zero. TimerTest
 * reads the control through the QTimer that its widget owns, and notePage records which page the
 * handler sees as current.
 */
#include <QTabWidget>
#include <QTimer>

#include "window_fixture.h"

namespace quorrin::test {
namespace {

// Starts at -1 so a handler that never runs matches no page.
int pageSeenByHandler = -1;
void notePage() {
  ++handlerRuns[0];
  pageSeenByHandler = mainWindow().选择夹1.currentPage();
}

class TimerTest : public WindowTest {
 protected:
  // The first QTimer child of 时钟1's widget carries the period and remaining time.
  QTimer& qtTimer() { return *qt<QWidget>(window->时钟1)->findChild<QTimer*>(); }
};

TEST_F(TimerTest, PeriodRules) {
  Timer& timer = window->时钟1;
  timer.setPeriod(-5);
  // A negative period is stored as 0, and the timer stays stopped.
  EXPECT_EQ(timer.period(), 0);
  EXPECT_FALSE(qtTimer().isActive());

  timer.setPeriod(1000);
  QTest::qWait(300);
  timer.setPeriod(1000);
  // After 300 ms of a 1000 ms period, at most about 700 ms remain; rewriting 1000 must not reset
  // this.
  EXPECT_LE(qtTimer().remainingTime(), 800) << "writing the current value does not restart the count";
  timer.setPeriod(900);
  // Writing 900 restarts the count, so more than 800 ms remain.
  EXPECT_GT(qtTimer().remainingTime(), 800) << "a new value restarts the count";
  timer.setPeriod(0);
  EXPECT_FALSE(qtTimer().isActive());
}

TEST_F(TimerTest, FiresEveryPeriodWhileAboveZero) {
  attachHandler(window->时钟1, Event::periodic, countRun<1>);
  window->时钟1.setPeriod(20);
  // At 20 ms, three runs normally come within about 60 ms; the wait allows up to 5 s.
  EXPECT_TRUE(QTest::qWaitFor([] { return handlerRuns[1] >= 3; }, 5000));
  window->时钟1.setPeriod(0);
  const int stoppedAt = handlerRuns[1];
  QTest::qWait(80);
  // 80 ms is four periods, and period 0 stopped every one of them.
  EXPECT_EQ(handlerRuns[1], stoppedAt);
}

// A timer has no visible presence: neither the window, a page change nor a handler shows it.
TEST_F(TimerTest, StaysHiddenWhateverAsksToShowIt) {
  QWidget* timer = qt<QWidget>(window->时钟1);
  window->时钟1.setHidden(false);
  clickTab(1);
  clickTab(0);
  timer->show();
  // Even after show(), the widget is not visible within the top window.
  EXPECT_FALSE(timer->isVisibleTo(windowWidget(*window)));
  EXPECT_EQ(timer->focusPolicy(), Qt::NoFocus);
}

using PagesTest = WindowTest;

TEST_F(PagesTest, SwitchingShowsOnlyTheNewPagesControlsAndThenFires) {
  attachHandler(window->选择夹1, Event::pageChanged, notePage);
  EXPECT_EQ(window->选择夹1.currentPage(), 0);
  EXPECT_TRUE(qt<QWidget>(window->超级列表框1)->isVisible());
  EXPECT_FALSE(qt<QWidget>(window->编辑框_购置税)->isVisible());

  clickTab(1);
  // One tab click gives one event, and by then the current page is already 1.
  EXPECT_EQ(handlerRuns[0], 1);
  EXPECT_EQ(pageSeenByHandler, 1);
  EXPECT_FALSE(qt<QWidget>(window->超级列表框1)->isVisible());
  EXPECT_TRUE(qt<QWidget>(window->编辑框_购置税)->isVisible());
  EXPECT_TRUE(qt<QWidget>(window->单选框_10)->isVisible());
  // 标签20 belongs to page 4, so it stays hidden on pages 1 and 2.
  EXPECT_FALSE(qt<QWidget>(window->标签20)->isVisible());

  clickTab(2);
  EXPECT_EQ(pageSeenByHandler, 2);
  EXPECT_TRUE(qt<QWidget>(window->超级列表框_还款计划)->isVisible());
  EXPECT_TRUE(qt<QWidget>(window->组合框_贷款期限)->isVisible());
  EXPECT_FALSE(qt<QWidget>(window->单选框_10)->isVisible());
  EXPECT_FALSE(qt<QWidget>(window->标签20)->isVisible());

  clickTab(4);
  EXPECT_EQ(pageSeenByHandler, 4);
  EXPECT_TRUE(qt<QWidget>(window->标签20)->isVisible());
  EXPECT_FALSE(qt<QWidget>(window->超级列表框_还款计划)->isVisible());
  // The top row belongs to no page.
  EXPECT_TRUE(qt<QWidget>(window->编辑框_价格)->isVisible());
}

}  // namespace
}  // namespace quorrin::test

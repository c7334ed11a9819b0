// The check box and the date box: code sets them without events, the user's changes fire; the
// date box refuses days that do not exist or lie outside its years. Hidden controls stay hidden
// across page changes, and the kept rule set reads back only as a known one.
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QSettings>

#include "window/settings.h"
#include "window_fixture.h"

namespace quorrin::test {
namespace {

using NewControlKindsTest = WindowTest;

TEST_F(NewControlKindsTest, CheckBoxFiresOnlyForTheUsersClick) {
  attachHandler(window->选择框_新能源, Event::clicked, countRun<0>);
  window->选择框_新能源.setChecked(true);
  EXPECT_TRUE(window->选择框_新能源.isChecked());
  EXPECT_EQ(handlerRuns[0], 0);
  clickTab(1);
  auto* box = qt<QCheckBox>(window->选择框_新能源);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  EXPECT_FALSE(window->选择框_新能源.isChecked());
  EXPECT_EQ(handlerRuns[0], 1);
}

TEST_F(NewControlKindsTest, DateBoxStartsTodayAndRefusesDaysThatDoNotExist) {
  const QDate today = QDate::currentDate();
  EXPECT_EQ(window->日期框_购车日期.date(), (CalendarDate{today.year(), today.month(), today.day()}));
  attachHandler(window->日期框_购车日期, Event::textChanged, countRun<0>);
  window->日期框_购车日期.setDate({2026, 3, 15});
  EXPECT_EQ(window->日期框_购车日期.date(), (CalendarDate{2026, 3, 15}));
  for (const CalendarDate refused :
       {CalendarDate{2026, 2, 30}, CalendarDate{2026, 13, 1}, CalendarDate{1999, 12, 31},
        CalendarDate{2100, 1, 1}, CalendarDate{0, 0, 0}}) {
    window->日期框_购车日期.setDate(refused);
    EXPECT_EQ(window->日期框_购车日期.date(), (CalendarDate{2026, 3, 15}));
  }
  EXPECT_EQ(handlerRuns[0], 0);
  // The user's change fires once.
  qt<QDateEdit>(window->日期框_购车日期)->setDate(QDate(2027, 1, 1));
  EXPECT_EQ(handlerRuns[0], 1);
}

TEST_F(NewControlKindsTest, AHiddenControlStaysHiddenWhenItsPageIsShown) {
  window->标签_保险估算.setHidden(true);
  clickTab(1);
  EXPECT_FALSE(qt<QWidget>(window->标签_保险估算)->isVisible());
  EXPECT_TRUE(window->标签_保险估算.isHidden());
  window->标签_保险估算.setHidden(false);
  EXPECT_TRUE(qt<QWidget>(window->标签_保险估算)->isVisible());
  // Shown again while another page is current, it waits for its page.
  clickTab(0);
  window->标签_保险估算.setHidden(true);
  window->标签_保险估算.setHidden(false);
  EXPECT_FALSE(qt<QWidget>(window->标签_保险估算)->isVisible());
  clickTab(1);
  EXPECT_TRUE(qt<QWidget>(window->标签_保险估算)->isVisible());
}

TEST(KeptRuleSet, OnlyAKnownRuleSetReadsBack) {
  storeRuleSet(1);
  EXPECT_EQ(storedRuleSet(), 1);
  for (const QVariant& unknown : {QVariant(7), QVariant(-1), QVariant("现行规则"), QVariant()}) {
    QSettings(QSettings::IniFormat, QSettings::UserScope, "quorrin", "quorrin")
        .setValue("calculator/ruleSet", unknown);
    EXPECT_EQ(storedRuleSet(), 0) << unknown.toString().toStdString();
  }
  storeRuleSet(0);
}

}  // namespace
}  // namespace quorrin::test

// The keyboard as a person uses it: Tab in reading order on every page, lists one tab stop each,
// Ctrl+Tab and Ctrl+Shift+Tab changing the page from anywhere, the focus ring on edit boxes.
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "tests/support/case_name.h"
#include "tests/support/user_input.h"
#include "window_fixture.h"

namespace quorrin::test {
namespace {

// Makes the main window active first, because press() sends each key to
// QApplication::focusWidget(), which reports focus only within the active window.
class Keyboard : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    QWidget* top = windowWidget(*window);
    QApplication::setActiveWindow(top);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  }
  // Returns "(none)" rather than dereferencing null, so a lost focus shows up as a failed
  // comparison.
  static std::string focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName().toStdString() : "(none)";
  }
  // Sends the key to whatever widget has focus at that moment, so a run of presses follows focus
  // as it moves. processEvents lets each focus change settle before the next read.
  static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    QApplication::processEvents();
  }
  // Focuses by object name with the reason a Tab would give, and asserts that focus really landed
  // there.
  void focusOn(const char* name) {
    QWidget* widget = windowWidget(*window)->findChild<QWidget*>(QString::fromUtf8(name));
    ASSERT_NE(widget, nullptr) << name;
    widget->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(focused(), name);
  }
  int page() const { return window->选择夹1.currentPage(); }
};

struct TabCase {
  const char* name;
  // Index of the page passed to clickTab before the walk.
  int page;
  // From the brand list, each Tab in turn, back to the brand list. The cover buttons are one stop,
  // as a group of radio buttons is: the arrow keys move within it.
  std::vector<std::string> stops;
};

class TabOrder : public Keyboard, public ::testing::WithParamInterface<TabCase> {};

TEST_P(TabOrder, FollowsTheReadingOrderOfThePage) {
  // As under the default rule set, which shows neither the purchase date nor the new-energy box.
  window->日期框_购车日期.setHidden(true);
  window->选择框_新能源.setHidden(true);
  clickTab(GetParam().page);
  focusOn("组合框_品牌");
  std::vector<std::string> seen;
  // Presses Tab once per expected stop. The last stop is the brand list again, so the walk ends
  // where it began.
  for (std::size_t i = 0; i < GetParam().stops.size(); ++i) {
    press(Qt::Key_Tab);
    seen.push_back(focused());
  }
  EXPECT_EQ(seen, GetParam().stops);
  // Shift+Tab walks the same way back.
  std::vector<std::string> back;
  // Records focus before each Shift+Tab and inserts it at the front. For stops {车系, 品牌}, it
  // records 品牌, steps back to 车系 and records that, giving {车系, 品牌} in forward order.
  for (std::size_t i = 0; i < GetParam().stops.size(); ++i) {
    back.insert(back.begin(), focused());
    press(Qt::Key_Backtab, Qt::ShiftModifier);
  }
  EXPECT_EQ(back, GetParam().stops);
}

// Every page's walk starts with these stops after the brand list.
const std::vector<std::string> kTopRow = {"组合框_车系", "组合框_车型", "编辑框_价格"};

// Builds the top row, then the page's own stops, then the brand list again. The About page, with
// none of its own, gives four stops: 车系, 车型, 价格, 品牌.
std::vector<std::string> topRowThen(std::vector<std::string> page) {
  std::vector<std::string> stops = kTopRow;
  stops.insert(stops.end(), page.begin(), page.end());
  stops.push_back("组合框_品牌");
  return stops;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, TabOrder,
    ::testing::Values(TabCase{"VehicleInformation", 0, topRowThen({"超级列表框1", "编辑框_提示"})},
                      TabCase{"FullPayment", 1,
                              topRowThen({"编辑框_购置税", "编辑框_上牌费", "编辑框_车船税", "编辑框_交强险",
                                          "编辑框_必要", "编辑框_三责险", "编辑框_车损险", "编辑框_盗抢险",
                                          "编辑框_免赔险", "编辑框_无过险", "编辑框_其他险", "编辑框_商险",
                                          "单选框_10", "组合框_计费规则", "按钮_加入对比", "编辑框_落地价"})},
                      TabCase{"Loan", 2,
                              topRowThen({"组合框_首付比例",     "组合框_贷款期限",   "组合框_还款方式",
                                          "组合框_尾款比例",     "编辑框_年利率",     "编辑框_手续费",
                                          "编辑框_首付款",       "编辑框_贷款额",     "编辑框_月供",
                                          "编辑框_利息",         "编辑框_年化利率",   "编辑框_贷款必要",
                                          "编辑框_贷款商险",     "编辑框_首期付款",   "编辑框_多花费",
                                          "超级列表框_还款计划", "按钮_贷款加入对比", "按钮_导出还款计划",
                                          "按钮_贷款导出PDF",    "按钮_贷款打印",     "按钮_图表",
                                          "编辑框_贷款落地价"})},
                      TabCase{"Comparison", 3,
                              topRowThen({"超级列表框_方案对比", "按钮_删除方案", "按钮_清空方案",
                                          "按钮_导出PDF", "按钮_打印"})},
                      TabCase{"About", 4, topRowThen({})}),
    caseName);

// With a current cell inside the list, a single Tab leaves the list for the next button instead of
// moving between cells.
TEST_F(Keyboard, AListIsOneTabStop) {
  clickTab(2);
  ListView& schedule = window->超级列表框_还款计划;
  for (int row = 0; row < 3; ++row) schedule.insertRow(-1, "1");
  focusOn("超级列表框_还款计划");
  widgetNamed<QTableWidget>("超级列表框_还款计划")->setCurrentCell(1, 2);
  press(Qt::Key_Tab);
  EXPECT_EQ(focused(), "按钮_贷款加入对比");
}

TEST_F(Keyboard, CtrlTabChangesThePageFromInsideABox) {
  clickTab(2);
  focusOn("编辑框_年利率");
  // Inside an edit box on page 2, Ctrl+Tab goes to 3, and two Ctrl+Shift+Tabs go back to 1.
  press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(page(), 3);
  press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(page(), 2);
  press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(page(), 1);
  focusOn("组合框_品牌");  // the top row, outside the pages
  // From page 1, four Ctrl+Tabs give 2, 3, 4 and then wrap round to 0.
  for (int expected : {2, 3, 4, 0}) {
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(page(), expected);
  }
  press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(page(), 4) << "from the first page back to the last";
}

TEST_F(Keyboard, TheFocusedBoxIsRinged) {
  clickTab(1);
  auto* box = widgetNamed<QLineEdit>("编辑框_购置税");
  const QColor ring(0, 120, 215);
  // Samples the pixel two columns in from the box's left edge at half its height, where the ring
  // colour is expected only while the box has focus.
  const auto cornerColour = [box] { return box->grab().toImage().pixelColor(2, box->height() / 2); };
  EXPECT_NE(cornerColour(), ring);
  focusOn("编辑框_购置税");
  EXPECT_EQ(cornerColour(), ring);
}

}  // namespace
}  // namespace quorrin::test

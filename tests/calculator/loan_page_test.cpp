// The loan page on the real window: its controls at start-up, whole loans chosen and typed as a
// user would, bad input, and how it follows the fee runs of the full-payment page.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "calculator/loan.h"
#include "tests/calculator/calculator_window.h"
#include "text/codepage.h"
#include "window/qt_access.h"

namespace quorrin::test {
namespace {

// Drives the calculator's real window through its loan page as a user would: choosing a model,
// typing a price, picking items in the ratio and term lists, and typing or pasting into the rate
// and fee boxes, then reading back the shown boxes and the repayment table. The LoanPage fixture
// adds readers for list items, the table and the nine figure boxes on top of CalculatorWindow's
// helpers. Tests call showPage, typeInto and finishWorkers in order, and figures are read only
// after the workers finish. kLoanPage is the tab index of the loan page; kLightRed is 255 in the
// lowest byte and 200 in the next two.
constexpr int kLoanPage = 2;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLightRed = 255 + 256 * 200 + 65536 * 200;

using Row = std::vector<std::string>;

class LoanPage : public CalculatorWindow {
 protected:
  static std::vector<std::string> itemsOf(const char* combo) {
    std::vector<std::string> items;
    QComboBox* box = widgetNamed<QComboBox>(combo);
    for (int i = 0; i < box->count(); ++i) {
      // Each item becomes its text, "=" and its data as an int, so one comparison checks both the
      // caption and the value behind it; the third term item gives "3年(36期)=36".
      items.push_back(box->itemText(i).toStdString() + "=" + std::to_string(box->itemData(i).toInt()));
    }
    return items;
  }
  static std::string selected(const char* combo) {
    return widgetNamed<QComboBox>(combo)->currentText().toStdString();
  }

  static int scheduleRows() { return widgetNamed<QTableWidget>("超级列表框_还款计划")->rowCount(); }
  // Every cell must hold an item, so callers check the row count before reading a row.
  static Row scheduleRow(int row) {
    QTableWidget* table = widgetNamed<QTableWidget>("超级列表框_还款计划");
    Row cells;
    for (int column = 0; column < table->columnCount(); ++column) {
      cells.push_back(table->item(row, column)->text().toStdString());
    }
    return cells;
  }

  // 首付款, 贷款额, 月供, 利息总额, 必要花费, 商业保险, 首期付款, 比全款多花, 贷款落地费用.
  static std::vector<std::string> figures() {
    std::vector<std::string> shownFigures;
    // The order matches kFirstLoanFigures and the other expected vectors, so a whole page of
    // figures compares in one EXPECT_EQ.
    for (const char* box : {"编辑框_首付款", "编辑框_贷款额", "编辑框_月供", "编辑框_利息", "编辑框_贷款必要",
                            "编辑框_贷款商险", "编辑框_首期付款", "编辑框_多花费", "编辑框_贷款落地价"}) {
      shownFigures.push_back(shown(box));
    }
    return shownFigures;
  }

  // The first worked loan: 20万, 1.5 litres, five seats; 30% down over 36 months at 4.75%.
  void firstLoan() {
    chooseModel("1.5", "5");
    typeInto("编辑框_价格", "20");  // on page 0: nothing runs yet
    // Showing the page works the loan from the price typed on page 0, and finishWorkers lets the
    // fee run end so 必要花费 and 商业保险 are final.
    showPage(kLoanPage);
    finishWorkers();
  }
};

// From 200000 at 30% down: 60000 down and 140000 lent; the first payment 73551.74 is 60000 + 10417
// + 3134.74; the total 224039.98 shows as 22.4 in 万; with no fee the extra cost equals the
// interest.
const std::vector<std::string> kFirstLoanFigures = {"60000",   "140000",   "4180.23",  "10488.24", "10417",
                                                    "3134.74", "73551.74", "10488.24", "22.4"};

// Checks that each control sits directly on the tab widget, the list items and their defaults,
// which boxes are read-only, and the empty schedule with its five headers.
TEST_F(LoanPage, ItsControlsAtStartUp) {
  auto* tabs = widgetNamed<QTabWidget>("选择夹1");
  EXPECT_EQ(tabs->tabText(kLoanPage), QStringLiteral("贷款购车"));
  for (const char* name :
       {"组合框_首付比例", "组合框_贷款期限", "编辑框_年利率", "编辑框_手续费", "编辑框_首付款",
        "编辑框_贷款额", "编辑框_月供", "编辑框_利息", "编辑框_贷款必要", "编辑框_贷款商险",
        "编辑框_首期付款", "编辑框_多花费", "编辑框_贷款落地价", "超级列表框_还款计划", "图片框_b3"}) {
    QWidget* control = widgetNamed<QWidget>(name);
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(control->parentWidget(), tabs) << name;
  }
  EXPECT_EQ(itemsOf("组合框_首付比例"),
            (std::vector<std::string>{"0%=0", "10%=10", "20%=20", "30%=30", "40%=40", "50%=50", "60%=60",
                                      "70%=70", "80%=80", "90%=90"}));
  EXPECT_EQ(selected("组合框_首付比例"), "30%");
  EXPECT_EQ(itemsOf("组合框_贷款期限"),
            (std::vector<std::string>{"1年(12期)=12", "2年(24期)=24", "3年(36期)=36", "4年(48期)=48",
                                      "5年(60期)=60"}));
  EXPECT_EQ(selected("组合框_贷款期限"), "3年(36期)");
  EXPECT_EQ(shown("编辑框_年利率"), "4.75");
  EXPECT_EQ(shown("编辑框_手续费"), "0");
  for (const char* figure :
       {"编辑框_首付款", "编辑框_月供", "编辑框_贷款必要", "编辑框_首期付款", "编辑框_贷款落地价"}) {
    EXPECT_TRUE(widgetNamed<QLineEdit>(figure)->isReadOnly()) << figure;
  }
  EXPECT_FALSE(widgetNamed<QLineEdit>("编辑框_年利率")->isReadOnly());

  QTableWidget* schedule = widgetNamed<QTableWidget>("超级列表框_还款计划");
  QStringList headers;
  for (int column = 0; column < schedule->columnCount(); ++column) {
    headers << schedule->horizontalHeaderItem(column)->text();
  }
  EXPECT_EQ(headers, (QStringList{"期数", "月供", "本金", "利息", "剩余本金"}));
  EXPECT_EQ(schedule->rowCount(), 0);

  // The background box is set up as those of the other pages.
  EXPECT_TRUE(window().图片框_b3.hasPicture());
  EXPECT_EQ(QRect(window().图片框_b3.left(), window().图片框_b3.top(), window().图片框_b3.width(),
                  window().图片框_b3.height()),
            QRect(2, 24, 707, 329));

  // Every caption of the page, with 贷款落地费用 before the total.
  showPage(kLoanPage);
  QStringList onPage;
  for (QLabel* label : tabs->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->isVisible()) onPage << label->text();
  }
  for (const char* caption :
       {"首付比例：", "贷款期限：", "年利率(%)：", "手续费：", "首付款：", "贷款额：", "月供：", "利息总额：",
        "必要花费：", "商业保险：", "首期付款：", "比全款多花：", "贷款落地费用:", "万元"}) {
    EXPECT_TRUE(onPage.contains(QString::fromUtf8(caption))) << caption;
  }
}

TEST_F(LoanPage, APriceTypedBeforeShowingThePageGivesTheWholeLoan) {
  firstLoan();
  EXPECT_EQ(figures(), kFirstLoanFigures);
  // Thirty-six rows for the 36-month term: the first interest is 140000 × 4.75% / 12 = 554.17, and
  // the principal is 4180.23 − 554.17 = 3626.06. The last payment is 4 fen lower, so the total
  // interest comes to 10488.24 rather than 36 × 4180.23 − 140000.
  ASSERT_EQ(scheduleRows(), 36);
  EXPECT_EQ(scheduleRow(0), (Row{"1", "4180.23", "3626.06", "554.17", "136373.94"}));
  EXPECT_EQ(scheduleRow(35), (Row{"36", "4180.19", "4163.71", "16.48", "0"}));
  EXPECT_EQ(window().编辑框_年利率.backgroundColour(), kWhite);
  // The full-payment page shows what the same run shows there.
  expectBoxes(kWorkedExamples[0]);
}

TEST_F(LoanPage, RatioTermAndFeeChosenOnThePageThenThePriceTyped) {
  chooseModel("2.0", "7");
  showPage(kLoanPage);
  // Index 2 picks 20% and index 4 the 60-month term, whose rate stays 4.75.
  test::chooseFromList("组合框_首付比例", 2);
  test::chooseFromList("组合框_贷款期限", 4);
  EXPECT_EQ(shown("编辑框_年利率"), "4.75");
  typeInto("编辑框_手续费", "3000");
  typeInto("编辑框_价格", "35.8");
  finishWorkers();
  // From 358000: 71600 down and 286400 lent. The first payment 110743.31 is 71600 + 32678.29 +
  // 3465.02 + the 3000 fee, and the extra cost 38918.79 is the interest plus that fee.
  EXPECT_EQ(figures(), (std::vector<std::string>{"71600", "286400", "5371.98", "35918.79", "32678.29",
                                                 "3465.02", "110743.31", "38918.79", "43.3"}));
  ASSERT_EQ(scheduleRows(), 60);
  EXPECT_EQ(scheduleRow(59), (Row{"60", "5371.97", "5350.79", "21.18", "0"}));
}

TEST_F(LoanPage, ATermWritesItsRateWhichTheUserMayOverwrite) {
  firstLoan();
  // Index 0 is the 12-month term, which writes 4.35 into the rate box and recomputes without
  // finishWorkers.
  test::chooseFromList("组合框_贷款期限", 0);
  EXPECT_EQ(shown("编辑框_年利率"), "4.35");
  EXPECT_EQ(shown("编辑框_月供"), "11943.39");
  EXPECT_EQ(scheduleRows(), 12);

  typeInto("编辑框_年利率", "0");
  // At 0% the payment is 140000 / 12 = 11666.67. The last row takes what is left: 140000 − 11 ×
  // 11666.67 = 11666.63.
  EXPECT_EQ(shown("编辑框_月供"), "11666.67");
  EXPECT_EQ(shown("编辑框_利息"), "0");
  EXPECT_EQ(scheduleRow(11), (Row{"12", "11666.63", "11666.63", "0", "0"}));
}

TEST_F(LoanPage, AnInvalidRateTurnsRedAndEmptiesWhatDependsOnItUntilItIsValidAgain) {
  firstLoan();
  // A rate of 37 is refused. The payment, interest, extra cost and landing total empty, while the
  // amounts, the fees and the first payment, which do not use the rate, stay.
  typeInto("编辑框_年利率", "37");
  EXPECT_EQ(window().编辑框_年利率.backgroundColour(), kLightRed);
  EXPECT_EQ(figures(),
            (std::vector<std::string>{"60000", "140000", "", "", "10417", "3134.74", "73551.74", "", ""}));
  EXPECT_EQ(scheduleRows(), 0);

  // A paste passes the typing filter.
  QApplication::clipboard()->setText(QStringLiteral("4.75%"));
  QLineEdit* rate = widgetNamed<QLineEdit>("编辑框_年利率");
  // Ctrl+A then Ctrl+V replaces the whole text. The "%" gets past the typing filter, so the box
  // shows it and stays red.
  QTest::keyClick(rate, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(rate, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(shown("编辑框_年利率"), "4.75%");
  EXPECT_EQ(window().编辑框_年利率.backgroundColour(), kLightRed);

  // Backspace removes the "%", leaving 4.75, which turns the box white again and restores every
  // figure and all 36 rows.
  QTest::keyClick(rate, Qt::Key_Backspace);
  EXPECT_EQ(window().编辑框_年利率.backgroundColour(), kWhite);
  EXPECT_EQ(figures(), kFirstLoanFigures);
  EXPECT_EQ(scheduleRows(), 36);
}

TEST_F(LoanPage, AnInvalidFeeTurnsRedAndAnEmptyOneCountsAsNothing) {
  firstLoan();
  // setContent writes without typing, so the comma is not filtered. Unlike a bad rate, a bad fee
  // also empties the first payment and the landing total, since the fee is part of both.
  window().编辑框_手续费.setContent("3,000");
  EXPECT_EQ(window().编辑框_手续费.backgroundColour(), kLightRed);
  EXPECT_EQ(figures(), (std::vector<std::string>{"60000", "140000", "", "", "10417", "3134.74", "", "", ""}));
  typeInto("编辑框_手续费", "");
  // The Backspace leaves the box empty through a keystroke. An empty fee is read as no fee, so the
  // first loan's figures return.
  QTest::keyClick(widgetNamed<QLineEdit>("编辑框_手续费"), Qt::Key_Backspace);
  EXPECT_EQ(shown("编辑框_手续费"), "");
  EXPECT_EQ(window().编辑框_手续费.backgroundColour(), kWhite);
  EXPECT_EQ(figures(), kFirstLoanFigures);
}

TEST_F(LoanPage, AnEmptiedPriceLeavesNoFiguresOfTheLastOne) {
  firstLoan();
  QLineEdit* price = widgetNamed<QLineEdit>("编辑框_价格");
  QTest::keyClick(price, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(price, Qt::Key_Backspace);
  finishWorkers();
  // An empty price is worked as zero, so the amounts and the payment show 0 rather than keeping
  // 60000 and 140000.
  EXPECT_EQ(shown("编辑框_首付款"), "0");
  EXPECT_EQ(shown("编辑框_贷款额"), "0");
  EXPECT_EQ(shown("编辑框_月供"), "0");
  EXPECT_EQ(scheduleRows(), 0);
}

// The page follows every write of 编辑框_落地价, and a price change on the page at once: one
// keystroke recomputes it eleven times, the last with the fees the run ends with.
std::vector<Text> mirroredSums;
void noteMirroredSum() { mirroredSums.push_back(mainWindow().编辑框_贷款必要.content()); }

TEST_F(LoanPage, EveryWriteOfTheLandingTotalRecomputesThePage) {
  chooseModel("1.5", "5");
  showPage(kLoanPage);
  finishWorkers();
  mirroredSums.clear();
  attachHandler(window().编辑框_贷款必要, Event::textChanged, noteMirroredSum);
  typeInto("编辑框_价格", "2");
  finishWorkers();
  // The count is exact, so a write added to or dropped from the fee run fails here.
  ASSERT_EQ(mirroredSums.size(), 11u);
  EXPECT_EQ(mirroredSums.front(), "");
  EXPECT_EQ(mirroredSums.back(), window().编辑框_必要.content());
  // A price of 2 is 20000: 30% gives 6000 down, and the landing total 2.69 is in 万.
  EXPECT_EQ(shown("编辑框_贷款必要"), "2724.7");
  EXPECT_EQ(shown("编辑框_首付款"), "6000");
  EXPECT_EQ(shown("编辑框_贷款落地价"), "2.69");
}

TEST_F(LoanPage, ThePriceStartsAFeeRunOnThisPageButNotTheColourTimer) {
  showPage(kLoanPage);
  typeInto("编辑框_价格", "10");
  finishWorkers();
  // The fee run fills 编辑框_上牌费 while the loan page is shown. 时钟1 keeps a period of 0 until page 1
  // is shown, when it becomes 300.
  EXPECT_EQ(shown("编辑框_上牌费"), "500");
  EXPECT_EQ(window().时钟1.period(), 0);
  showPage(1);
  EXPECT_EQ(window().时钟1.period(), 300);
}

}  // namespace
}  // namespace quorrin::test

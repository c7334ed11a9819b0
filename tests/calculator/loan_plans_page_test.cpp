// The loan page's plans on the real window: the repayment methods and final payments chosen as a
// user chooses them, the captions and the note that follow them, the real annual rate, a final
// payment above the loan, and the full-payment page left as it was.
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

#include "tests/calculator/calculator_window.h"
#include "tests/support/case_name.h"
#include "window/qt_access.h"

namespace quorrin::test {
namespace {

// Drives the loan page's repayment-method and final-payment lists on the real window and checks
// the captions, the note under the payment, the real annual rate and the schedule that follow
// them. It also checks that the full-payment page is left unchanged. Every LoanPlans test starts
// from the first worked loan, set up in SetUp: choose a model, type the price on page 0, show the
// loan page and finish the workers. List choices and typing after that recompute at once. Captions
// are read through the control layer rather than Qt, so their line ends appear as written.
constexpr int kLoanPage = 2;
constexpr std::uint32_t kLightRed = 255 + 256 * 200 + 65536 * 200;
// kNoteColour has 192 in the lowest byte and 96 in the next; kRefusalColour has only the 192.
constexpr std::uint32_t kNoteColour = 192 + 256 * 96;
constexpr std::uint32_t kRefusalColour = 192;

// These are list indexes: in 组合框_尾款比例 index n is n × 10%, so 3 is 30% and 5 is 50%, and index 7 of
// 组合框_首付比例 is 70%.
constexpr int kEqualPrincipal = 1;
constexpr int kFlat = 2;
constexpr int kThirtyPercentFinal = 3;  // items of 组合框_尾款比例
constexpr int kFiftyPercentFinal = 5;
constexpr int kSeventyPercentDown = 7;  // item of 组合框_首付比例

using Row = std::vector<std::string>;

class LoanPlans : public CalculatorWindow {
 protected:
  // The first worked loan: 20万, 1.5 litres, five seats; 30% down over 36 months at 4.75%.
  void SetUp() override {
    CalculatorWindow::SetUp();
    chooseModel("1.5", "5");
    typeInto("编辑框_价格", "20");
    showPage(kLoanPage);
    finishWorkers();
  }

  // As the control layer reads it: the line ends as written.
  static std::string caption(const char* label) {
    // Reads the Label's own caption through controlNamed and converts it from cp936 to UTF-8, so
    // the test sees the text the control layer holds, "\r\n" included.
    return cp936ToUtf8(static_cast<Label*>(mainWindow().controlNamed(label))->caption());
  }
  static std::uint32_t noteColour() { return mainWindow().标签_月供说明.textColour(); }
  static QTableWidget* schedule() { return widgetNamed<QTableWidget>("超级列表框_还款计划"); }
  static Row scheduleRow(int row) {
    Row cells;
    for (int column = 0; column < schedule()->columnCount(); ++column) {
      cells.push_back(schedule()->item(row, column)->text().toStdString());
    }
    return cells;
  }
  // Reads whichever row is last, so the same check fits any term.
  static Row lastRow() { return scheduleRow(schedule()->rowCount() - 1); }

  // 月供, 利息总额, 实际年化利率, 比全款多花, 贷款落地费用.
  static std::vector<std::string> rateFigures() {
    std::vector<std::string> figures;
    for (const char* box :
         {"编辑框_月供", "编辑框_利息", "编辑框_年化利率", "编辑框_多花费", "编辑框_贷款落地价"}) {
      figures.push_back(shown(box));
    }
    return figures;
  }
};

TEST_F(LoanPlans, TheDefaultPlanShowsItsRealRateAndNothingElseChanges) {
  EXPECT_EQ(widgetNamed<QComboBox>("组合框_还款方式")->currentText(), QStringLiteral("等额本息"));
  EXPECT_EQ(widgetNamed<QComboBox>("组合框_尾款比例")->currentText(), QStringLiteral("无尾款"));
  EXPECT_TRUE(widgetNamed<QLineEdit>("编辑框_年化利率")->isReadOnly());
  EXPECT_EQ(caption("标签29"), "年利率(%)：");
  EXPECT_EQ(caption("标签33"), "月供：");
  EXPECT_EQ(caption("标签_年化利率"), "实际年化利率:");
  EXPECT_EQ(caption("标签_月供说明"), "每月月供相同");
  // With no fee the real rate equals the nominal 4.75%.
  EXPECT_EQ(rateFigures(), (Row{"4180.23", "10488.24", "4.75%", "10488.24", "22.4"}));
  EXPECT_EQ(lastRow(), (Row{"36", "4180.19", "4163.71", "16.48", "0"}));

  // A fee changes the real rate, where before it changed only the first payment and the cost.
  typeInto("编辑框_手续费", "3000");
  // A 3000 fee leaves 137000 received against the same payments, and the solver prices that at
  // 6.20%. The payment stays 4180.23.
  EXPECT_EQ(shown("编辑框_年化利率"), "6.20%");
  EXPECT_EQ(shown("编辑框_月供"), "4180.23");
}

TEST_F(LoanPlans, ItemsOfTheTwoNewLists) {
  // Each pair is an item's text and its data.
  EXPECT_EQ(items(window().组合框_还款方式), (Items{{"等额本息", 0}, {"等额本金", 1}, {"等本等息", 2}}));
  EXPECT_EQ(items(window().组合框_尾款比例),
            (Items{{"无尾款", 0}, {"10%", 10}, {"20%", 20}, {"30%", 30}, {"40%", 40}, {"50%", 50}}));
}

// One case of the plan test: the list indexes to choose, an optional rate to type, the captions
// and note expected afterwards, and the figures and ends of the schedule.
struct PlanChoice {
  const char* name;
  int method;
  int share;
  const char* rate;  // typed after the choices; nullptr: the term's rate stays
  const char* rateCaption;
  const char* paymentCaption;
  const char* note;
  Row figures;  // as rateFigures
  Row firstRow;
  Row lastRow;
};

const PlanChoice kPlanChoices[] = {
    {"EqualPrincipal",
     kEqualPrincipal,
     0,
     nullptr,
     "年利率(%)：",
     "首月月供:",
     "每月递减 15.39 元",
     {"4443.06", "10252.08", "4.75%", "10252.08", "22.38"},
     {"1", "4443.06", "3888.89", "554.17", "136111.11"},
     {"36", "3904.24", "3888.85", "15.39", "0"}},
    {"FlatCharge",
     kFlat,
     0,
     "3",
     "年费率(%):",
     "首月月供:",
     "每月月供相同",
     {"4238.89", "12600", "5.68%", "12600", "22.61"},
     {"1", "4238.89", "3888.89", "350", "136111.11"},
     {"36", "4238.85", "3888.85", "350", "0"}},
    {"EqualPaymentsWithAFinalPayment",
     0,
     kThirtyPercentFinal,
     nullptr,
     "年利率(%)：",
     "月供：",
     "每月月供相同\r\n末期另付尾款 60000 元",
     {"2626.2", "14543.28", "4.75%", "14543.28", "22.8"},
     {"1", "2626.2", "2072.03", "554.17", "137927.97"},
     {"36", "62626.28", "62379.36", "246.92", "0"}},
    {"EqualPrincipalWithAFinalPayment",
     kEqualPrincipal,
     kThirtyPercentFinal,
     nullptr,
     "年利率(%)：",
     "首月月供:",
     "每月递减 8.80 元\r\n末期另付尾款 60000 元",
     {"2776.39", "14408.34", "4.75%", "14408.34", "22.79"},
     {"1", "2776.39", "2222.22", "554.17", "137777.78"},
     {"36", "62468.6", "62222.3", "246.3", "0"}},
};

// Combines the LoanPlans SetUp with a PlanChoice parameter.
class PlanChosen : public LoanPlans, public ::testing::WithParamInterface<PlanChoice> {};

TEST_P(PlanChosen, CaptionsNoteFiguresAndSchedule) {
  const PlanChoice& plan = GetParam();
  chooseFromList("组合框_还款方式", plan.method);
  chooseFromList("组合框_尾款比例", plan.share);
  // Only FlatCharge types a rate; the others keep the 36-month term's 4.75.
  if (plan.rate != nullptr) typeInto("编辑框_年利率", plan.rate);
  EXPECT_EQ(caption("标签29"), plan.rateCaption);
  EXPECT_EQ(caption("标签33"), plan.paymentCaption);
  EXPECT_EQ(caption("标签_月供说明"), plan.note);
  EXPECT_EQ(noteColour(), kNoteColour);
  EXPECT_EQ(rateFigures(), plan.figures);
  ASSERT_EQ(schedule()->rowCount(), 36);
  EXPECT_EQ(scheduleRow(0), plan.firstRow);
  EXPECT_EQ(lastRow(), plan.lastRow);
  // The amounts and the first payment do not depend on the plan.
  EXPECT_EQ(shown("编辑框_首付款"), "60000");
  EXPECT_EQ(shown("编辑框_贷款额"), "140000");
  EXPECT_EQ(shown("编辑框_首期付款"), "73551.74");
}

INSTANTIATE_TEST_SUITE_P(Loan, PlanChosen, ::testing::ValuesIn(kPlanChoices), caseName);

// Flat with 50% final is chosen, yet page 1 must still show the first worked example. Back on the
// loan page, index 0 in both lists must restore the figures saved in before, the default captions
// and the first row.
TEST_F(LoanPlans, ThePlanLeavesTheFullPaymentPageAsItWasAndTheDefaultPlanComesBackWhole) {
  const std::vector<std::string> before = rateFigures();
  chooseFromList("组合框_还款方式", kFlat);
  chooseFromList("组合框_尾款比例", kFiftyPercentFinal);
  showPage(1);
  finishWorkers();
  expectBoxes(kWorkedExamples[0]);

  showPage(kLoanPage);
  finishWorkers();
  chooseFromList("组合框_还款方式", 0);
  chooseFromList("组合框_尾款比例", 0);
  EXPECT_EQ(rateFigures(), before);
  EXPECT_EQ(caption("标签29"), "年利率(%)：");
  EXPECT_EQ(caption("标签33"), "月供：");
  EXPECT_EQ(caption("标签_月供说明"), "每月月供相同");
  EXPECT_EQ(scheduleRow(0), (Row{"1", "4180.23", "3626.06", "554.17", "136373.94"}));
}

TEST_F(LoanPlans, AFinalPaymentAboveTheLoanIsRefusedUntilItFitsAgain) {
  // 70% down leaves a loan of 60000, while 50% of 200000 is a final payment of 100000, above the
  // loan.
  chooseFromList("组合框_首付比例", kSeventyPercentDown);
  chooseFromList("组合框_尾款比例", kFiftyPercentFinal);
  // The list face turns red, and every figure that needs the payment empties along with the
  // schedule. The amounts and the first payment, 140000 + 13551.74, still show.
  EXPECT_EQ(window().组合框_尾款比例.faceColour(), kLightRed);
  EXPECT_EQ(rateFigures(), (Row{"", "", "", "", ""}));
  EXPECT_EQ(schedule()->rowCount(), 0);
  EXPECT_EQ(caption("标签_月供说明"), "尾款高于贷款额，\r\n请降低尾款比例或首付比例");
  EXPECT_EQ(noteColour(), kRefusalColour);
  EXPECT_EQ(shown("编辑框_首付款"), "140000");
  EXPECT_EQ(shown("编辑框_贷款额"), "60000");
  EXPECT_EQ(shown("编辑框_首期付款"), "153551.74");

  // A final payment of all the loan: interest only, and the loan with the last period.
  chooseFromList("组合框_尾款比例", kThirtyPercentFinal);
  EXPECT_NE(window().组合框_尾款比例.faceColour(), kLightRed);
  EXPECT_EQ(shown("编辑框_月供"), "237.5");
  EXPECT_EQ(shown("编辑框_年化利率"), "4.75%");
  EXPECT_EQ(lastRow(), (Row{"36", "60237.5", "60000", "237.5", "0"}));
  EXPECT_EQ(noteColour(), kNoteColour);
}

TEST_F(LoanPlans, AnInvalidRateEmptiesTheRealRateAndANoteOfChange) {
  chooseFromList("组合框_还款方式", kEqualPrincipal);
  typeInto("编辑框_年利率", "37");
  // An invalid rate also empties the note that would give the monthly decrease.
  EXPECT_EQ(rateFigures(), (Row{"", "", "", "", ""}));
  EXPECT_EQ(caption("标签_月供说明"), "");
  typeInto("编辑框_年利率", "4.75");
  typeInto("编辑框_手续费", "140000");  // all the loan: no rate, though there are payments
  EXPECT_EQ(shown("编辑框_月供"), "4443.06");
  // The net amount is 140000 − 140000 = 0, which the solver refuses, so the real rate stays empty
  // while the payment is still worked.
  EXPECT_EQ(shown("编辑框_年化利率"), "");
}

// The page's controls, rules, headline and background apart: none covers another, and every
// caption and note shows whole, the longest notes included.
TEST_F(LoanPlans, ControlsDoNotOverlapAndEveryCaptionShowsWhole) {
  const QStringList decoration = {"标签21", "标签22", "标签23", "标签24", "标签25", "标签26", "图片框_b3"};
  auto* tabs = widgetNamed<QTabWidget>("选择夹1");
  std::vector<QWidget*> controls;
  // Only visible direct children that the control layer knows by name, and that are not
  // decoration, are checked.
  for (QWidget* child : tabs->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QString name = child->objectName();
    if (child->isVisible() && mainWindow().controlNamed(name.toUtf8().constData()) != nullptr &&
        !decoration.contains(name)) {
      controls.push_back(child);
    }
  }
  // The floor on the count keeps a filter that dropped most controls from passing trivially.
  ASSERT_GT(controls.size(), 30u);
  // Each control must lie inside the tab area. Each pair is tested once because j starts after i.
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_TRUE(tabs->rect().contains(controls[i]->geometry())) << controls[i]->objectName().toStdString();
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
          << controls[i]->objectName().toStdString() << " " << controls[j]->objectName().toStdString();
    }
  }

  const auto expectWhole = [&controls](const char* state) {
    for (QWidget* control : controls) {
      auto* label = qobject_cast<QLabel*>(control);
      if (label == nullptr) continue;
      // A wrapping label fits if its height for its own width is within its height; any other
      // label needs its size-hint width within its width.
      const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                          : label->sizeHint().width() <= label->width();
      EXPECT_TRUE(fits) << state << ": " << label->objectName().toStdString() << " "
                        << label->text().toStdString();
    }
  };
  // Three states bring the longest texts: the flat method's captions, equal principal with a final
  // payment on a 1000万 car for the largest numbers in the note, and the two-line refusal.
  chooseFromList("组合框_还款方式", kFlat);
  expectWhole("等本等息");
  chooseFromList("组合框_还款方式", kEqualPrincipal);
  chooseFromList("组合框_尾款比例", kThirtyPercentFinal);
  typeInto("编辑框_价格", "1000");
  finishWorkers();
  expectWhole("等额本金 with 尾款 on a car of 1000万");
  chooseFromList("组合框_首付比例", kSeventyPercentDown);
  chooseFromList("组合框_尾款比例", kFiftyPercentFinal);
  expectWhole("a final payment above the loan");
}

}  // namespace
}  // namespace quorrin::test

#include <iterator>
#include <optional>

#include "calculator/boxes.h"
#include "calculator/handlers.h"
#include "calculator/loan.h"
#include "text/codepage.h"
#include "text/numbers.h"
#include "window/main_window.h"

namespace quorrin {

namespace {

constexpr std::uint32_t kNoteColour = 192 + 256 * 96;
constexpr std::uint32_t kRefusalColour = 192;

constexpr int kDownPaymentPercentStep = 10;
constexpr int kLargestDownPaymentPercent = 90;
constexpr int kStartDownPaymentPercent = 30;
constexpr int kStartPeriods = 36;
constexpr int kLongestTermYears = 5;
constexpr int kFinalPaymentPercentStep = 10;
constexpr int kLargestFinalPaymentPercent = 50;

// The items of 组合框_还款方式, in the order of their values.
constexpr const char* kRepaymentMethodNames[] = {"等额本息", "等额本金", "等本等息"};

// A palette write repaints the control: the tint and the note's colour are written only when they
// change, as a fee cascade recomputes the page eleven times.
void markValidity(ComboBox& box, bool valid) {
  if ((box.faceColour() == kInvalidInputColour) == !valid) return;
  box.setFaceColour(valid ? std::nullopt : std::optional<std::uint32_t>(kInvalidInputColour));
}

void colourNote(Label& note, std::uint32_t colour) {
  if (note.textColour() != colour) note.setTextColour(colour);
}

// Rows are added or taken away only when the term changes; otherwise the cells are rewritten.
void writeSchedule(ListView& list, const std::vector<ScheduleRow>& schedule) {
  if (list.rowCount() != static_cast<int>(schedule.size())) {
    list.deleteAllRows();
    for (const ScheduleRow& row : schedule) list.insertRow(-1, row[0]);
  }
  for (std::size_t row = 0; row < schedule.size(); ++row) {
    for (std::size_t column = 1; column < schedule[row].size(); ++column) {
      list.setCellText(static_cast<int>(row), static_cast<int>(column), schedule[row][column]);
    }
  }
}

// The captions follow the method: a flat charge is quoted as a yearly fee, and only equal
// payments have one payment for every month.
void captionForMethod(MainWindow& window, RepaymentMethod method) {
  window.标签29.setCaption(method == RepaymentMethod::equalPrincipalFlat ? cp936("年费率(%):")
                                                                         : cp936("年利率(%)："));
  window.标签33.setCaption(method == RepaymentMethod::equalPayments ? cp936("月供：") : cp936("首月月供:"));
}

// Beneath the payment: why there is none, or how the later payments differ from the first and
// what the last one adds.
void writePaymentNote(Label& note, RepaymentMethod method, const LoanFigures& figures) {
  if (!figures.finalPaymentValid) {
    colourNote(note, kRefusalColour);
    note.setCaption(cp936("尾款高于贷款额，\r\n请降低尾款比例或首付比例"));
    return;
  }
  colourNote(note, kNoteColour);
  if (figures.schedule.empty()) {
    note.setCaption("");
    return;
  }
  Text lines = method == RepaymentMethod::equalPrincipal
                   ? cp936("每月递减 ") + figures.monthlyDecrease + cp936(" 元")
                   : cp936("每月月供相同");
  if (figures.finalPayment != "0") lines += cp936("\r\n末期另付尾款 ") + figures.finalPayment + cp936(" 元");
  note.setCaption(lines);
}

// The chart reads the principal and interest of each period.
void drawChart(Chart& chart, const std::vector<ScheduleRow>& schedule) {
  std::vector<ChartPeriod> periods;
  periods.reserve(schedule.size());
  for (const ScheduleRow& row : schedule) periods.push_back({textToNumber(row[2]), textToNumber(row[3])});
  chart.setPeriods(periods);
}

}  // namespace

void fillLoanChoices() {
  MainWindow& window = mainWindow();
  for (int percent = 0; percent <= kLargestDownPaymentPercent; percent += kDownPaymentPercentStep) {
    const int index = window.组合框_首付比例.addItem(integerToText(percent) + "%", percent);
    if (percent == kStartDownPaymentPercent) window.组合框_首付比例.setCurrentSelection(index);
  }
  for (int method = 0; method < static_cast<int>(std::size(kRepaymentMethodNames)); ++method) {
    window.组合框_还款方式.addItem(cp936(kRepaymentMethodNames[method]), method);
  }
  window.组合框_还款方式.setCurrentSelection(static_cast<int>(RepaymentMethod::equalPayments));
  window.组合框_尾款比例.addItem(cp936("无尾款"), 0);
  for (int percent = kFinalPaymentPercentStep; percent <= kLargestFinalPaymentPercent;
       percent += kFinalPaymentPercentStep) {
    window.组合框_尾款比例.addItem(integerToText(percent) + "%", percent);
  }
  window.组合框_尾款比例.setCurrentSelection(0);
  for (int years = 1; years <= kLongestTermYears; ++years) {
    const int periods = 12 * years;
    const Text caption = integerToText(years) + cp936("年(") + integerToText(periods) + cp936("期)");
    const int index = window.组合框_贷款期限.addItem(caption, periods);
    if (periods == kStartPeriods) window.组合框_贷款期限.setCurrentSelection(index);
  }
}

void onLoanTermSelected() {
  MainWindow& window = mainWindow();
  window.编辑框_年利率.setContent(defaultAnnualRate(selectedValue(window.组合框_贷款期限)));
}

void recomputeLoanPage() {
  MainWindow& window = mainWindow();
  // Under 现行规则 an unusable price or fee sum on 全款购车 leaves the loan without figures.
  const bool purchaseUsable = !currentRulesChosen() || currentPurchaseComplete();
  const Text mandatorySum = purchaseUsable ? window.编辑框_必要.content() : Text();
  const Text commercialSum = purchaseUsable ? window.编辑框_商险.content() : Text();
  window.编辑框_贷款必要.setContent(mandatorySum);
  window.编辑框_贷款商险.setContent(commercialSum);

  const int method = selectedValue(window.组合框_还款方式);
  LoanFigures figures = computeLoan({window.编辑框_价格.content(), selectedValue(window.组合框_首付比例),
                                     selectedValue(window.组合框_贷款期限), window.编辑框_年利率.content(),
                                     window.编辑框_手续费.content(), mandatorySum, commercialSum, method,
                                     selectedValue(window.组合框_尾款比例)});
  if (!purchaseUsable) {
    LoanFigures withoutPurchase;
    withoutPurchase.rateValid = figures.rateValid;
    withoutPurchase.feeValid = figures.feeValid;
    withoutPurchase.finalPaymentValid = figures.finalPaymentValid;
    figures = std::move(withoutPurchase);
  }
  captionForMethod(window, static_cast<RepaymentMethod>(method));
  markValidity(window.编辑框_年利率, figures.rateValid);
  markValidity(window.编辑框_手续费, figures.feeValid);
  markValidity(window.组合框_尾款比例, figures.finalPaymentValid);
  writePaymentNote(window.标签_月供说明, static_cast<RepaymentMethod>(method), figures);
  window.编辑框_首付款.setContent(figures.downPayment);
  window.编辑框_贷款额.setContent(figures.loanAmount);
  window.编辑框_月供.setContent(figures.monthlyPayment);
  window.编辑框_利息.setContent(figures.totalInterest);
  window.编辑框_年化利率.setContent(figures.realAnnualRate);
  window.编辑框_首期付款.setContent(figures.firstPayment);
  window.编辑框_多花费.setContent(figures.extraCost);
  window.编辑框_贷款落地价.setContent(figures.landingTotal);
  writeSchedule(window.超级列表框_还款计划, figures.schedule);
  drawChart(window.图表框_还款计划, figures.schedule);
}

}  // namespace quorrin

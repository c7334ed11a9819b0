#include "calculator/handlers.h"
#include "calculator/loan.h"
#include "text/codepage.h"
#include "text/numbers.h"
#include "window/main_window.h"

namespace quorrin {

namespace {

constexpr std::uint32_t kValidInputColour = 255 + 256 * 255 + 65536 * 255;
constexpr std::uint32_t kInvalidInputColour = 255 + 256 * 200 + 65536 * 200;

constexpr int kDownPaymentPercentStep = 10;
constexpr int kLargestDownPaymentPercent = 90;
constexpr int kStartDownPaymentPercent = 30;
constexpr int kStartPeriods = 36;
constexpr int kLongestTermYears = 5;

int selectedValue(const ComboBox& box) { return box.itemValue(box.currentSelection()); }

void markValidity(EditBox& box, bool valid) {
  box.setBackgroundColour(valid ? kValidInputColour : kInvalidInputColour);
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
  const Text mandatorySum = window.编辑框_必要.content();
  const Text commercialSum = window.编辑框_商险.content();
  window.编辑框_贷款必要.setContent(mandatorySum);
  window.编辑框_贷款商险.setContent(commercialSum);

  const LoanFigures figures =
      computeLoan({window.编辑框_价格.content(), selectedValue(window.组合框_首付比例),
                   selectedValue(window.组合框_贷款期限), window.编辑框_年利率.content(),
                   window.编辑框_手续费.content(), mandatorySum, commercialSum});
  markValidity(window.编辑框_年利率, figures.rateValid);
  markValidity(window.编辑框_手续费, figures.feeValid);
  window.编辑框_首付款.setContent(figures.downPayment);
  window.编辑框_贷款额.setContent(figures.loanAmount);
  window.编辑框_月供.setContent(figures.monthlyPayment);
  window.编辑框_利息.setContent(figures.totalInterest);
  window.编辑框_首期付款.setContent(figures.firstPayment);
  window.编辑框_多花费.setContent(figures.extraCost);
  window.编辑框_贷款落地价.setContent(figures.landingTotal);
  writeSchedule(window.超级列表框_还款计划, figures.schedule);
  drawChart(window.图表框_还款计划, figures.schedule);
}

}  // namespace quorrin

// The files and papers the plans go to: the schedule as CSV, the quote sheet as PDF or printed,
// and the loan page's chart in the schedule's place.
#include "calculator/handlers.h"
#include "calculator/plan_comparison.h"
#include "calculator/plans.h"
#include "text/codepage.h"
#include "window/main_window.h"
#include "window/user_files.h"

namespace quorrin {

namespace {

Text gbk(const std::string& utf8) { return utf8ToCp936(utf8); }

// Asks where the PDF goes and writes it; the answer is noted at the button.
void exportSheet(const std::vector<PlanRecord>& plans, Button& button) {
  const std::string path = chooseFileToSave("导出预算单", "购车预算单.pdf", "PDF 文件 (*.pdf)");
  if (path.empty()) return;
  const std::string problem = writeQuoteSheetPdf(quoteSheetOf(plans), path);
  button.showNote(gbk(problem.empty() ? "预算单已保存到 " + path : "预算单未保存：" + problem));
}

void printSheet(const std::vector<PlanRecord>& plans, Button& button) {
  const std::string problem = printQuoteSheet(quoteSheetOf(plans));
  button.showNote(gbk(problem.empty() ? "预算单已送去打印" : problem));
}

// The loan page's plan alone, or nothing when the page has none (the refusal noted at the button).
std::vector<PlanRecord> loanPlanFor(Button& button) {
  PlanOnPage page = loanPlanOnPage();
  if (!page.refusal.empty()) {
    button.showNote(gbk(page.refusal));
    return {};
  }
  return {std::move(page.plan)};
}

}  // namespace

void onExportComparisonPdf() {
  Button& button = mainWindow().按钮_导出PDF;
  if (keptPlans().empty()) {
    button.showNote(gbk("还没有方案可导出"));
    return;
  }
  exportSheet(keptPlans(), button);
}

void onPrintComparison() {
  Button& button = mainWindow().按钮_打印;
  if (keptPlans().empty()) {
    button.showNote(gbk("还没有方案可打印"));
    return;
  }
  printSheet(keptPlans(), button);
}

void onExportLoanPdf() {
  Button& button = mainWindow().按钮_贷款导出PDF;
  const std::vector<PlanRecord> plan = loanPlanFor(button);
  if (!plan.empty()) exportSheet(plan, button);
}

void onPrintLoan() {
  Button& button = mainWindow().按钮_贷款打印;
  const std::vector<PlanRecord> plan = loanPlanFor(button);
  if (!plan.empty()) printSheet(plan, button);
}

void onExportSchedule() {
  MainWindow& window = mainWindow();
  Button& button = window.按钮_导出还款计划;
  const std::vector<std::array<std::string, 5>> rows = scheduleOnPage();
  if (rows.empty()) {
    button.showNote(gbk("还款计划为空：请先输入裸车价并选好贷款方案"));
    return;
  }
  const std::string path = chooseFileToSave("导出还款计划", "还款计划.csv", "CSV 文件 (*.csv)");
  if (path.empty()) return;
  const std::string problem = writeWholeFile(path, scheduleCsv(rows));
  button.showNote(gbk(problem.empty() ? "还款计划已保存到 " + path : "还款计划未保存：" + problem));
}

void onChartToggled() {
  MainWindow& window = mainWindow();
  const bool showChart = window.图表框_还款计划.isHidden();
  window.图表框_还款计划.setHidden(!showChart);
  window.超级列表框_还款计划.setHidden(showChart);
  window.按钮_图表.setCaption(cp936(showChart ? "看明细" : "看图表"));
}

}  // namespace quorrin

// The 方案对比 page: plans added from the purchase pages, kept in the plan file, one column each,
// the best value of each comparable row marked.
#include "calculator/handlers.h"
#include "calculator/plan_comparison.h"
#include "calculator/plans.h"
#include "text/codepage.h"
#include "window/main_window.h"

namespace quorrin {

namespace {

std::vector<PlanRecord> plans;
// Whether the table shows the plans kept now; it is written when the page is first shown.
bool tableCurrent = false;

Text gbk(const std::string& utf8) { return utf8ToCp936(utf8); }

void say(const std::string& message) { mainWindow().标签_对比提示.setCaption(gbk(message)); }

std::string countLine() {
  if (plans.empty()) return "还没有方案：在全款购车或贷款购车页点“加入对比”。";
  return "共 " + std::to_string(plans.size()) + " 个方案（最多 " + std::to_string(kMaxPlans) +
         " 个）。点选一列可删除该方案；绿底为该行最低值。";
}

void writeTable() {
  ListView& table = mainWindow().超级列表框_方案对比;
  const std::vector<ComparedFigure>& figures = comparedFigures();
  if (table.rowCount() != static_cast<int>(figures.size())) {
    table.deleteAllRows();
    for (const ComparedFigure& figure : figures) table.insertRow(-1, gbk(figure.name));
  }
  for (std::size_t column = 0; column < kMaxPlans; ++column) {
    const int shownColumn = static_cast<int>(column) + 1;
    const bool used = column < plans.size();
    table.setColumnHidden(shownColumn, !used);
    table.setColumnHeader(shownColumn, used ? gbk("方案" + std::to_string(column + 1)) : Text());
  }
  for (std::size_t row = 0; row < figures.size(); ++row) {
    std::vector<std::string> values;
    for (const PlanRecord& plan : plans) {
      const std::string value = plan.figure(figures[row].name);
      values.push_back(value.empty() ? kNoFigure : value);
    }
    const std::vector<bool> best = figures[row].lowestIsBest ? lowestValues(values) : std::vector<bool>();
    for (std::size_t column = 0; column < kMaxPlans; ++column) {
      const int r = static_cast<int>(row), c = static_cast<int>(column) + 1;
      table.setCellText(r, c, column < values.size() ? gbk(values[column]) : Text());
      table.setCellMarked(r, c, column < best.size() && best[column]);
    }
  }
  table.fitRowsToText();
  tableCurrent = true;
}

// Shows the plans now if the page is built for it; otherwise when it is first shown.
void plansChanged(const std::string& message) {
  if (mainWindow().选择夹1.currentPage() == kComparisonPage || tableCurrent) writeTable();
  say(message.empty() ? countLine() : message + "\n" + countLine());
}

// Keeps the plans in the file; what went wrong, if anything, for the user.
std::string keep() { return writePlanFile(plans); }

void addPlan(const PlanOnPage& page, Button& button) {
  std::string note;
  if (!page.refusal.empty()) {
    note = page.refusal;
  } else if (plans.size() >= kMaxPlans) {
    note = "已有 " + std::to_string(kMaxPlans) + " 个方案：请先在方案对比页删除一个，再加入";
  } else {
    plans.push_back(page.plan);
    const std::string problem = keep();
    note = "已加入对比：方案" + std::to_string(plans.size()) + (problem.empty() ? "" : "；" + problem);
  }
  button.showNote(gbk(note));
  plansChanged(note);
}

}  // namespace

const std::vector<PlanRecord>& keptPlans() { return plans; }

void loadKeptPlans() {
  PlanFileRead read = readPlanFile();
  plans = std::move(read.plans);
  tableCurrent = false;
  if (read.problem.empty()) return;
  // The hint box keeps a few lines only: the whole story goes to the comparison page.
  mainWindow().编辑框_提示.appendText(gbk("方案文件有误，详见方案对比页\r\n"));
  say(read.problem + "\n" + countLine());
}

void showComparison() {
  if (!tableCurrent) {
    writeTable();
    if (mainWindow().标签_对比提示.caption().empty()) say(countLine());
  }
}

void onAddFullPaymentPlan() { addPlan(fullPaymentPlanOnPage(), mainWindow().按钮_加入对比); }

void onAddLoanPlan() { addPlan(loanPlanOnPage(), mainWindow().按钮_贷款加入对比); }

void onRemovePlan() {
  MainWindow& window = mainWindow();
  const int column = window.超级列表框_方案对比.currentColumn();
  if (column < 1 || column > static_cast<int>(plans.size())) {
    window.按钮_删除方案.showNote(gbk("请先在表中点选要删除的方案"));
    say("请先在表中点选要删除的方案（点该方案的任一格）。\n" + countLine());
    return;
  }
  plans.erase(plans.begin() + (column - 1));
  const std::string problem = keep();
  plansChanged("已删除方案" + std::to_string(column) + (problem.empty() ? "" : "；" + problem));
}

void onClearPlans() {
  if (plans.empty()) {
    plansChanged({});
    return;
  }
  plans.clear();
  const std::string problem = keep();
  plansChanged(problem.empty() ? "已清空全部方案" : "已清空全部方案；" + problem);
}

}  // namespace quorrin

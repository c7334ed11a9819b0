// The comparison with eight plans on the offscreen window: one update (a plan removed or added,
// the table rewritten with its best values, the plan file saved), and the quote sheet of eight
// loan plans with their 60-period schedules made as a PDF.
#include <benchmark/benchmark.h>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/program.h"
#include "calculator/handlers.h"
#include "calculator/plans.h"
#include "window/qt_access.h"
#include "window/quote_sheet.h"

namespace quorrin {
namespace {

constexpr int kSixtyPeriods = 4;  // item of 组合框_贷款期限
constexpr int kComparisonPage = 3;

// Eight loan plans of 35.8万 over 60 months, each with another rate.
void addEightLoanPlans(MainWindow& window) {
  window.编辑框_价格.setContent("35.8");
  window.编辑框_必要.setContent("32678.29");
  window.编辑框_商险.setContent("3465.02");
  window.组合框_贷款期限.setCurrentSelection(kSixtyPeriods);
  onClearPlans();
  for (int plan = 0; plan < 8; ++plan) {
    window.编辑框_年利率.setContent(std::to_string(4 + plan) + ".35");
    onAddLoanPlan();
  }
}

struct BenchProgram {
  BenchProgram() {
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    program = std::make_unique<RunningProgram>();
  }
  QTemporaryDir data;
  std::unique_ptr<RunningProgram> program;
};

void BM_ComparisonUpdateWithEightPlans(benchmark::State& state) {
  BenchProgram bench;
  MainWindow& window = bench.program->window();
  addEightLoanPlans(window);
  static_cast<QTabWidget*>(widgetOf(window.选择夹1))->setCurrentIndex(kComparisonPage);
  auto* table = static_cast<QTableWidget*>(widgetOf(window.超级列表框_方案对比));
  for (auto _ : state) {
    if (keptPlans().size() == 8) {
      table->setCurrentCell(0, 8);
      onRemovePlan();
    } else {
      onAddLoanPlan();
    }
  }
}
BENCHMARK(BM_ComparisonUpdateWithEightPlans)->Unit(benchmark::kMillisecond);

void BM_QuoteSheetOfEightLoanPlans(benchmark::State& state) {
  BenchProgram bench;
  addEightLoanPlans(bench.program->window());
  const QuoteSheet sheet = quoteSheetOf(keptPlans());
  std::size_t bytes = 0;
  for (auto _ : state) bytes = quoteSheetPdf(sheet).size();
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_QuoteSheetOfEightLoanPlans)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorrin

// The loan page recomputed on the offscreen window for a 60-period loan: every figure and the
// whole schedule written through the control layer, as a write of 编辑框_落地价 does it.
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "calculator/handlers.h"

namespace quorrin {
namespace {

constexpr int kSixtyPeriods = 4;  // item of 组合框_贷款期限

void setUpLoan(MainWindow& window) {
  window.编辑框_价格.setContent("35.8");  // page 0: starts no fee run
  window.编辑框_必要.setContent("32678.29");
  window.编辑框_商险.setContent("3465.02");
  window.组合框_贷款期限.setCurrentSelection(kSixtyPeriods);
}

// Each run changes every figure and cell: the rate alternates.
void BM_LoanPageEveryCellChanges(benchmark::State& state) {
  RunningProgram program;
  MainWindow& window = program.window();
  setUpLoan(window);
  window.编辑框_年利率.setContent("4.75");
  bool high = false;
  for (auto _ : state) {
    high = !high;
    window.编辑框_年利率.setContent(high ? "4.9" : "4.75");  // its handler recomputes the page
  }
}
BENCHMARK(BM_LoanPageEveryCellChanges)->Unit(benchmark::kMicrosecond);

// A plan the rate solver works hardest for: equal principal, 30% repaid at the end and a fee, so
// that the real annual rate lies well away from the nominal one. Each run changes every cell.
void BM_LoanPagePlanWithRealRate(benchmark::State& state) {
  RunningProgram program;
  MainWindow& window = program.window();
  setUpLoan(window);
  window.组合框_还款方式.setCurrentSelection(1);
  window.组合框_尾款比例.setCurrentSelection(3);
  window.编辑框_手续费.setContent("3000");
  bool high = false;
  for (auto _ : state) {
    high = !high;
    window.编辑框_年利率.setContent(high ? "4.9" : "4.75");
  }
}
BENCHMARK(BM_LoanPagePlanWithRealRate)->Unit(benchmark::kMicrosecond);

// What a fee cascade costs the page: the same figures written again.
void BM_LoanPageUnchanged(benchmark::State& state) {
  RunningProgram program;
  setUpLoan(program.window());
  recomputeLoanPage();
  for (auto _ : state) recomputeLoanPage();
}
BENCHMARK(BM_LoanPageUnchanged)->Unit(benchmark::kMicrosecond);

// A change of term: the schedule's rows are made anew.
void BM_LoanPageTermChanges(benchmark::State& state) {
  RunningProgram program;
  MainWindow& window = program.window();
  setUpLoan(window);
  bool longer = false;
  for (auto _ : state) {
    longer = !longer;
    window.组合框_贷款期限.setCurrentSelection(longer ? kSixtyPeriods : kSixtyPeriods - 1);
    recomputeLoanPage();
  }
}
BENCHMARK(BM_LoanPageTermChanges)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorrin

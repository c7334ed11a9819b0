// One whole fee run on the offscreen window: from the start of the worker to the last write of
// 编辑框_落地价, the whole cascade of sums and totals included. The window thread sits in an event
// loop meanwhile, as it does in the program, so each control call of the worker costs one
// wake-up of the window thread.
#include <benchmark/benchmark.h>
#include <QEventLoop>

#include <chrono>

#include "app/program.h"
#include "calculator/handlers.h"
#include "runtime/shared_state.h"
#include "runtime/workers.h"

namespace quorrin {
namespace {

using Clock = std::chrono::steady_clock;

// A run writes the landing total ten times; the tenth is its last write.
constexpr int kLandingWritesPerRun = 10;
int landingWrites = 0;
Clock::time_point lastLandingWrite;
QEventLoop* windowLoop = nullptr;

void recordLandingWrite() {
  if (++landingWrites < kLandingWritesPerRun) return;
  lastLandingWrite = Clock::now();
  windowLoop->quit();
}

// Under either rule set a run writes four fees and six premiums, each ending in the total.
void runFees(benchmark::State& state, int ruleSet) {
  RunningProgram program;
  displacementText = "1.5";
  seatCountText = "5";
  program.window().组合框_计费规则.setCurrentSelection(ruleSet);  // fires nothing, keeps nothing
  program.window().编辑框_价格.setContent("20");                  // page 0: starts no run
  attachHandler(program.window().编辑框_落地价, Event::textChanged, recordLandingWrite);
  QEventLoop loop;
  windowLoop = &loop;
  for (auto _ : state) {
    landingWrites = 0;
    const Clock::time_point start = Clock::now();
    startWorker(computeMandatoryFees);
    loop.exec();
    state.SetIterationTime(std::chrono::duration<double>(lastLandingWrite - start).count());
    if (!waitForWorkers(10000)) state.SkipWithError("the fee worker did not finish");
  }
  windowLoop = nullptr;
}

void BM_FeeRun(benchmark::State& state) { runFees(state, kV13Rules); }
BENCHMARK(BM_FeeRun)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_FeeRunCurrentRules(benchmark::State& state) { runFees(state, kCurrentRules); }
BENCHMARK(BM_FeeRunCurrentRules)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorrin

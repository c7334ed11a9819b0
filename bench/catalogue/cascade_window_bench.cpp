// The cascade in the real window: filling the series list from a large answer, and the time from
// a model choice to its last specification row with the local car-data service.
#include <benchmark/benchmark.h>
#include <QApplication>

#include <chrono>
#include <memory>
#include <string>

#include "app/program.h"
#include "catalogue/handlers.h"
#include "runtime/shared_state.h"
#include "tests/support/crafted_service.h"
#include "tests/support/service_process.h"

using namespace quorrin;

namespace {

// Builds an answer of the form {"result":[["100000","奥迪A0"],["100001","奥迪A1"]]} for entries = 2,
// one ID and name pair per entry with IDs counted up from 100000; zero entries gives
// {"result":[]}.
std::string seriesAnswer(int entries) {
  std::string answer = "{\"result\":[";
  for (int i = 0; i < entries; ++i)
    answer += (i ? ",[\"" : "[\"") + std::to_string(100000 + i) + "\",\"奥迪A" + std::to_string(i) + "\"]";
  return answer + "]}";
}

// Set in main before any benchmark runs, so every benchmark drives the same window and each sees
// the choices the one before it left.
RunningProgram* program = nullptr;

void BM_FillSeriesList(benchmark::State& state) {
  quorrin::test::CraftedService service;
  const std::string answer = seriesAnswer(static_cast<int>(state.range(0)));
  service.answer(quorrin::test::CraftedService::kSeriesPath,
                 [&answer](const std::string&) { return answer; });
  serviceBaseUrl = service.origin();
  program->window().组合框_品牌.setCurrentSelection(3);
  // Each iteration refills the list from the same crafted answer, so the time covers the request,
  // the reading of the answer and the filling.
  for (auto _ : state) onBrandSelected();
  // The list must end with one item more than the answer's entries.
  if (program->window().组合框_车系.itemCount() != state.range(0) + 1) state.SkipWithError("list not filled");
}
BENCHMARK(BM_FillSeriesList)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sample catalogue's service, started for the benchmark and stopped after it.
class LocalService {
 public:
  // Relies on process_ being declared before origin_, so the process is already started when its
  // origin is read.
  LocalService() : origin_(process_.origin()) {}
  ~LocalService() { process_.stop(); }
  std::string origin() const { return origin_; }

 private:
  quorrin::test::ServiceProcess process_{{"--port", "0"}};
  const std::string origin_;
};

void BM_ModelChoiceToLastRow(benchmark::State& state) {
  LocalService service;
  // An empty origin means the process gave no address, so nothing after this line would have a
  // service to ask.
  if (service.origin().empty()) return state.SkipWithError("service did not start");
  serviceBaseUrl = service.origin();
  MainWindow& window = program->window();
  window.组合框_品牌.setCurrentSelection(3);  // A 奥迪
  onBrandSelected();
  window.组合框_车系.setCurrentSelection(window.组合框_车系.itemCount() - 1);
  onSeriesSelected();
  window.组合框_车型.setCurrentSelection(1);
  for (auto _ : state) {
    onModelSelected();
    // Each iteration lasts until the workers started by the choice finish or 10000 passes; the
    // result is not checked here.
    waitForWorkers(10000);
  }
  if (!window.图片框1.hasPicture()) state.SkipWithError("no picture shown");
}
BENCHMARK(BM_ModelChoiceToLastRow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Must be set before QApplication is built, since the platform is chosen at its construction.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Owns the program for all of main, so the raw pointer the benchmarks use stays valid through
  // RunSpecifiedBenchmarks.
  auto running = std::make_unique<RunningProgram>();
  program = running.get();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

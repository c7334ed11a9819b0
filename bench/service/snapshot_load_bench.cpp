// Loading a whole catalogue file into a snapshot, as the service does at start and on every
// replacement: 10,000 and 100,000 models (100 per series, 10 series per brand) that share 50
// picture files of 20 KB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "service/catalogue/catalogue_snapshot.h"
#include "service/catalogue/importer.h"

namespace {

namespace fs = std::filesystem;
using quorrin::service::CatalogueSnapshot;

constexpr int kModelsPerSeries = 100;
constexpr int kSeriesPerBrand = 10;
constexpr int kPictureFiles = 50;

std::string modelJson(int id) {
  return "{\"id\":" + std::to_string(id) + ",\"name\":\"2024款 型号" + std::to_string(id) +
         "\",\"price\":12.98,\"level\":\"紧凑型车\",\"body\":\"三厢车\",\"doors\":4,\"seats\":5,"
         "\"length\":4700,\"width\":1800,\"height\":1450,\"weight\":1350,\"engine\":\"1.5T 150马力 L4\","
         "\"transmission\":\"7挡双离合\",\"fuel\":\"5.9\",\"displacement\":\"1.5T\",\"aspiration\":"
         "\"涡轮增压\",\"drive\":\"前置前驱\",\"power\":150,\"picture\":\"car" +
         std::to_string(id % kPictureFiles) + ".jpg\"}";
}

// Writes the source and its pictures into a directory of this run and imports them; the catalogue
// file stays for every run of the same size and is removed when the benchmarks end.
const fs::path kScratch =
    fs::temp_directory_path() / ("quorrin-snapshot-bench-" + std::to_string(::getpid()));

fs::path catalogueOf(int models) {
  const fs::path dir = kScratch / std::to_string(models);
  const fs::path catalogue = dir / "catalogue.sqlite";
  if (fs::exists(catalogue)) return catalogue;
  fs::create_directories(dir);
  for (int file = 0; file < kPictureFiles; ++file)
    std::ofstream(dir / ("car" + std::to_string(file) + ".jpg"), std::ios::binary)
        << std::string("\xFF\xD8\xFF\xE0", 4) << std::string(20 * 1024, static_cast<char>(file));
  std::ofstream source(dir / "catalogue.json", std::ios::binary);
  source << "{\"brands\":[";
  const int perBrand = kModelsPerSeries * kSeriesPerBrand;
  for (int brand = 0; brand * perBrand < models; ++brand) {
    source << (brand ? "," : "") << "{\"id\":" << brand + 1 << ",\"name\":\"品牌" << brand + 1
           << "\",\"series\":[";
    for (int series = 0; series < kSeriesPerBrand; ++series) {
      const int seriesId = brand * kSeriesPerBrand + series + 1;
      source << (series ? "," : "") << "{\"id\":" << seriesId << ",\"name\":\"车系" << seriesId
             << "\",\"models\":[";
      for (int model = 0; model < kModelsPerSeries; ++model)
        source << (model ? "," : "") << modelJson((seriesId - 1) * kModelsPerSeries + model + 1);
      source << "]}";
    }
    source << "]}";
  }
  source << "]}";
  source.close();
  quorrin::service::importCatalogue(dir / "catalogue.json", dir, catalogue);
  return catalogue;
}

void BM_LoadSnapshot(benchmark::State& state) {
  const std::string catalogue = catalogueOf(static_cast<int>(state.range(0))).string();
  for (auto _ : state) benchmark::DoNotOptimize(CatalogueSnapshot::load(catalogue));
  state.counters["models/s"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadSnapshot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(kScratch);
}

// Reading a series list answer of n entries, and one detail record.
#include <benchmark/benchmark.h>

#include <string>

#include "catalogue/list_response.h"
#include "catalogue/model_record.h"
#include "text/codepage.h"

using namespace quorrin;

namespace {

// Same shape as a series list answer, but every name is the code page 936 form of 车系 followed by
// the index, so the parser meets two-byte characters in each entry.
Text listAnswer(int entries) {
  Text answer = "{\"result\":[";
  for (int i = 0; i < entries; ++i) {
    if (i > 0) answer += ",";
    answer += "[\"" + std::to_string(100000 + i) + "\",\"" + cp936("车系") + std::to_string(i) + "\"]";
  }
  return answer + "]}";
}

void BM_ParseListAnswer(benchmark::State& state) {
  const Text answer = listAnswer(static_cast<int>(state.range(0)));
  // DoNotOptimize keeps the parsed list alive so the call cannot be dropped as unused.
  for (auto _ : state) benchmark::DoNotOptimize(parseListResponse(answer));
  // Paired with Complexity() below, the library fits the time against n over the 2000, 20000 and
  // 200000 runs to show how parsing grows.
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseListAnswer)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_ReadDetailRecord(benchmark::State& state) {
  // A single detail record in code page 936, as the reader receives it, holding text, number and
  // address fields alike.
  const Text record = cp936(
      "{\"price\":\"指导价:12.98万\",\"levelname\":\"紧凑型SUV\",\"specpicount\":24,"
      "\"picurl\":\"http://127.0.0.1:9/pic/1001.jpg\",\"specminprice\":129800,\"specenginename\":\"1.5T\","
      "\"specstructuredoor\":5,\"specstructureseat\":5,\"specstructuretypename\":\"SUV\","
      "\"spectransmission\":\"6挡手动\",\"specstate\":20,\"specoiloffical\":\"6.9L\",\"speclength\":4500,"
      "\"specwidth\":1800,\"specheight\":1450,\"specweight\":1450,\"specdrivingmodename\":\"前置前驱\","
      "\"specflowmodeid\":2,\"specflowmodename\":\"涡轮增压\",\"specdisplacement\":\"1.5\","
      "\"specenginepower\":150,\"specparamisshow\":1}");
  for (auto _ : state) benchmark::DoNotOptimize(readModelDetails(record));
}
BENCHMARK(BM_ReadDetailRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

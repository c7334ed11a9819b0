// Benchmarks of the text primitives and number conversions. Goals: numberToText at least
// 5 million values per second; findText and splitText linear in the text's size (compare the
// bytes per second at 100 KB and 1 MB).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "text/numbers.h"
#include "text/text.h"

namespace {

using quorrin::Text;

// A code page 936 text of about size bytes: two-byte characters (B0..D7 leads, A1..FE trails)
// and ASCII words, with "|" and "," separators; many trail bytes are the codes of ASCII letters
// and of "|" (trail 7C), so the character scan is really exercised.
Text makeText(std::size_t size) {
  std::mt19937 random(936);
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> lead(0xB0, 0xD7);
  std::uniform_int_distribution<int> trail(0xA1, 0xFE);
  std::uniform_int_distribution<int> lowTrail(0x40, 0x7E);
  std::uniform_int_distribution<int> letter('a', 'z');
  Text text;
  text.reserve(size + 8);
  while (text.size() < size) {
    const int k = kind(random);
    if (k < 5) {
      text.push_back(static_cast<char>(lead(random)));
      text.push_back(static_cast<char>(trail(random)));
    } else if (k == 5) {
      text.push_back(static_cast<char>(0x81 + kind(random)));
      text.push_back(static_cast<char>(lowTrail(random)));  // trail in the ASCII range
    } else if (k < 9) {
      text.push_back(static_cast<char>(letter(random)));
    } else {
      text.push_back(kind(random) < 5 ? '|' : ',');
    }
  }
  return text;
}

std::vector<double> makeValues() {
  std::mt19937_64 random(13);
  std::uniform_int_distribution<std::int64_t> cents(0, 100000000);
  std::uniform_int_distribution<int> scale(-8, 16);
  std::uniform_real_distribution<double> unit(1.0, 10.0);
  std::vector<double> values;
  for (int i = 0; i < 4096; ++i) {
    switch (i % 4) {
      case 0:
        values.push_back(static_cast<double>(cents(random)) / 100.0);
        break;  // a fee
      case 1:
        values.push_back(static_cast<double>(cents(random)) / 1.17);
        break;  // a quotient
      case 2:
        values.push_back(unit(random) * std::pow(10.0, scale(random)));
        break;
      default:
        values.push_back(-unit(random) * 1e-6);
        break;
    }
  }
  return values;
}

void BM_NumberToText(benchmark::State& state) {
  const std::vector<double> values = makeValues();
  std::size_t i = 0;
  for (auto _ : state) {
    Text text = quorrin::numberToText(values[i++ & 4095]);
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_NumberToText);

void BM_TextToNumber(benchmark::State& state) {
  std::vector<Text> texts;
  for (const double v : makeValues()) texts.push_back(quorrin::numberToText(v));
  texts[7] = "\xA3\xB1\xA3\xB5\xA3\xAE\xA3\xB9\xA3\xB8";  // １５．９８: the fold path
  texts[9] = "3.5D2";
  std::size_t i = 0;
  for (auto _ : state) {
    double value = quorrin::textToNumber(texts[i++ & 4095]);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_TextToNumber);

void BM_TruncatedFee(benchmark::State& state) {
  // What the calculator does per fee: format, then cut to two decimals.
  const std::vector<double> values = makeValues();
  std::size_t i = 0;
  for (auto _ : state) {
    Text text = quorrin::truncateToTwoDecimals(quorrin::numberToText(values[i++ & 4095]));
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_TruncatedFee);

void BM_FindTextAbsent(benchmark::State& state) {
  const Text text = makeText(static_cast<std::size_t>(state.range(0)));
  const Text sought = "\"]";  // never in the text: the whole text is walked
  for (auto _ : state) {
    int position = quorrin::findText(text, sought);
    benchmark::DoNotOptimize(position);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_FindTextAbsent)->Arg(100 << 10)->Arg(1 << 20)->Arg(4 << 20);

void BM_FindTextIgnoreCase(benchmark::State& state) {
  const Text text = makeText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    int position = quorrin::findText(text, "Q\"]", 1, true);
    benchmark::DoNotOptimize(position);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_FindTextIgnoreCase)->Arg(100 << 10)->Arg(1 << 20);

void BM_SplitText(benchmark::State& state) {
  const Text text = makeText(static_cast<std::size_t>(state.range(0)));
  std::size_t parts = 0;
  for (auto _ : state) {
    quorrin::TextList list = quorrin::splitText(text, "|");
    parts = list.size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["elements"] = static_cast<double>(parts);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SplitText)->Arg(100 << 10)->Arg(1 << 20)->Arg(4 << 20);  // 4 MB: beyond the L2 cache

void BM_ReplaceSubtext(benchmark::State& state) {
  const Text text = makeText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    Text replaced = quorrin::replaceSubtext(text, ",", "\xA3\xAC", true);
    benchmark::DoNotOptimize(replaced);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReplaceSubtext)->Arg(100 << 10)->Arg(1 << 20);

void BM_TrimAndCase(benchmark::State& state) {
  const Text text = "\xA1\xA1 " + makeText(static_cast<std::size_t>(state.range(0))) + " \xA1\xA1";
  for (auto _ : state) {
    Text upper = quorrin::toUpperCase(quorrin::trimSpaces(text));
    benchmark::DoNotOptimize(upper);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TrimAndCase)->Arg(100 << 10)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();

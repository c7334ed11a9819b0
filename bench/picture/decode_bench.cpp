// Decoding a 1920 x 1080 JPEG and PNG, against Qt's own readers on the same bytes in the same
// run: the decoders should be no slower. Also the picture bombs of the fuzz corpus (files named
// *-bomb, or a scan ending early at a marker), each of which should end within 10 ms.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "picture/picture.h"
#include "tests/picture/picture_samples.h"

namespace {

using namespace quorrin;

const ByteArray& jpegBytes() {
  static const ByteArray bytes =
      samples::encodeJpeg(samples::gradient(1920, 1080), samples::JpegKind::baseline, 90);
  return bytes;
}

const ByteArray& pngBytes() {
  static const ByteArray bytes = samples::encodePng(samples::gradient(1920, 1080), samples::PngKind::rgb);
  return bytes;
}

void decodeWithQuorrin(benchmark::State& state, const ByteArray& bytes) {
  for (auto _ : state) {
    Picture picture = decodePicture(bytes);
    if (picture.empty()) state.SkipWithError("no picture");
    benchmark::DoNotOptimize(picture);
  }
}

void decodeWithQt(benchmark::State& state, const ByteArray& bytes, const char* format) {
  for (auto _ : state) {
    QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), format);
    if (image.isNull()) state.SkipWithError("no picture");
    benchmark::DoNotOptimize(image);
  }
}

void BM_JpegQuorrin(benchmark::State& state) { decodeWithQuorrin(state, jpegBytes()); }
void BM_JpegQt(benchmark::State& state) { decodeWithQt(state, jpegBytes(), "JPG"); }
void BM_PngQuorrin(benchmark::State& state) { decodeWithQuorrin(state, pngBytes()); }
void BM_PngQt(benchmark::State& state) { decodeWithQt(state, pngBytes(), "PNG"); }

BENCHMARK(BM_JpegQuorrin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegQt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngQuorrin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngQt)->Unit(benchmark::kMillisecond);

void decodeBomb(benchmark::State& state, const ByteArray& bytes) {
  for (auto _ : state) benchmark::DoNotOptimize(decodePicture(bytes));
}

// One benchmark per bomb of fuzz/corpus/picture/<format>/, named after its format and file.
void registerBombs() {
  const std::filesystem::path corpus = QUORRIN_PICTURE_CORPUS;
  for (const auto& format : std::filesystem::directory_iterator(corpus)) {
    for (const auto& unit : std::filesystem::directory_iterator(format.path())) {
      const std::string name = unit.path().filename().string();
      if (!name.ends_with("-bomb") && !name.ends_with("-at-marker")) continue;
      std::ifstream file(unit.path(), std::ios::binary);
      ByteArray bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
      benchmark::RegisterBenchmark(("BM_Bomb/" + format.path().filename().string() + "/" + name).c_str(),
                                   decodeBomb, std::move(bytes))
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace

// Qt finds its image-format plugins through the application object.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  registerBombs();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

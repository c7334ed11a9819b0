// From the bytes of a 1920 x 1080 JPEG arriving to the picture shown in 图片框1: decoding, the
// hand-over to the picture box and the paint of its centred, scaled-down frame.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QWidget>

#include <memory>

#include "app/program.h"
#include "tests/picture/picture_samples.h"
#include "window/qt_access.h"

namespace {

quorrin::RunningProgram* program = nullptr;

void BM_JpegShownInPictureBox(benchmark::State& state) {
  const quorrin::ByteArray bytes = quorrin::samples::encodeJpeg(quorrin::samples::gradient(1920, 1080),
                                                                quorrin::samples::JpegKind::baseline, 90);
  quorrin::PictureBox& box = program->window().图片框1;
  QWidget* widget = quorrin::widgetOf(box);
  for (auto _ : state) {
    box.setPicture(bytes);
    widget->repaint();
  }
  if (!box.hasPicture()) state.SkipWithError("no picture shown");
}
BENCHMARK(BM_JpegShownInPictureBox)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  auto running = std::make_unique<quorrin::RunningProgram>();
  program = running.get();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

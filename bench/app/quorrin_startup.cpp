// The program's own start-up, exactly as main() runs it, until the window's first paint.
#include <QApplication>
#include <memory>

#include "app/program.h"
#include "first_paint_probe.h"
#include "window/fonts.h"
#include "window/qt_access.h"

int main(int argc, char** argv) {
  reportWallClock("main");
  QApplication app(argc, argv);
  quorrin::installFontSubstitutions();
  std::unique_ptr<FirstPaintProbe> probe;
  return quorrin::runProgramToEnd([&](quorrin::RunningProgram& program) {
    reportWallClock("window");  // built, filled by onMainWindowCreated and shown
    probe = std::make_unique<FirstPaintProbe>(*quorrin::windowWidget(program.window()),
                                              [&program] { program.close(); });
  });
}

// The program's own start-up, exactly as main() runs it, until the window's first paint.
#include <QApplication>
#include <memory>

#include "app/program.h"
#include "app/program_icon.h"
#include "app/runtime_folder.h"
#include "first_paint_probe.h"
#include "window/fonts.h"
#include "window/qt_access.h"

int main(int argc, char** argv) {
  reportWallClock("main");
  quorrin::providePrivateRuntimeFolder();
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(quorrin::kDesktopEntryName));
  quorrin::installFontSubstitutions();
  std::unique_ptr<FirstPaintProbe> probe;
  return quorrin::runProgramToEnd([&](quorrin::RunningProgram& program) {
    reportWallClock("window");  // built, filled by onMainWindowCreated and shown
    probe = std::make_unique<FirstPaintProbe>(*quorrin::windowWidget(program.window()),
                                              [&program] { program.close(); });
  });
}

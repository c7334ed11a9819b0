// quorrin-screenshots DIR: saves the started window's three pages as DIR/screenshot-page0.png .. -page2.png.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <cstdio>

#include "shell/app/program.h"
#include "shell/window/fonts.h"
#include "shell/window/qt_access.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: quorrin-screenshots FOLDER\n");
    return 2;
  }
  quorrin::installFontSubstitutions();
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(folder.path());
  int status = 0;
  {
    quorrin::RunningProgram program;
    auto* tabs = static_cast<QTabWidget*>(quorrin::widgetOf(program.window().选择夹1));
    for (int page = 0; page < tabs->count(); ++page) {
      tabs->setCurrentIndex(page);
      QApplication::processEvents();
      const QString file = folder.filePath(QStringLiteral("screenshot-page%1.png").arg(page));
      if (!quorrin::windowWidget(program.window())->grab().save(file)) {
        std::fprintf(stderr, "quorrin-screenshots: cannot write %s\n", qPrintable(file));
        status = 1;
      }
    }
  }
  return status;
}

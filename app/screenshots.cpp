// quorrin-screenshots DIR [BRAND]: saves every page of the started window as
// DIR/screenshot-page0.png, -page1.png and so on (and the loan page's chart as -page2-chart.png). With BRAND
// (an item of the brand list) it first chooses that brand, its first series and that series' first model from
// the service at QUORRIN_SERVICE_URL, as a user would, and waits for the details and the fees; the plans of
// both purchase pages then join the comparison (kept in a scratch data folder, not the user's).
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "calculator/handlers.h"
#include "catalogue/handlers.h"
#include "window/fonts.h"
#include "window/qt_access.h"

namespace {

void chooseFirstModel(quorrin::MainWindow& window, int brand) {
  window.组合框_品牌.setCurrentSelection(brand);
  quorrin::onBrandSelected();
  window.组合框_车系.setCurrentSelection(1);
  quorrin::onSeriesSelected();
  window.组合框_车型.setCurrentSelection(1);
  quorrin::onModelSelected();
  quorrin::waitForWorkers(10000);
}

bool save(quorrin::MainWindow& window, const QString& file) {
  QApplication::processEvents();
  if (quorrin::windowWidget(window)->grab().save(file)) return true;
  std::fprintf(stderr, "quorrin-screenshots: cannot write %s\n", qPrintable(file));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QTemporaryDir scratchData;
  qputenv("XDG_DATA_HOME", scratchData.path().toUtf8());
  QApplication app(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: quorrin-screenshots FOLDER [BRAND]\n");
    return 2;
  }
  quorrin::installFontSubstitutions();
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(folder.path());
  int status = 0;
  {
    quorrin::RunningProgram program;
    auto* tabs = static_cast<QTabWidget*>(quorrin::widgetOf(program.window().选择夹1));
    if (argc == 3) chooseFirstModel(program.window(), std::atoi(argv[2]));
    for (int page = 0; page < tabs->count(); ++page) {
      tabs->setCurrentIndex(page);
      quorrin::waitForWorkers(10000);  // the fees a page change starts
      QApplication::processEvents();
      if (argc == 3 && page == quorrin::kFullPaymentPage) quorrin::onAddFullPaymentPlan();
      if (argc == 3 && page == quorrin::kLoanPage) quorrin::onAddLoanPlan();
      if (!save(program.window(), folder.filePath(QStringLiteral("screenshot-page%1.png").arg(page))))
        status = 1;
      if (argc == 3 && page == quorrin::kLoanPage) {
        // The chart in the schedule's place, then the schedule back.
        quorrin::onChartToggled();
        if (!save(program.window(), folder.filePath(QStringLiteral("screenshot-page2-chart.png"))))
          status = 1;
        quorrin::onChartToggled();
      }
    }
  }
  return status;
}

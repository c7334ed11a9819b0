// hardening_hostile_close_child CASE: runs the program as main() does against the hostile
// service, goes down the cascade to the case's request, and closes the window as the user would
// while that request is being answered. Prints the steady clock at the close.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "runtime/shared_state.h"
#include "tests/hardening/hostile_cascade.h"
#include "tests/hardening/hostile_service.h"
#include "tests/support/announced_close.h"
#include "window/fonts.h"
#include "window/qt_access.h"

namespace {

using namespace quorrin;
using namespace quorrin::hardening;

constexpr int kCloseAfterMs = 400;

QWidget* list(int index) {
  return windowWidget(mainWindow())->findChild<QWidget*>(QString::fromUtf8(kCascadeLists[index]));
}

void goDownTheCascade(const Case& c, HostileService& service, RunningProgram& program) {
  const int hostileList = choiceListOf(c.step);
  for (int index = 0; index < hostileList; ++index) QTest::keyClick(list(index), Qt::Key_Down);
  service.arm(c);
  QTimer::singleShot(kCloseAfterMs, [&program] { test::closeAnnounced(program); });
  QTest::keyClick(list(hostileList), Qt::Key_Down);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  const Case* hostile = findHostileCase(argv[1]);
  if (hostile == nullptr) return 2;
  installFontSubstitutions();
  useTestTimeouts();
  HostileService service;
  const int status = runProgramToEnd([&](RunningProgram& program) {
    serviceBaseUrl = service.origin();
    QTimer::singleShot(50, [&] { goDownTheCascade(*hostile, service, program); });
  });
  // The service is the test's, not the program's: its connections end with the process.
  std::fflush(nullptr);
  std::_Exit(status);
}

#include <gtest/gtest.h>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "window/fonts.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // What the program keeps for the user (its plans) goes to a folder of this run, never the
  // user's own; a test that needs a folder of its own sets XDG_DATA_HOME itself.
  const QTemporaryDir dataFolder;
  qputenv("XDG_DATA_HOME", dataFolder.path().toUtf8());
  QApplication app(argc, argv);
  // What the program keeps between runs goes to a folder of this run, never the user's own.
  const QTemporaryDir settingsFolder;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
  // Tests open and close many windows with no event loop of their own to end.
  QApplication::setQuitOnLastWindowClosed(false);
  quorrin::installFontSubstitutions();
  // Nobody answers a modal box in a test: close any that opens, so that no test can hang on it.
  QTimer modalWatchdog;
  QObject::connect(&modalWatchdog, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      std::fprintf(stderr, "gui test: closing a modal window nobody answers: %s\n",
                   qPrintable(modal->windowTitle()));
      modal->close();
    }
  });
  modalWatchdog.start(250);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

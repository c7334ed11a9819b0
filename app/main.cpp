/*
 * Makes the runtime folder before the QApplication reads the environment, names the desktop entry,
 * installs font substitutions, then returns runProgramToEnd's status.
 */
#include <QApplication>

#include "app/program.h"
#include "app/program_icon.h"
#include "app/runtime_folder.h"
#include "window/fonts.h"

int main(int argc, char** argv) {
  quorrin::providePrivateRuntimeFolder();
  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(QString::fromLatin1(quorrin::kDesktopEntryName));
  quorrin::installFontSubstitutions();
  return quorrin::runProgramToEnd();
}

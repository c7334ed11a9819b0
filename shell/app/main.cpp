#include <QApplication>

#include "shell/app/program.h"
#include "shell/window/fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  quorrin::installFontSubstitutions();
  return quorrin::runProgramToEnd();
}

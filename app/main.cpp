#include <QApplication>

#include "app/program.h"
#include "window/fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  quorrin::installFontSubstitutions();
  return quorrin::runProgramToEnd();
}

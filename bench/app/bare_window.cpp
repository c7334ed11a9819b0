// The yardstick: a bare Qt Widgets window of the program's size, shown and painted once.
#include <QApplication>
#include <QWidget>

#include "first_paint_probe.h"

int main(int argc, char** argv) {
  reportWallClock("main");
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(716, 399);
  reportWallClock("window");
  FirstPaintProbe probe(window, [] { QApplication::quit(); });
  window.show();
  return QApplication::exec();
}

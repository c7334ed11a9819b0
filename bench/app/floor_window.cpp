// The floor of a Chinese window: the bare window with one label in the window's Kai face, so
// that fontconfig and the first CJK face are paid as the program pays them.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "first_paint_probe.h"
#include "window/fonts.h"
#include "window/window_fonts.h"

int main(int argc, char** argv) {
  reportWallClock("main");
  QApplication app(argc, argv);
  quorrin::installFontSubstitutions();
  QWidget window;
  window.setFixedSize(716, 399);
  QLabel label(QStringLiteral("全款落地费用:"), &window);
  label.setFont(quorrin::windowFont(quorrin::FontId::kai19Bold));
  reportWallClock("window");
  FirstPaintProbe probe(window, [] { QApplication::quit(); });
  window.show();
  return QApplication::exec();
}

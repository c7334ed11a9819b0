#include "app/program_icon.h"

#include <QEvent>
#include <QTimer>

namespace quorrin {

namespace {

// Watches the window for its first paint, then gives it the icon once that paint is done.
class IconAfterFirstPaint : public QObject {
 public:
  explicit IconAfterFirstPaint(QWidget& window) : QObject(&window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Paint) {
      window_.removeEventFilter(this);
      QTimer::singleShot(0, &window_, [window = &window_] { window->setWindowIcon(programIcon()); });
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

QIcon programIcon() {
  QIcon icon = QIcon::fromTheme(QString::fromLatin1(kIconName));
  // Built from data/quorrin.svg, the file the package installs.
  if (icon.isNull()) icon = QIcon(QStringLiteral(":/quorrin/quorrin.svg"));
  return icon;
}

void giveWindowItsIcon(QWidget& window, bool afterFirstPaint) {
  if (afterFirstPaint) {
    window.installEventFilter(new IconAfterFirstPaint(window));
  } else {
    window.setWindowIcon(programIcon());
  }
}

}  // namespace quorrin

// Picture boxes, the tab control, the timer and the radio buttons.
#include <QRadioButton>
#include <QTabWidget>

#include "picture/picture.h"
#include "window/control_access.h"
#include "window/widgets.h"

namespace quorrin {

void PictureBox::setPicture(const ByteArray& bytes) {
  // Decoding needs no window: do it on the calling thread, then hand the frames over.
  const Picture picture = decodePicture(bytes);
  changeWidget<PictureWidget>(*this, [&](PictureWidget& box) { box.setPicture(picture); });
}

bool PictureBox::hasPicture() const {
  return readWidget<PictureWidget>(*this, false, [](const PictureWidget& box) { return box.hasPicture(); });
}

int TabControl::currentPage() const {
  return readWidget<QTabWidget>(*this, -1, [](const QTabWidget& tabs) { return tabs.currentIndex(); });
}

void Timer::setPeriod(int milliseconds) {
  const int period = std::max(milliseconds, 0);
  changeWidget<TimerWidget>(*this, [period](TimerWidget& timer) {
    if (period == timer.period) return;
    timer.period = period;
    if (period > 0) {
      timer.timer.start(period);
    } else {
      timer.timer.stop();
    }
  });
}

int Timer::period() const {
  return readWidget<TimerWidget>(*this, 0, [](const TimerWidget& timer) { return timer.period; });
}

bool RadioButton::isChecked() const {
  return readWidget<QRadioButton>(*this, false, [](const QRadioButton& radio) { return radio.isChecked(); });
}

void RadioButton::setChecked(bool checked) {
  changeWidget<QRadioButton>(*this, [checked](QRadioButton& radio) {
    // An automatic radio button refuses to be cleared while it is the checked one of its group.
    radio.setAutoExclusive(checked);
    radio.setChecked(checked);
    radio.setAutoExclusive(true);
  });
}

}  // namespace quorrin

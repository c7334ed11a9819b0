// Picture boxes, the tab control, the timer, the radio buttons, the check box and the date box.
#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "picture/picture.h"
#include "window/control_access.h"
#include "window/qt_text.h"
#include "window/widgets.h"

namespace quorrin {

void PictureBox::setPicture(const ByteArray& bytes) {
  // Decoding needs no window: do it on the calling thread, then hand the frames over.
  const Picture picture = decodePicture(bytes);
  // The picture is decoded before changeWidget and captured by reference, so only the finished
  // result reaches the widget's lambda.
  changeWidget<PictureWidget>(*this, [&](PictureWidget& box) { box.setPicture(picture); });
}

bool PictureBox::hasPicture() const {
  // The second argument of readWidget is a fallback of the reader's result type: false here, -1
  // for the page, 0 for the period, and an empty Text or a default CalendarDate below.
  return readWidget<PictureWidget>(*this, false, [](const PictureWidget& box) { return box.hasPicture(); });
}

int TabControl::currentPage() const {
  return readWidget<QTabWidget>(*this, -1, [](const QTabWidget& tabs) { return tabs.currentIndex(); });
}

void Timer::setPeriod(int milliseconds) {
  // Negative periods clamp to 0, and 0 stops the timer: setPeriod(-5) stores 0 and stops it.
  const int period = std::max(milliseconds, 0);
  changeWidget<TimerWidget>(*this, [period](TimerWidget& timer) {
    // An unchanged period returns early, so a running timer is not restarted and its next tick is
    // not pushed back.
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
    // Exclusivity is switched back on in every case, so a later click on another button of the
    // group still clears this one.
    radio.setAutoExclusive(true);
  });
}

Text RadioButton::caption() const {
  return readWidget<QRadioButton>(*this, Text(),
                                  [](const QRadioButton& radio) { return fromQt(radio.text()); });
}

void RadioButton::setCaption(const Text& text) {
  changeWidget<QRadioButton>(*this, [&](QRadioButton& radio) { radio.setText(toQt(text)); });
}

bool CheckBox::isChecked() const {
  return readWidget<QCheckBox>(*this, false, [](const QCheckBox& check) { return check.isChecked(); });
}

void CheckBox::setChecked(bool checked) {
  changeWidget<QCheckBox>(*this, [checked](QCheckBox& check) { check.setChecked(checked); });
}

CalendarDate DateBox::date() const {
  return readWidget<QDateEdit>(*this, CalendarDate{}, [](const QDateEdit& box) {
    const QDate date = box.date();
    return CalendarDate{date.year(), date.month(), date.day()};
  });
}

void DateBox::setDate(CalendarDate date) {
  const QDate value(date.year, date.month, date.day);
  // A date that QDate rejects, such as February 30, or a year outside kFirstDateYear to
  // kLastDateYear leaves the box unchanged.
  if (!value.isValid() || value.year() < kFirstDateYear || value.year() > kLastDateYear) return;
  changeWidget<QDateEdit>(*this, [&](QDateEdit& box) {
    // The blocker stops the box from emitting signals for this change, so only user edits reach
    // its handlers.
    const QSignalBlocker quiet(box);
    box.setDate(value);
  });
}

}  // namespace quorrin

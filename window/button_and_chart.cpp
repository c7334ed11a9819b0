// Buttons and the loan chart.
#include <QPushButton>
#include <QToolTip>

#include "window/control_access.h"
#include "window/loan_chart.h"
#include "window/qt_text.h"

namespace quorrin {

namespace {

// Dynamic property on the button that holds the last note, so note() can read it back after the
// tooltip has gone.
constexpr char kNoteProperty[] = "quorrinNote";

}  // namespace

// Empty text when the widget is unavailable, as readWidget's fallback.
Text Button::caption() const {
  return readWidget<QPushButton>(*this, Text(),
                                 [](const QPushButton& button) { return fromQt(button.text()); });
}

void Button::setCaption(const Text& text) {
  changeWidget<QPushButton>(*this, [&](QPushButton& button) { button.setText(toQt(text)); });
}

void Button::showNote(const Text& text) {
  changeWidget<QPushButton>(*this, [&](QPushButton& button) {
    const QString note = toQt(text);
    // Stored before the visibility check, so a hidden button still keeps its note.
    button.setProperty(kNoteProperty, note);
    if (button.isVisible()) {
      // Shown just below the button's lower-left corner for 4000 ms, and only while the button is
      // visible.
      QToolTip::showText(button.mapToGlobal(QPoint(0, button.height())), note, &button, {}, 4000);
    }
  });
}

Text Button::note() const {
  return readWidget<QPushButton>(*this, Text(), [](const QPushButton& button) {
    return fromQt(button.property(kNoteProperty).toString());
  });
}

void Chart::setPeriods(const std::vector<ChartPeriod>& periods) {
  changeWidget<ChartWidget>(*this, [&](ChartWidget& chart) { chart.setPeriods(periods); });
}

int Chart::periodCount() const {
  // 0 when no chart widget is available.
  return readWidget<ChartWidget>(*this, 0, [](const ChartWidget& chart) { return chart.periodCount(); });
}

}  // namespace quorrin

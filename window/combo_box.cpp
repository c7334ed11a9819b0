/*
 * Implements ComboBox's items, selection and face colour on its QComboBox. Each call goes through
 * changeWidget or readWidget on the window thread, giving a fallback (-1, 0 or empty text) when
 * the widget is unavailable. Each item keeps its int32 value as item data.
 */
#include <QApplication>
#include <QComboBox>
#include <QPalette>
#include <QSignalBlocker>

#include "window/control_access.h"
#include "window/qt_text.h"
#include "window/widgets.h"

namespace quorrin {

void ComboBox::clear() {
  changeWidget<QComboBox>(*this, [](QComboBox& combo) { combo.clear(); });
}

int ComboBox::addItem(const Text& text, std::int32_t value) {
  // Stays -1 when the widget is unavailable or the count did not grow.
  int index = -1;
  changeWidget<QComboBox>(*this, [&](QComboBox& combo) {
    const int before = combo.count();
    const int selected = combo.currentIndex();
    combo.addItem(toQt(text), QVariant(value));
    if (combo.count() > before) index = combo.count() - 1;
    // Qt selects the first item added to an empty box; adding never changes the selection here.
    if (combo.currentIndex() != selected) {
      // Signals are blocked so that restoring sends no change signal: adding "A" to an empty box
      // makes Qt select 0, and the index quietly goes back to -1.
      const QSignalBlocker quiet(combo);
      combo.setCurrentIndex(selected);
    }
  });
  return index;
}

int ComboBox::itemCount() const {
  return readWidget<QComboBox>(*this, 0, [](const QComboBox& combo) { return combo.count(); });
}

std::int32_t ComboBox::itemValue(int index) const {
  return readWidget<QComboBox>(*this, std::int32_t{-1}, [index](const QComboBox& combo) {
    // An index out of range gives -1, as an unavailable widget does.
    return index >= 0 && index < combo.count() ? combo.itemData(index).toInt() : std::int32_t{-1};
  });
}

Text ComboBox::itemText(int index) const {
  return readWidget<QComboBox>(*this, Text(), [index](const QComboBox& combo) {
    return index >= 0 && index < combo.count() ? fromQt(combo.itemText(index)) : Text();
  });
}

int ComboBox::currentSelection() const {
  return readWidget<QComboBox>(*this, -1, [](const QComboBox& combo) { return combo.currentIndex(); });
}

void ComboBox::setCurrentSelection(int index) {
  changeWidget<QComboBox>(*this, [index](QComboBox& combo) {
    // A negative index clears the selection; too high is clamped, so 7 in a three-item box selects
    // 2, and in an empty box min gives -1.
    combo.setCurrentIndex(index < 0 ? -1 : std::min(index, combo.count() - 1));
  });
}

// Styles paint a closed drop-down list's face with the button colour.
void ComboBox::setFaceColour(std::optional<std::uint32_t> colour) {
  changeWidget<QComboBox>(*this, [colour](QComboBox& combo) {
    QPalette shades = combo.palette();
    // Without a colour, the application palette's button colour for this widget is put back.
    shades.setColor(QPalette::Button, colour ? colourFromValue(*colour)
                                             : QApplication::palette(&combo).color(QPalette::Button));
    combo.setPalette(shades);
  });
}

std::uint32_t ComboBox::faceColour() const {
  return readWidget<QComboBox>(*this, std::uint32_t{0}, [](const QComboBox& combo) {
    // Reads the button colour whether it was set here or came from the palette.
    return colourValue(combo.palette().color(QPalette::Button));
  });
}

}  // namespace quorrin

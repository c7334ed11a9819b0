#pragma once
// Texts wider than the control that shows them: the whole text as a tooltip, and combo box
// lists as wide as their longest item. Private to the control layer.
#include <QComboBox>
#include <QWidget>

namespace quorrin {

// From now on, hovering over the control shows its whole text as a tooltip exactly when the
// text does not fit: an edit box's text, a combo box's selected item, a list cell's text.
void showClippedTextAsToolTip(QWidget& control);

// A drop-down list whose dropped list is as wide as its longest item, its rows one pixel taller
// than the font's own; the box keeps its size.
class ComboBoxWidget : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override;

 private:
  bool tallerRows_ = false;
};

}  // namespace quorrin

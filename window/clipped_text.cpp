#include "window/clipped_text.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <optional>

#include "window/widgets.h"

namespace quorrin {

namespace {

// QLineEdit keeps this much room on either side of its text, inside the contents rectangle.
constexpr int kLineEditTextMargin = 2;

int lineEditTextWidth(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  return contents.marginsRemoved(edit.textMargins()).width() - 2 * kLineEditTextMargin;
}

int comboBoxTextWidth(const QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  option.currentText = combo.currentText();
  // The label is drawn one pixel in from either side of the edit field.
  return combo.style()
             ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
             .width() -
         2;
}

int cellTextWidth(const QAbstractItemView& view, const QModelIndex& index) {
  const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
  return view.visualRect(index).width() - 2 * margin;
}

// The whole text where the control cuts it, the empty text where it fits, nothing for a widget
// of another kind.
std::optional<QString> clippedText(QObject* watched, const QPoint& at) {
  const auto unlessFits = [](const QFontMetrics& metrics, const QString& text, int width) {
    return metrics.horizontalAdvance(text) <= width ? QString() : text;
  };
  if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
    return unlessFits(edit->fontMetrics(), edit->displayText(), lineEditTextWidth(*edit));
  }
  if (auto* combo = qobject_cast<QComboBox*>(watched)) {
    return unlessFits(combo->fontMetrics(), combo->currentText(), comboBoxTextWidth(*combo));
  }
  // An item view's tooltips arrive at its viewport.
  if (auto* view = qobject_cast<QAbstractItemView*>(watched->parent()); view && view->viewport() == watched) {
    const QModelIndex index = view->indexAt(at);
    if (!index.isValid()) return QString();
    return unlessFits(view->fontMetrics(), index.data(Qt::DisplayRole).toString(),
                      cellTextWidth(*view, index));
  }
  return std::nullopt;
}

class ClippedTextTips : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<QString> text = clippedText(watched, help->pos());
    if (!text) return false;
    // A text that fits leaves the control's own tooltip, when it has one, to Qt.
    if (text->isEmpty() && !static_cast<QWidget*>(watched)->toolTip().isEmpty()) return false;
    if (text->isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), *text, static_cast<QWidget*>(watched));
    }
    return true;
  }
};

QObject* clippedTextTips() { return applicationWide<ClippedTextTips>(); }

// List rows one pixel taller than the font's own row.
class TallerRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 1);
  }
};

}  // namespace

void showClippedTextAsToolTip(QWidget& control) {
  control.installEventFilter(clippedTextTips());
  if (auto* view = qobject_cast<QAbstractItemView*>(&control))
    view->viewport()->installEventFilter(clippedTextTips());
}

void ComboBoxWidget::showPopup() {
  // The dropped list is made at its first drop: a list view for every box costs the window's
  // first paint more than the boxes themselves.
  if (!tallerRows_) {
    setItemDelegate(new TallerRowDelegate(this));
    // In the box's face, whether the box was given it or took it from its parent.
    view()->window()->setFont(font());
    view()->doItemsLayout();
    tallerRows_ = true;
  }
  QComboBox::showPopup();
  QWidget* popup = view()->window();
  // Frames, margins and the scroll bar around the items stay as Qt placed them.
  const int around = popup->width() - view()->viewport()->width();
  const int needed = view()->sizeHintForColumn(0) + around;
  if (needed <= popup->width()) return;
  QRect place = popup->geometry();
  place.setWidth(needed);
  const QRect room = screen()->availableGeometry();
  if (place.right() > room.right()) place.moveRight(room.right());
  if (place.left() < room.left()) place.moveLeft(room.left());
  popup->setGeometry(place);
}

}  // namespace quorrin

#pragma once
// The Qt widgets behind the control kinds, where a stock widget does not already behave as the
// control must. Private to the control layer.
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "picture/picture.h"
#include "text/text.h"

namespace quorrin {

enum class Border { none, line, staticEdge };

// Draws the border inside rect: a one-pixel line, or a shallow sunken edge.
void drawBorder(QWidget& widget, Border border);

// A single-line edit box; with decimal input it takes only typed digits, "." and "-".
class LineEditWidget : public QLineEdit {
 public:
  LineEditWidget(QWidget* parent, Border border, bool decimalInput);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const Border border_;
  const bool decimalInput_;
};

// The multi-line read-only hint box. Its content is kept as written, line ends included; the
// display wraps at the box's width and always shows the end.
class HintEditWidget : public QPlainTextEdit {
 public:
  explicit HintEditWidget(QWidget* parent);
  const Text& content() const { return content_; }
  void setContent(const Text& text);

 private:
  Text content_;
};

// A label keeps its caption as written and its colour as the value the handlers gave.
class LabelWidget : public QLabel {
 public:
  explicit LabelWidget(QWidget* parent);
  const Text& caption() const { return caption_; }
  void setCaption(const Text& text);
  std::uint32_t textColour() const { return colour_; }
  void setTextColour(std::uint32_t colour);

 private:
  Text caption_;
  std::uint32_t colour_ = 0;
};

// A picture box: centre-and-fit inside its border, or top-left. Animations play their frames.
class PictureWidget : public QWidget {
 public:
  PictureWidget(QWidget* parent, bool centreAndFit, Border border);
  void setPicture(const Picture& picture);
  bool hasPicture() const { return !frames_.empty(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showNextFrame();

  const bool centreAndFit_;
  const Border border_;
  std::vector<QImage> frames_;
  std::vector<int> delaysMs_;
  int loopCount_ = 0;
  int loopsDone_ = 0;
  std::size_t currentFrame_ = 0;
  QTimer animation_;
};

// The timer has no visible form; its widget only carries its place and size. It stays hidden
// whatever asks to show it (the window building it, a page change, Control::setHidden), so it can
// never be seen, clicked or focused.
class TimerWidget : public QWidget {
 public:
  explicit TimerWidget(QWidget* parent);
  void setVisible(bool visible) override;
  QTimer timer;
  int period = 0;
};

// The one object of its kind for the whole application, owned by it (and rebuilt for the next
// application, should one follow).
template <typename Object>
Object* applicationWide() {
  static QPointer<Object> object;
  if (object.isNull()) {
    object = new Object;
    object->setParent(QCoreApplication::instance());
  }
  return object;
}

// The style of the radio buttons: the platform's button and a narrow gap before the caption,
// so that a caption such as "10W" fits the 40 pixels the definition gives it.
QStyle* radioButtonStyle();

// The years a date box offers.
inline constexpr int kFirstDateYear = 2000;
inline constexpr int kLastDateYear = 2099;

// Colour values of the control layer: red + 256 * green + 65536 * blue.
QColor colourFromValue(std::uint32_t value);
std::uint32_t colourValue(const QColor& colour);

}  // namespace quorrin

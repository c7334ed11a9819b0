/*
 * Implements the Qt widgets behind the controls and the drawing and colour helpers they share.
 * Line edits paint their own border and a focus ring and, in decimal mode, swallow key presses and
 * input-method commits holding any other character. The hint box keeps its content as given and
 * scrolls to its end; labels keep their caption and their colour cut to 24 bits. Picture boxes
 * copy each frame into a QImage and step through the frames with a single-shot timer, looping as
 * often as the picture asks.
 */
#include "window/widgets.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <limits>

#include "window/qt_text.h"

namespace quorrin {

namespace {

bool acceptedByDecimalInput(QChar c) {
  // Control characters below 0x20 and DEL pass, so keys such as Backspace, Delete and Enter keep
  // working.
  return c.unicode() < 0x20 || c.unicode() == 0x7F || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-';
}

// Keys held with Ctrl, Alt or Meta are commands (paste among them), not typed characters.
bool typedCharacters(const QKeyEvent& key) {
  return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// An empty string counts as accepted, so keys that carry no text, such as the arrows or Home, go
// through.
bool allAcceptedByDecimalInput(const QString& typed) {
  for (QChar c : typed) {
    if (!acceptedByDecimalInput(c)) return false;
  }
  return true;
}

// Frames without a delay of their own show for a tenth of a second, as browsers do.
int frameDelay(int delayMs) { return delayMs > 10 ? delayMs : 100; }

class RadioButtonStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    // Three pixels between the button and its caption; every other measure is the platform's.
    if (metric == PM_RadioButtonLabelSpacing) return 3;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

QStyle* radioButtonStyle() { return applicationWide<RadioButtonStyle>(); }

QColor colourFromValue(std::uint32_t value) {
  // Red sits in the low byte: 0x0000FF gives red 255 and 0xFF0000 gives blue 255; bits above 23
  // are ignored.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

std::uint32_t colourValue(const QColor& colour) {
  // Alpha is dropped, so the value always fits in 24 bits.
  return static_cast<std::uint32_t>(colour.red() + 256 * colour.green() + 65536 * colour.blue());
}

void drawBorder(QWidget& widget, Border border) {
  if (border == Border::none) return;
  QPainter painter(&widget);
  // Shrunk by one so that the right and bottom lines fall inside the widget.
  const QRect r = widget.rect().adjusted(0, 0, -1, -1);
  if (border == Border::line) {
    painter.setPen(Qt::black);
    painter.drawRect(r);
    return;
  }
  // Grey at the top and left and white at the bottom and right give the sunken look.
  painter.setPen(QColor(160, 160, 160));
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(Qt::white);
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

LineEditWidget::LineEditWidget(QWidget* parent, Border border, bool decimalInput)
    : QLineEdit(parent), border_(border), decimalInput_(decimalInput) {
  // drawBorder draws the frame instead, and the one-pixel text margin keeps text off it; raising
  // maxLength lifts QLineEdit's default limit of 32767 characters.
  setFrame(false);
  setMaxLength(std::numeric_limits<int>::max());
  if (border != Border::none) setTextMargins(1, 1, 1, 1);
}

void LineEditWidget::keyPressEvent(QKeyEvent* event) {
  // Only typed characters are checked; a rejected key is accepted here, so it goes no further and
  // nothing is inserted.
  if (decimalInput_ && typedCharacters(*event) && !allAcceptedByDecimalInput(event->text())) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void LineEditWidget::inputMethodEvent(QInputMethodEvent* event) {
  // One bad character drops the input method's whole commit.
  if (decimalInput_ && !allAcceptedByDecimalInput(event->commitString())) {
    event->accept();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void LineEditWidget::paintEvent(QPaintEvent* event) {
  // The stock widget paints first, so the border and the focus ring lie on top of it.
  QLineEdit::paintEvent(event);
  drawBorder(*this, border_);
  // The box with the keyboard focus is ringed, so that the focus can be seen from afar.
  if (hasFocus()) {
    QPainter painter(this);
    painter.setPen(QColor(0, 120, 215));
    // Two pixels wide, inside the border.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
  }
}

HintEditWidget::HintEditWidget(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  // Tab moves the focus instead of inserting; with both scroll bars off, the scroll in setContent
  // decides which lines are shown.
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  document()->setDocumentMargin(1);
}

void HintEditWidget::setContent(const Text& text) {
  // The original is kept, and only the shown copy loses its final line end.
  content_ = text;
  QString shown = toQtLines(text);
  // A final line end opens no empty line: the last hint stays at the bottom of the box.
  if (shown.endsWith(u'\n')) shown.chop(1);
  setPlainText(shown);
  moveCursor(QTextCursor::End);
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAutoFillBackground(true);
  setMargin(0);
  setIndent(0);
}

void LabelWidget::setCaption(const Text& text) {
  caption_ = text;
  setText(toQtLines(text));
}

void LabelWidget::setTextColour(std::uint32_t colour) {
  // Only the low 24 bits are kept, which is what textColour returns.
  colour_ = colour & 0xFFFFFF;
  QPalette shades = palette();
  shades.setColor(QPalette::WindowText, colourFromValue(colour_));
  setPalette(shades);
}

PictureWidget::PictureWidget(QWidget* parent, bool centreAndFit, Border border)
    : QWidget(parent), centreAndFit_(centreAndFit), border_(border) {
  setAutoFillBackground(true);
  // Single-shot, so each frame restarts the timer with its own delay.
  animation_.setSingleShot(true);
  QObject::connect(&animation_, &QTimer::timeout, this, [this] { showNextFrame(); });
}

void PictureWidget::setPicture(const Picture& picture) {
  animation_.stop();
  frames_.clear();
  delaysMs_.clear();
  for (const PictureFrame& frame : picture.frames) {
    QImage image(frame.width, frame.height, QImage::Format_ARGB32);
    // Each row copies width 32-bit pixel values from the frame into the ARGB32 image's scan line.
    for (int y = 0; y < frame.height; ++y) {
      std::copy_n(frame.pixels.data() + static_cast<std::size_t>(y) * frame.width, frame.width,
                  reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    }
    frames_.push_back(std::move(image));
    delaysMs_.push_back(frameDelay(frame.delayMs));
  }
  loopCount_ = picture.loopCount;
  loopsDone_ = 0;
  currentFrame_ = 0;
  // A single frame starts no timer and stays still.
  if (frames_.size() > 1) animation_.start(delaysMs_[0]);
  update();
}

void PictureWidget::showNextFrame() {
  // With 3 frames and loopCount 2, the first pass ends with loopsDone 1 and wraps to frame 0, and
  // the second pass stops on frame 2; a loopCount of 0 or less loops forever.
  if (++currentFrame_ == frames_.size()) {
    ++loopsDone_;
    if (loopCount_ > 0 && loopsDone_ >= loopCount_) {
      currentFrame_ = frames_.size() - 1;
      return;
    }
    currentFrame_ = 0;
  }
  animation_.start(delaysMs_[currentFrame_]);
  update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  if (!frames_.empty()) {
    const QImage& frame = frames_[currentFrame_];
    QPainter painter(this);
    if (centreAndFit_) {
      // The area to fit in leaves out the one-pixel border on each side.
      const int inset = border_ == Border::none ? 0 : 1;
      const PicturePlacement place =
          centreAndFit(width() - 2 * inset, height() - 2 * inset, frame.width(), frame.height());
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawImage(QRect(place.x + inset, place.y + inset, place.width, place.height), frame);
    } else {
      // Unfitted, the image is drawn at its own size from the top-left corner and clipped by the
      // widget.
      painter.drawImage(0, 0, frame);
    }
  }
  // The border is drawn even when there is no picture.
  drawBorder(*this, border_);
}

// The timer is a child of the widget and goes with it.
TimerWidget::TimerWidget(QWidget* parent) : QWidget(parent), timer(this) { setVisible(false); }

// Whatever visibility is asked for, the widget stays hidden.
void TimerWidget::setVisible(bool) { QWidget::setVisible(false); }

}  // namespace quorrin

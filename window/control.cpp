// What every control offers, and the one event dispatcher with its redirections.
#include <QTabWidget>

#include "runtime/closing.h"
#include "window/control_core.h"
#include "window/qt_text.h"
#include "window/window_thread.h"

namespace quorrin {

namespace {

std::size_t slot(Event event) { return static_cast<std::size_t>(event); }

// The control whose handler an event of this one runs: the end of its redirection chain.
const Control& eventTarget(const Control& control) {
  const Control* target = &control;
  while (target->core().redirectedTo != nullptr) target = target->core().redirectedTo;
  return *target;
}

template <typename Read>
int readGeometry(const Control& control, Read read) {
  return onWindowThreadOr(0, [&] {
    const QWidget* widget = control.core().widget();
    return widget != nullptr ? read(*widget) : 0;
  });
}

}  // namespace

Control::Control(std::unique_ptr<ControlCore> core) : core_(std::move(core)) { core_->owner = this; }

Control::~Control() = default;

int Control::left() const {
  return readGeometry(*this, [](const QWidget& w) { return w.x(); });
}
int Control::top() const {
  return readGeometry(*this, [](const QWidget& w) { return w.y(); });
}
int Control::width() const {
  return readGeometry(*this, [](const QWidget& w) { return w.width(); });
}
int Control::height() const {
  return readGeometry(*this, [](const QWidget& w) { return w.height(); });
}

void Control::move(int left, int top, int width, int height) {
  onWindowThreadDo([&] {
    if (QWidget* widget = core().widget()) widget->setGeometry(left, top, width, height);
  });
}

void Control::setDisabled(bool disabled) {
  onWindowThreadDo([&] {
    if (QWidget* widget = core().widget()) widget->setEnabled(!disabled);
  });
}

void Control::setHidden(bool hidden) {
  onWindowThreadDo([&] {
    core().hidden = hidden;
    // A control not built yet takes the flag when it is built.
    if (!core().built()) return;
    QWidget* widget = core().widget();
    if (widget == nullptr) return;
    // A control of a page shows only while its page does.
    const auto* tabs = qobject_cast<const QTabWidget*>(widget->parentWidget());
    const bool pageShown = tabs == nullptr || tabs->currentIndex() == widget->property(kPageProperty).toInt();
    widget->setVisible(!hidden && pageShown);
  });
}

bool Control::isHidden() const {
  return onWindowThreadOr(false, [&] { return core().hidden; });
}

void Control::setToolTip(const Text& text) {
  onWindowThreadDo([&] {
    if (QWidget* widget = core().widget()) widget->setToolTip(toQt(text));
  });
}

Text Control::toolTip() const {
  return onWindowThreadOr(Text(), [&] {
    const QWidget* widget = core().widget();
    return widget != nullptr ? fromQt(widget->toolTip()) : Text();
  });
}

bool Control::isDisabled() const {
  return onWindowThreadOr(false, [&] {
    const QWidget* widget = core().widget();
    return widget != nullptr && !widget->isEnabled();
  });
}

void attachHandler(Control& control, Event event, Handler handler) {
  onWindowThreadDo([&] { control.core().handlers[slot(event)] = handler; });
}

bool redirectEvents(Control& source, Control& target) {
  return onWindowThreadOr(false, [&] {
    // Asks the controls' window, not their widgets: a redirection builds no widget.
    const QWidget* from = source.core().window;
    const QWidget* to = target.core().window;
    if (source.core().kind != target.core().kind || from == nullptr || from != to) return false;
    // A chain that led back to the source would never end.
    if (&eventTarget(target) == &source) return false;
    source.core().redirectedTo = &target;
    return true;
  });
}

void fireEvent(Control& control, Event event) {
  // Once the window is closing, only its about-to-be-destroyed event reaches a handler: no tick,
  // queued choice or write made after it starts anything.
  if (windowClosing() && event != Event::aboutToBeDestroyed) return;
  onWindowThreadDo([&] {
    if (Handler handler = eventTarget(control).core().handlers[slot(event)]) handler();
  });
}

}  // namespace quorrin

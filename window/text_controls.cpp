// Edit boxes and labels.
#include "window/control_access.h"
#include "window/qt_text.h"
#include "window/widgets.h"

namespace quorrin {

namespace {

// An edit box is a single-line field, or the multi-line hint box that keeps its own content.
template <typename SingleLine, typename MultiLine>
void withEditWidget(const Control& control, SingleLine singleLine, MultiLine multiLine) {
  // A widget of neither kind, or no widget at all, runs neither callback, so the caller's default
  // result stands.
  QWidget* widget = control.core().widget();
  if (auto* hint = dynamic_cast<HintEditWidget*>(widget)) {
    multiLine(*hint);
  } else if (auto* edit = dynamic_cast<LineEditWidget*>(widget)) {
    singleLine(*edit);
  }
}

}  // namespace

Text EditBox::content() const {
  return onWindowThreadOr(Text(), [&] {
    Text text;
    withEditWidget(
        *this, [&](LineEditWidget& edit) { text = fromQt(edit.text()); },
        [&](HintEditWidget& hint) { text = hint.content(); });
    return text;
  });
}

void EditBox::setContent(const Text& text) {
  onWindowThreadDo([&] {
    // Without a widget nothing is set and no textChanged event is fired.
    if (core().widget() == nullptr) return;
    withEditWidget(
        *this,
        [&](LineEditWidget& edit) {
          edit.setText(toQt(text));
          // As the platform's edit box: a text wider than the box shows its beginning.
          edit.setCursorPosition(0);
        },
        [&](HintEditWidget& hint) { hint.setContent(text); });
    // Fired for either kind of widget, even when the new text equals the old one.
    fireEvent(*this, Event::textChanged);
  });
}

void EditBox::appendText(const Text& text) {
  onWindowThreadDo([&] {
    if (core().widget() == nullptr) return;
    withEditWidget(
        *this,
        [&](LineEditWidget& edit) {
          // The whole text is rebuilt, and end(false) puts the cursor after it without selecting,
          // so the added text is in view.
          edit.setText(edit.text() + toQt(text));
          edit.end(false);
        },
        [&](HintEditWidget& hint) { hint.setContent(hint.content() + text); });
    fireEvent(*this, Event::textChanged);
  });
}

void EditBox::setBackgroundColour(std::uint32_t colour) {
  onWindowThreadDo([&] {
    if (QWidget* widget = core().widget()) {
      // The sums re-mark every box they read: an unchanged colour costs no palette change.
      if (widget->palette().color(QPalette::Base) == colourFromValue(colour)) return;
      QPalette shades = widget->palette();
      shades.setColor(QPalette::Base, colourFromValue(colour));
      widget->setPalette(shades);
    }
  });
}

std::uint32_t EditBox::backgroundColour() const {
  return onWindowThreadOr(std::uint32_t{0}, [&] {
    const QWidget* widget = core().widget();
    // A control without a widget reads as 0, the value of black.
    return widget != nullptr ? colourValue(widget->palette().color(QPalette::Base)) : std::uint32_t{0};
  });
}

bool EditBox::typedByUser() const {
  return onWindowThreadOr(false, [&] {
    bool typed = false;
    withEditWidget(
        *this, [&](LineEditWidget& edit) { typed = edit.isModified(); }, [](HintEditWidget&) {});
    return typed;
  });
}

Text Label::caption() const {
  return readWidget<LabelWidget>(*this, Text(), [](const LabelWidget& label) { return label.caption(); });
}

void Label::setCaption(const Text& text) {
  changeWidget<LabelWidget>(*this, [&](LabelWidget& label) { label.setCaption(text); });
}

void Label::setTextColour(std::uint32_t colour) {
  changeWidget<LabelWidget>(*this, [&](LabelWidget& label) { label.setTextColour(colour); });
}

std::uint32_t Label::textColour() const {
  // The value kept by setTextColour, already cut to 24 bits, not one read back from the palette.
  return readWidget<LabelWidget>(*this, std::uint32_t{0},
                                 [](const LabelWidget& label) { return label.textColour(); });
}

}  // namespace quorrin

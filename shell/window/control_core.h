#pragma once
// The Qt side of one control: its kind, its widget, its event table and its redirection.
// Private to the control layer.
#include <QPointer>
#include <QWidget>
#include <array>

#include "shell/window/controls.h"

namespace quorrin {

enum class ControlKind { window, timer, tabControl, label, editBox, comboBox, listView, pictureBox, radioButton, groupBox };

inline constexpr std::size_t kEventCount = static_cast<std::size_t>(Event::clicked) + 1;

class ControlCore {
 public:
  ControlCore(ControlKind kind, QWidget* widget) : kind(kind), widget(widget) {}

  const ControlKind kind;
  // Owned by its Qt parent; gone once the window has been destroyed.
  const QPointer<QWidget> widget;
  std::array<Handler, kEventCount> handlers{};
  Control* redirectedTo = nullptr;
  Control* owner = nullptr;
};

// The widget of a control, as the kind's own widget class.
template <typename Widget>
Widget* widgetAs(const Control& control) {
  return static_cast<Widget*>(control.core().widget.data());
}

}  // namespace quorrin

#pragma once
// The Qt side of one control: its kind, its widget, its event table and its redirection.
// Private to the control layer.
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>

#include "window/controls.h"

namespace quorrin {

enum class ControlKind {
  window,
  timer,
  tabControl,
  label,
  editBox,
  comboBox,
  listView,
  pictureBox,
  radioButton,
  groupBox,
  button,
  chart,
  checkBox,
  dateBox
};

// The page of 选择夹1 a control lies on, kept on its widget.
inline constexpr char kPageProperty[] = "quorrinPage";

inline constexpr std::size_t kEventCount = static_cast<std::size_t>(Event::clicked) + 1;

class ControlCore {
 public:
  // A control of the main window whose widget is built by `build` the first time it is asked
  // for (pages not shown first are built after the window's first paint).
  ControlCore(ControlKind kind, QWidget* window, std::function<QWidget*()> build)
      : kind(kind), window(window), build_(std::move(build)) {}
  // The main window itself.
  explicit ControlCore(QWidget* window) : kind(ControlKind::window), window(window), widget_(window) {}

  // Builds the widget if that has not happened yet; nullptr once the window has been destroyed.
  QWidget* widget() {
    if (build_) widget_ = std::exchange(build_, nullptr)();
    return widget_;
  }
  bool built() const { return !build_; }

  const ControlKind kind;
  // Owned by Qt; gone once the window has been destroyed.
  const QPointer<QWidget> window;
  std::array<Handler, kEventCount> handlers{};
  Control* redirectedTo = nullptr;
  Control* owner = nullptr;
  // Kept hidden when its page is shown (window thread only).
  bool hidden = false;

 private:
  std::function<QWidget*()> build_;
  QPointer<QWidget> widget_;
};

// The widget of a control, as the kind's own widget class.
template <typename Widget>
Widget* widgetAs(const Control& control) {
  return static_cast<Widget*>(control.core().widget());
}

}  // namespace quorrin

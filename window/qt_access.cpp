/*
 * Hands tests the Qt widgets reached through a control's core and the window's core.
 */
#include "window/qt_access.h"

#include "window/control_core.h"
#include "window/main_window_core.h"

namespace quorrin {

QWidget* widgetOf(const Control& control) { return control.core().widget(); }

QWidget* windowWidget(MainWindow& window) { return &window.core(); }

}  // namespace quorrin

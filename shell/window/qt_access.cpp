#include "shell/window/qt_access.h"

#include "shell/window/control_core.h"
#include "shell/window/main_window_core.h"

namespace quorrin {

QWidget* widgetOf(const Control& control) { return control.core().widget(); }

QWidget* windowWidget(MainWindow& window) { return &window.core(); }

}  // namespace quorrin

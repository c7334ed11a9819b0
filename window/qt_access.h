#pragma once
// The Qt widgets behind the controls, for tests and tools that drive the real window as a user
// would. Handlers never use this.
#include <QWidget>

#include "window/controls.h"
#include "window/main_window.h"

namespace quorrin {

// The control's widget (the top-level window for MainWindow::self()); nullptr once it is gone.
QWidget* widgetOf(const Control& control);
QWidget* windowWidget(MainWindow& window);

}  // namespace quorrin

#pragma once
// Attaches every handler of the program to the control whose event runs it. The redirections
// that let one handler serve several controls are made by onMainWindowCreated.
#include "window/main_window.h"

namespace quorrin {

void attachEventWiring(MainWindow& window);

}  // namespace quorrin

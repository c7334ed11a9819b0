#pragma once
// The two tables that connect handlers to controls: which handler runs for which control's event,
// and which controls run the handler of another. Both name controls by member, so a control
// that does not exist fails to compile.
#include "window/main_window.h"

namespace quorrin {

// Attaches every handler of the program to the control whose event runs it.
void attachEventWiring(MainWindow& window);

// Makes each control of the redirection table run its target's handlers; onMainWindowCreated
// does this once the lists are filled.
void redirectSharedHandlers(MainWindow& window);

}  // namespace quorrin

#pragma once
// The window's life as workers and their calls see it: which window is open, and whether it has
// started closing. Plain C++: handlers include this, never Qt.
#include <cstdint>
#include <functional>

namespace quorrin {

// True from the moment the window starts closing: workers stop at their next step.
bool windowClosing();

// A new window starts a new generation (window thread only), so that a call posted for an
// earlier window never touches a later one.
void beginWindowGeneration();
// From here on windowClosing() is true; then every waker registered with whenWindowCloses runs.
void beginWindowClosing();

// Registers a waker that beginWindowClosing runs, after windowClosing() has turned true, for
// whoever waits on something that closing must cut short.
void whenWindowCloses(std::function<void()> wake);

// Runs the action with the open window's generation, and the window cannot start closing until
// it returns. False, without running it, once the window is closing.
bool whileWindowOpen(const std::function<bool(std::uint64_t generation)>& action);
// True while the window of that generation is open: not closing, and no later window begun.
bool windowOpen(std::uint64_t generation);

}  // namespace quorrin

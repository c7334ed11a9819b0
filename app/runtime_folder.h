#pragma once
// Qt wants a private runtime folder (XDG_RUNTIME_DIR, which a desktop session sets). Without one
// it warns on standard error and leaves /tmp/runtime-$USER behind, so a program started from a
// bare terminal makes a folder of its own before the QApplication exists and removes it at its
// end.

namespace quorrin {

// When XDG_RUNTIME_DIR is unset or names no folder: makes a 0700 folder under $TMPDIR (or /tmp),
// points XDG_RUNTIME_DIR at it, and removes it at exit, at the quick end (runProgramToEnd) and
// on SIGINT, SIGTERM or SIGHUP. A folder that cannot be made leaves Qt to its own fallback.
void providePrivateRuntimeFolder();

// Removes the folder made above, if any; for the end that skips exit handlers.
void removePrivateRuntimeFolder();

}  // namespace quorrin

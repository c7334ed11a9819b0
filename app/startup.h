#pragma once
// The process-wide side of start-up: the shared globals and the web hooks.

namespace quorrin {

// The globals at their start values; serviceBaseUrl from QUORRIN_SERVICE_URL. The first call
// also registers releaseGlobals to run at process exit.
void initGlobals();
void releaseGlobals();

// The web access runs pending window events (window thread only) and shows its one message box.
void installShellWebHooks();

}  // namespace quorrin

#pragma once
// The process-wide side of start-up: the shared globals and the web hooks.
#include "text/text.h"

namespace quorrin {

// The globals at their start values; serviceBaseUrl from QUORRIN_SERVICE_URL (its one "/" at the
// end dropped). A value that is no service address is refused: it is named on standard error and
// in refusedSettingHints, and serviceBaseUrl stays empty, so that no catalogue request leaves the
// program while typed prices work as ever. The first call also registers releaseGlobals to run at
// process exit.
void initGlobals();
void releaseGlobals();

// The web access runs pending window events (window thread only) and shows its one message box.
void installShellWebHooks();

// https requests trust the system's certificate store and, when QUORRIN_CA_FILE names a file, the
// CA certificates in it. A named file that cannot be opened or read, is no regular file, is empty
// or is too large is named on standard error and in refusedSettingHints, and every https request then fails:
// verification is never given up. The file is opened without blocking.
void trustCaFileFromEnvironment();

// One line (code page 936, ended by "\r\n") for each setting that initGlobals and
// trustCaFileFromEnvironment refused since initGlobals last ran; empty when there was none.
Text refusedSettingHints();

}  // namespace quorrin

#pragma once
// The process-wide side of start-up: the shared globals and the web hooks.

namespace quorrin {

// The globals at their start values; serviceBaseUrl from QUORRIN_SERVICE_URL. The first call
// also registers releaseGlobals to run at process exit.
void initGlobals();
void releaseGlobals();

// The web access runs pending window events (window thread only) and shows its one message box.
void installShellWebHooks();

// https requests trust the system's certificate store and, when QUORRIN_CA_FILE names a file, the
// CA certificates in it. A named file that cannot be read is reported on standard error, and every
// https request then fails: verification is never given up.
void trustCaFileFromEnvironment();

}  // namespace quorrin

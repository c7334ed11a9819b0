#pragma once
// Lets the closing window release every worker that waits for workLock.

namespace quorrin {

void wakeWorkLockWaiters();

}  // namespace quorrin

/*
 * Keeps the one process-wide TlsTrust in a GuardedSetting; setTlsTrust replaces it and tlsTrust
 * returns it by value.
 */
#include "web/tls_trust.h"

#include "web/guarded_setting.h"

namespace quorrin {

namespace {

GuardedSetting<TlsTrust> currentTrust;

}  // namespace

void setTlsTrust(const TlsTrust& trust) { currentTrust.set(trust); }

TlsTrust tlsTrust() { return currentTrust.get(); }

}  // namespace quorrin

/*
 * Keeps the process-wide transfer time-outs in one GuardedSetting, which setWebTimeouts replaces
 * and webTimeouts reads by value.
 */
#include "web/web_timeouts.h"

#include "web/guarded_setting.h"

namespace quorrin {

namespace {

GuardedSetting<WebTimeouts> currentTimeouts;

}  // namespace

void setWebTimeouts(const WebTimeouts& timeouts) { currentTimeouts.set(timeouts); }

WebTimeouts webTimeouts() { return currentTimeouts.get(); }

}  // namespace quorrin

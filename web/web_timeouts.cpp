#include "web/web_timeouts.h"

#include <mutex>

namespace quorrin {

namespace {

std::mutex timeoutsMutex;
WebTimeouts currentTimeouts;

}  // namespace

void setWebTimeouts(const WebTimeouts& timeouts) {
  const std::lock_guard lock(timeoutsMutex);
  currentTimeouts = timeouts;
}

WebTimeouts webTimeouts() {
  const std::lock_guard lock(timeoutsMutex);
  return currentTimeouts;
}

}  // namespace quorrin

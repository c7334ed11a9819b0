#include "service/server/log_line.h"

#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace quorrin::service {

namespace {

// Gathered request lines are written once they reach this size, if no flush came first.
constexpr std::size_t kFlushBytes = 32 * 1024;

std::mutex logMutex;
std::string gathered;

void writeAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // a log that cannot be written must not stop the service
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void writeGathered() {
  writeAll(gathered);
  gathered.clear();
}

}  // namespace

void gatherLogLine(std::string_view text) {
  const std::lock_guard lock(logMutex);
  gathered.append(text);
  gathered += '\n';
  if (gathered.size() >= kFlushBytes) writeGathered();
}

void flushLog() {
  const std::lock_guard lock(logMutex);
  writeGathered();
}

void writeLogLine(std::string text) {
  text += '\n';
  const std::lock_guard lock(logMutex);
  writeGathered();  // the lines gathered before it come first
  writeAll(text);
}

}  // namespace quorrin::service

/*
 * Makes a private XDG_RUNTIME_DIR when the environment lacks a usable one, and removes it at exit
 * or on a terminating signal. The path lives in a fixed buffer that every removal path reads, and
 * an empty buffer means nothing was made.
 */
#include "app/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace quorrin {

namespace {

// Fixed storage: the signal handler reads it.
char folder[4096] = "";

bool isFolder(const char* path) {
  struct stat status {};
  return path != nullptr && *path != '\0' && ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

// Qt leaves the folder empty; rmdir is what a signal handler may call.
void removeOnSignal(int signal) {
  if (folder[0] != '\0') ::rmdir(folder);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void providePrivateRuntimeFolder() {
  if (folder[0] != '\0' || isFolder(std::getenv("XDG_RUNTIME_DIR"))) return;
  const char* tmp = std::getenv("TMPDIR");
  const int written =
      std::snprintf(folder, sizeof folder, "%s/quorrin-runtime.XXXXXX", isFolder(tmp) ? tmp : "/tmp");
  // A path truncated by snprintf, or a failing mkdtemp, empties the buffer so that nothing is
  // removed later.
  if (written <= 0 || static_cast<std::size_t>(written) >= sizeof folder || ::mkdtemp(folder) == nullptr) {
    folder[0] = '\0';
    return;
  }
  ::setenv("XDG_RUNTIME_DIR", folder, 1);
  std::atexit(removePrivateRuntimeFolder);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal that was already ignored, as under nohup, is set back to ignored.
    if (std::signal(signal, removeOnSignal) == SIG_IGN) std::signal(signal, SIG_IGN);
  }
}

void removePrivateRuntimeFolder() {
  if (folder[0] == '\0') return;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  folder[0] = '\0';
}

}  // namespace quorrin

/*
 * Opens files only when they are regular, refusing anything else with a FileRefused that names the
 * path. Every open adds O_NONBLOCK so that a FIFO or device cannot hang it. The type is then taken
 * with fstat on that same descriptor, so the check and later reads concern one file. OpenedFile
 * keeps the descriptor and its stat for readAll. existingRegularFile probes a target that may be
 * missing. openSqliteFilesWithoutBlocking puts the same guard in front of SQLite's own opens.
 */
#include "service/catalogue/regular_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

namespace quorrin::service {

namespace {

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
  throw FileRefused(path + ": " + why);
}

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

[[noreturn]] void refuseKind(const std::string& path, mode_t mode) {
  refuse(path, "is " + kindOf(mode) + ", not a regular file");
}

// SQLite's own open with O_NONBLOCK added; a FIFO or a socket is refused as a missing device.
int openWithoutBlocking(const char* path, int flags, int mode) {
  // O_NONBLOCK keeps opening a FIFO with no writer from waiting. The type is then refused below.
  const int descriptor = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
  if (descriptor < 0) return descriptor;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
    ::close(descriptor);
    // ENXIO makes SQLite fail the open as it would for a missing device, rather than use the file.
    errno = ENXIO;
    return -1;
  }
  return descriptor;
}

}  // namespace

OpenedFile::OpenedFile(const std::string& path) : path_(path) {
  if (path.empty()) throw FileRefused("an empty file name");
  // O_NOCTTY keeps a terminal named here from becoming the process's controlling terminal before
  // it is refused.
  descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor_ < 0) refuse(path, std::strerror(errno));
  if (::fstat(descriptor_, &status_) != 0) {
    const int error = errno;
    ::close(descriptor_);
    refuse(path, std::strerror(error));
  }
  if (!S_ISREG(status_.st_mode)) {
    ::close(descriptor_);
    refuseKind(path, status_.st_mode);
  }
}

OpenedFile::~OpenedFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : path_(std::move(other.path_)),
      descriptor_(std::exchange(other.descriptor_, -1)),
      status_(other.status_) {}

std::string OpenedFile::readAll(std::uintmax_t limit) const {
  // The size comes from fstat at open. Bytes appended later are not read, and a file that shrank
  // is refused below.
  const auto size = static_cast<std::uintmax_t>(status_.st_size);
  if (size > limit)
    refuse(path_,
           "holds " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) + " allowed");
  // Sized once: a growing copy would hold twice a large file for a moment.
  std::string bytes(size, '\0');
  std::size_t done = 0;
  while (done < size) {
    // pread at an explicit offset ignores the descriptor's own offset. Short reads loop, and EINTR
    // retries.
    const ssize_t got = ::pread(descriptor_, bytes.data() + done, size - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) refuse(path_, std::strerror(errno));
    if (got == 0) refuse(path_, "became shorter while it was read");
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

std::optional<struct stat> existingRegularFile(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    if (errno == ENOENT) return std::nullopt;
    struct stat status {};
    // A file this user may not read may still be replaced by one who may write its folder; it
    // is looked at by name, which cannot block.
    if (errno == EACCES && ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status;
    refuse(path, std::strerror(errno));
  }
  struct stat status {};
  // errno is saved before close(), which may overwrite it.
  const int statError = ::fstat(descriptor, &status) == 0 ? 0 : errno;
  ::close(descriptor);
  if (statError != 0) refuse(path, std::strerror(statError));
  if (!S_ISREG(status.st_mode)) refuseKind(path, status.st_mode);
  return status;
}

void openSqliteFilesWithoutBlocking() {
  static std::once_flag once;
  std::call_once(once, [] {
    // This patches the default VFS, whose xSetSystemCall exists only from iVersion 3. Only files
    // SQLite opens afterwards are affected, and call_once applies the patch once across threads.
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (vfs && vfs->iVersion >= 3 && vfs->xSetSystemCall)
      vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&openWithoutBlocking));
  });
}

}  // namespace quorrin::service

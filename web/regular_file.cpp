/*
 * Reads a whole file only after checking the descriptor it has already opened: fstat on that same
 * descriptor decides whether it is a regular file within the bound, so the check and the read
 * concern one file. Each failure comes back as a RegularFile holding its fault and, where there is
 * one, its errno, and regularFileFault turns that into an English phrase. After a successful open,
 * the descriptor is closed on every path.
 */
#include "web/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quorrin {

namespace {

RegularFile failed(RegularFile::Fault fault, int error = 0) {
  RegularFile file;
  file.fault = fault;
  file.error = error;
  return file;
}

}  // namespace

RegularFile readRegularFile(const std::string& path, std::size_t largest) {
  // O_NONBLOCK keeps the open of a named pipe with no writer from waiting, O_NOCTTY keeps a
  // terminal from becoming the controlling terminal, and O_CLOEXEC keeps the descriptor out of
  // executed children.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  // errno is read here, before any other call can change it.
  if (descriptor < 0) return failed(RegularFile::Fault::cannotOpen, errno);
  RegularFile file;
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) {
    file = failed(RegularFile::Fault::cannotOpen, errno);
  } else if (!S_ISREG(status.st_mode)) {
    file = failed(RegularFile::Fault::notRegular);
  } else if (static_cast<std::size_t>(status.st_size) > largest) {
    file = failed(RegularFile::Fault::tooLarge);
  } else {
    // A file grown past the bound since fstat is refused as well.
    char buffer[16384];
    for (;;) {
      const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
      // A read interrupted by a signal is simply tried again.
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) {
        file = failed(RegularFile::Fault::cannotRead, errno);
        break;
      }
      if (count == 0) break;
      file.content.append(buffer, static_cast<std::size_t>(count));
      // The size is checked after each append, so the content exceeds the bound by less than one
      // buffer before it is thrown away.
      if (file.content.size() > largest) {
        // Assigning a fresh failure drops the bytes gathered so far.
        file = failed(RegularFile::Fault::tooLarge);
        break;
      }
    }
  }
  ::close(descriptor);
  return file;
}

std::string regularFileFault(const RegularFile& file, std::size_t largest) {
  switch (file.fault) {
    case RegularFile::Fault::none:
      return "";
    case RegularFile::Fault::cannotOpen:
      return std::string("cannot be opened (") + std::strerror(file.error) + ")";
    case RegularFile::Fault::notRegular:
      return "is not a regular file";
    case RegularFile::Fault::tooLarge:
      return "is larger than " + std::to_string(largest) + " bytes";
    case RegularFile::Fault::cannotRead:
      return std::string("cannot be read (") + std::strerror(file.error) + ")";
  }
  // Reached only for a value outside the listed enumerators.
  return "";
}

}  // namespace quorrin

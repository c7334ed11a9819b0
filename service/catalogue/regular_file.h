#pragma once
// Files named by a path from outside (the command line, a catalogue source) are opened only when
// they are regular files: a FIFO or a device blocks whoever opens or reads it, for good. Each is
// opened without blocking and looked at through the descriptor itself, so that what is checked is
// what is read.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace quorrin::service {

// A file refused or unreadable; what() names it and says why.
class FileRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A regular file opened for reading, closed on destruction.
class OpenedFile {
 public:
  // Throws FileRefused naming path when it cannot be opened or is not a regular file.
  explicit OpenedFile(const std::string& path);
  ~OpenedFile();
  OpenedFile(OpenedFile&& other) noexcept;
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;
  OpenedFile& operator=(OpenedFile&&) = delete;

  int descriptor() const { return descriptor_; }
  const struct stat& status() const { return status_; }
  // The whole file when it holds at most limit bytes; throws FileRefused naming the file otherwise.
  std::string readAll(std::uintmax_t limit) const;

 private:
  std::string path_;
  int descriptor_ = -1;
  struct stat status_ {};
};

// The status of the file at path when there is one and it is a regular file, nothing when there is
// none; throws FileRefused naming path for anything else there.
std::optional<struct stat> existingRegularFile(const std::string& path);

// Makes every file SQLite opens from now on open without blocking and refuses FIFOs and sockets,
// so that no file put in a catalogue's place between a check and SQLite's own open can block it.
void openSqliteFilesWithoutBlocking();

}  // namespace quorrin::service

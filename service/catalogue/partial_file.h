#pragma once
// The file an import writes beside its target and renames over it when whole. While the run lives
// it holds a lock on the file, so that a later run can tell a crashed run's file (no lock) from one
// still being written, and removes the former. The file takes the owner, group and mode of the
// file it replaces, or 0666 less the umask for a new one, so that whoever read the old catalogue
// reads the new one.
#include <sys/stat.h>

#include <filesystem>
#include <optional>

namespace quorrin::service {

class PartialFile {
 public:
  // Removes files left by crashed runs into output, then makes this run's own. Throws
  // std::runtime_error naming the file when it cannot.
  explicit PartialFile(const std::filesystem::path& output);
  // Removes the file unless it was renamed over the output.
  ~PartialFile();
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Gives the file the owner, group and mode of replaced (as far as permitted), or those of a new
  // file, then renames it over output.
  void renameOver(const std::filesystem::path& output, const std::optional<struct stat>& replaced);

 private:
  std::filesystem::path path_;
  int descriptor_ = -1;
};

// From now on SIGINT, SIGTERM and SIGHUP remove the unfinished file of the import in progress
// before they end the process, as they would have ended it. For the command line, which runs one
// import and is ended by signals; others running imports keep their own signal handling.
void removePartialFileOnSignals();

}  // namespace quorrin::service

#pragma once
// What tells one version of a file from another without reading it: the file it is (device and
// inode, which a rename over it changes) and its size and change times (which writing into it
// changes).
#include <sys/stat.h>

#include <optional>
#include <string>

namespace quorrin::service {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const FileIdentity& other) const;
};

// The identity of the file at path now, or nothing when it cannot be looked at (errno is set).
std::optional<FileIdentity> fileIdentity(const std::string& path);

}  // namespace quorrin::service

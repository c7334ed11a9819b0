/*
 * Captures a file's device, inode, size, modification time and status-change time, so that two
 * captures compare equal only when all five match.
 */
#include "service/server/file_identity.h"

namespace quorrin::service {

namespace {

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

bool FileIdentity::operator==(const FileIdentity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

std::optional<FileIdentity> fileIdentity(const std::string& path) {
  struct stat status {};
  // Nothing when stat fails, for instance when the path does not exist.
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

}  // namespace quorrin::service

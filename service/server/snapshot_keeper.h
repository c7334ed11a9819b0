#pragma once
// Keeps the catalogue snapshot the service answers from, and replaces it when the catalogue
// file changes or a reload is asked for: the new snapshot is built beside the old one and takes
// its place in one step, and a file that cannot be loaded leaves the old one in place.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "service/catalogue/catalogue_snapshot.h"
#include "service/server/file_identity.h"

namespace quorrin::service {

class SnapshotKeeper {
 public:
  // Loads the catalogue at path, holding at most maxBytes of it (and as much again while a new one
  // replaces it); throws CatalogueError when it cannot, LoadCancelled when stop is requested first.
  explicit SnapshotKeeper(std::string path, std::uintmax_t maxBytes = kDefaultMaxCatalogueBytes,
                          std::stop_token stop = {});
  ~SnapshotKeeper();
  SnapshotKeeper(const SnapshotKeeper&) = delete;
  SnapshotKeeper& operator=(const SnapshotKeeper&) = delete;

  // The snapshot to answer one request from; safe from any thread.
  std::shared_ptr<const CatalogueSnapshot> current() const;

  // From now on looks at the file once a second and loads it again when it is another file or
  // was written to.
  void watch();
  // Loads the file again at once, changed or not (SIGHUP). Safe from any thread, also from a
  // thread that only waits for signals; does nothing before watch().
  void reloadSoon();

  static constexpr std::chrono::seconds kCheckInterval{1};

 private:
  void watchLoop(std::stop_token stop);
  void reload(std::stop_token stop);

  const std::string path_;
  const std::uintmax_t maxBytes_;
  // Behind a mutex held only to copy or swap the pointer: libstdc++'s atomic shared_ptr works
  // with a lock of its own that ThreadSanitizer cannot see.
  mutable std::mutex currentMutex_;
  std::shared_ptr<const CatalogueSnapshot> current_;
  // The file as it was when last loaded or tried, so that a file that fails is tried again
  // only once it changes; read and written by the watcher alone once it runs.
  std::optional<FileIdentity> tried_;
  std::mutex wakeMutex_;
  std::condition_variable_any wake_;
  bool reloadAsked_ = false;
  std::jthread watcher_;
};

}  // namespace quorrin::service

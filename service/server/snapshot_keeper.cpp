#include "service/server/snapshot_keeper.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "service/server/log_line.h"

namespace quorrin::service {

SnapshotKeeper::SnapshotKeeper(std::string path, std::uintmax_t maxBytes, std::stop_token stop)
    : path_(std::move(path)), maxBytes_(maxBytes) {
  tried_ = fileIdentity(path_);
  current_ = CatalogueSnapshot::load(path_, stop, maxBytes_);
}

std::shared_ptr<const CatalogueSnapshot> SnapshotKeeper::current() const {
  std::lock_guard lock(currentMutex_);
  return current_;
}

SnapshotKeeper::~SnapshotKeeper() {
  // The watcher may be building a snapshot; it gives up at the next model.
  watcher_.request_stop();
}

void SnapshotKeeper::watch() {
  watcher_ = std::jthread([this](std::stop_token stop) { watchLoop(stop); });
}

void SnapshotKeeper::reloadSoon() {
  {
    std::lock_guard lock(wakeMutex_);
    reloadAsked_ = true;
  }
  wake_.notify_one();
}

void SnapshotKeeper::watchLoop(std::stop_token stop) {
  while (!stop.stop_requested()) {
    bool asked = false;
    {
      std::unique_lock lock(wakeMutex_);
      wake_.wait_for(lock, stop, kCheckInterval, [&] { return reloadAsked_; });
      asked = std::exchange(reloadAsked_, false);
    }
    if (stop.stop_requested()) return;
    if (asked || fileIdentity(path_) != tried_) reload(stop);
  }
}

void SnapshotKeeper::reload(std::stop_token stop) {
  const std::string file = escapeControls(path_);
  const std::optional<FileIdentity> before = fileIdentity(path_);
  if (!before) {
    if (tried_)
      writeLogLine("cannot reload " + file + ": " + std::strerror(errno) +
                   "; still serving the catalogue loaded before");
    tried_ = std::nullopt;
    return;
  }
  std::shared_ptr<const CatalogueSnapshot> snapshot;
  try {
    snapshot = CatalogueSnapshot::load(path_, stop, maxBytes_);
  } catch (const LoadCancelled&) {
    return;
  } catch (const std::exception& e) {
    tried_ = before;
    writeLogLine("cannot reload " + file + ": " + escapeControls(e.what()) +
                 "; still serving the catalogue loaded before");
    return;
  }
  // A file written to while it was read may have given a mix of its old and new contents: it is
  // read again once it has stayed the same for a whole reading.
  if (fileIdentity(path_) != before) return;
  tried_ = before;
  const std::size_t models = snapshot->modelCount();
  {
    std::lock_guard lock(currentMutex_);
    current_.swap(snapshot);
  }
  // The old snapshot goes here, outside the lock, unless a request still answers from it.
  snapshot.reset();
  writeLogLine("reloaded " + file + ": " + std::to_string(models) + " models");
}

}  // namespace quorrin::service

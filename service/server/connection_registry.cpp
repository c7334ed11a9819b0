#include "service/server/connection_registry.h"

#include <vector>

namespace quorrin::service {

bool ConnectionRegistry::admit(const std::shared_ptr<Evictable>& connection) {
  std::shared_ptr<Evictable> evicted;
  // Held until the lock is released: the last owner of a connection ends it, and its end
  // takes the lock.
  std::vector<std::shared_ptr<Evictable>> looked;
  {
    std::lock_guard lock(mutex_);
    if (open_.size() >= capacity_) {
      std::optional<std::chrono::steady_clock::time_point> oldest;
      for (const auto& [key, weak] : open_) {
        std::shared_ptr<Evictable> candidate = weak.lock();
        if (!candidate) continue;
        const auto since = candidate->idleSince();
        if (since && (!oldest || *since < *oldest)) {
          oldest = since;
          evicted = candidate;
        }
        looked.push_back(std::move(candidate));
      }
      if (!evicted) return false;
      // Forgotten now rather than when it has closed, so that the count never exceeds capacity.
      open_.erase(evicted.get());
    }
    open_.emplace(connection.get(), connection);
  }
  if (evicted) evicted->evict();
  return true;
}

void ConnectionRegistry::remove(const Evictable* connection) {
  std::lock_guard lock(mutex_);
  open_.erase(connection);
}

std::size_t ConnectionRegistry::size() const {
  std::lock_guard lock(mutex_);
  return open_.size();
}

}  // namespace quorrin::service

#pragma once
// The open connections of the service, at most a fixed number: when a new one would be one too
// many, the connection that has waited longest for its next request is closed to make room.
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace quorrin::service {

// A connection as the registry sees it.
class Evictable {
 public:
  virtual ~Evictable() = default;
  // Since when it has been waiting for a request, or nothing while a request is under way.
  virtual std::optional<std::chrono::steady_clock::time_point> idleSince() const = 0;
  // Closes it soon; safe from any thread.
  virtual void evict() = 0;
};

class ConnectionRegistry {
 public:
  explicit ConnectionRegistry(std::size_t capacity) : capacity_(capacity) {}

  // Takes connection in, evicting the longest idle one when the registry is full. Returns false,
  // and takes nothing, when it is full of connections that are all under way.
  bool admit(const std::shared_ptr<Evictable>& connection);
  // Forgets a connection as it ends.
  void remove(const Evictable* connection);
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  const std::size_t capacity_;
  std::unordered_map<const Evictable*, std::weak_ptr<Evictable>> open_;
};

}  // namespace quorrin::service

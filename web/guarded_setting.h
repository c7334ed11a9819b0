#pragma once
// A process-wide setting that any thread may read or replace; each transfer copies it as it starts.
#include <mutex>

namespace quorrin {

template <typename Value>
class GuardedSetting {
 public:
  void set(const Value& value) {
    const std::lock_guard lock(mutex_);
    value_ = value;
  }
  Value get() const {
    const std::lock_guard lock(mutex_);
    return value_;
  }

 private:
  mutable std::mutex mutex_;
  Value value_{};
};

}  // namespace quorrin

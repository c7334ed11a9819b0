#pragma once
// The two time-outs of every transfer. Settable so that tests need not wait for the real ones.
#include <chrono>

namespace quorrin {

struct WebTimeouts {
  std::chrono::milliseconds connect{10'000};  // to open the connection
  std::chrono::milliseconds stall{30'000};    // without a single byte moving either way
};

// Applies to transfers started afterwards. Thread-safe.
void setWebTimeouts(const WebTimeouts& timeouts);
WebTimeouts webTimeouts();

}  // namespace quorrin

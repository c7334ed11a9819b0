#pragma once
// What the service takes from one client before it refuses: every limit is answered with its
// status and the connection closed, so that no client can hold more than these.
#include <chrono>
#include <cstddef>

namespace quorrin::service {

inline constexpr std::size_t kMaxHeaderBytes = 16 * 1024;  // request line and header fields
inline constexpr std::size_t kMaxHeaderFields = 100;
inline constexpr std::size_t kMaxTargetBytes = 2 * 1024;
inline constexpr std::size_t kMaxFormBodyBytes = 4 * 1024;
// A request must arrive whole within this time of its first byte.
inline constexpr std::chrono::seconds kRequestTime{10};
// A keep-alive connection waiting for its next request is closed after this time.
inline constexpr std::chrono::seconds kIdleTime{60};
// An answer must be taken by the client within this time; a picture is at most 8 MiB.
inline constexpr std::chrono::seconds kWriteTime{30};
inline constexpr std::size_t kMaxConnections = 1024;
// After a refusal the rest of what the client sends is read and dropped for this long (or this
// many bytes), so that it receives the answer instead of a reset.
inline constexpr std::chrono::seconds kLingerTime{2};
inline constexpr std::size_t kLingerBytes = 256 * 1024;

}  // namespace quorrin::service

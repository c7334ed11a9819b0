#pragma once
// Whom https requests trust: the system's certificate store, and for a private service the CA
// certificates of one extra file. Peers and host names are always verified.
#include <cstddef>
#include <string>

namespace quorrin {

// The bound on the extra file: a CA bundle larger than this is no bundle.
inline constexpr std::size_t kLargestCaFile = std::size_t{4} << 20;

struct TlsTrust {
  // PEM CA certificates trusted besides the system's; empty for the system's alone. Read afresh
  // for each request, without blocking; a file that cannot be read, is no regular file or is
  // larger than kLargestCaFile fails every https request rather than being passed over.
  std::string extraCaFile;
  // The system's store as a directory of hashed certificate files.
  std::string systemCaDirectory = "/etc/ssl/certs";
};

// Applies to transfers started afterwards. Thread-safe.
void setTlsTrust(const TlsTrust& trust);
TlsTrust tlsTrust();

}  // namespace quorrin

#pragma once
// Whom https requests trust: the system's certificate store, and for a private service the CA
// certificates of one extra file. Peers and host names are always verified.
#include <string>

namespace quorrin {

struct TlsTrust {
  // PEM CA certificates trusted besides the system's; empty for the system's alone. A file that
  // cannot be read fails every https request rather than being passed over.
  std::string extraCaFile;
  // The system's store as a directory of hashed certificate files.
  std::string systemCaDirectory = "/etc/ssl/certs";
};

// Applies to transfers started afterwards. Thread-safe.
void setTlsTrust(const TlsTrust& trust);
TlsTrust tlsTrust();

}  // namespace quorrin

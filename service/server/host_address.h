#pragma once
// Where the detail answers point for pictures: the origin given on the command line, else the
// Host a request came to when it is a plain host name or address, else the listening address.
#include <optional>
#include <string>
#include <string_view>

namespace quorrin::service {

// Host[:port] from a Host header when it holds only a host name, an IPv4 address or a bracketed
// IPv6 address, and optionally a port from 1 to 65535; else empty.
std::string validatedHost(std::string_view hostHeader);

// The scheme of the service's own addresses: "https://" when it speaks TLS, else "http://".
std::string_view originScheme(bool tls);

// "http://HOST[:PORT]", or with tls also "https://HOST[:PORT]", with HOST as validatedHost accepts
// it, and no path, from a --public-url value (a trailing "/" is dropped); nothing when the value
// is not such an address. The program finds a picture address by its scheme, so no other will do,
// and a plain service is never reached over TLS.
std::optional<std::string> publicOrigin(std::string_view url, bool tls);

// "http://HOST:PORT" (or "https://" with tls) for the address the service listens on; a wildcard
// address becomes the loopback address, which reaches the service from its own machine.
std::string listeningOrigin(const std::string& host, int port, bool tls);

}  // namespace quorrin::service

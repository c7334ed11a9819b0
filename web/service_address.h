#pragma once
// Whether a setting can be the car-data service's base address: an origin, "http://HOST[:PORT]" or
// "https://HOST[:PORT]", or "HOST[:PORT]", which the HTTP routine gives "http://". Spaces around it
// are trimmed as the HTTP routine trims them, and one "/" at its end is allowed. Pure.
#include "text/text.h"

namespace quorrin {

enum class ServiceAddressFault {
  none,
  tooLong,            // more than kLongestServiceAddress bytes
  controlCharacter,   // a byte below 0x20, or 0x7F: it could break a request line
  scheme,             // a scheme other than "http://" or "https://" (letter case counts)
  credentials,        // a user name or password before the host
  noHost,             // nothing where the host belongs
  hostCharacters,     // a byte no host name has (only letters, digits, ".", "-" and "_")
  port,               // a port that is not a number from 0 to 65535
  pathQueryFragment,  // anything after the host and port but the one "/"
};

inline constexpr std::size_t kLongestServiceAddress = 2048;

ServiceAddressFault serviceAddressFault(const Text& address);

// The address as the catalogue requests begin with it: trimmed, its one "/" at the end dropped.
Text serviceAddressBase(const Text& address);

}  // namespace quorrin

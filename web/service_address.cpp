/*
 * Checks a service address in a fixed order and returns the first fault found: length and control
 * bytes on the raw text, then the scheme, then the authority up to the first "/", "?" or "#", then
 * whatever follows it. serviceAddressBase does no checking; it only trims and drops one trailing
 * "/".
 */
#include "web/service_address.h"

#include <algorithm>

namespace quorrin {

namespace {

bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

bool isHostByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

bool isPort(const Text& digits) {
  if (digits.empty() || digits.size() > 5) return false;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  // At most five digits always fit an int, and leading zeros are allowed, so "00080" is port 80.
  return std::stoi(digits) <= 65535;
}

}  // namespace

ServiceAddressFault serviceAddressFault(const Text& address) {
  using Fault = ServiceAddressFault;
  if (address.size() > kLongestServiceAddress) return Fault::tooLong;
  if (std::any_of(address.begin(), address.end(), isControl)) return Fault::controlCharacter;
  Text rest = trimSpaces(address);
  const std::size_t schemeEnd = rest.find("://");
  if (schemeEnd != Text::npos) {
    const Text scheme = rest.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return Fault::scheme;
    rest.erase(0, schemeEnd + 3);
  }
  const std::size_t authorityEnd = rest.find_first_of("/?#");
  const Text authority = rest.substr(0, authorityEnd);
  if (authority.find('@') != Text::npos) return Fault::credentials;
  // The first colon decides, so "h:1:2" has the port "1:2" and fails. "[::1]" fails earlier, on
  // its host "[".
  const std::size_t colon = authority.find(':');
  const Text host = authority.substr(0, colon);
  if (host.empty()) return Fault::noHost;
  if (!std::all_of(host.begin(), host.end(), isHostByte)) return Fault::hostCharacters;
  // "h:" fails as well, because its port is empty.
  if (colon != Text::npos && !isPort(authority.substr(colon + 1))) return Fault::port;
  // "h/" passes, while "h/x", "h?" and "h//" fail.
  if (authorityEnd != Text::npos && rest.substr(authorityEnd) != "/") return Fault::pathQueryFragment;
  return Fault::none;
}

Text serviceAddressBase(const Text& address) {
  Text base = trimSpaces(address);
  if (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

}  // namespace quorrin

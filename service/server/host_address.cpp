/*
 * Checks Host header values and --public-url values against a narrow host syntax, and builds the
 * origins that picture addresses start with; publicOrigin rests on the same validatedHost check
 * that requests' Host headers go through.
 */
#include "service/server/host_address.h"

#include <cctype>

namespace quorrin::service {

namespace {

bool isHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// ":N" with N from 1 to 65535 in decimal, or nothing.
bool isPortSuffix(std::string_view port) {
  if (port.empty()) return true;
  if (port.front() != ':') return false;
  const std::string_view digits = port.substr(1);
  // At most five digits keeps value below 100000, so the int cannot overflow before the range
  // check.
  if (digits.empty() || digits.size() > 5) return false;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

}  // namespace

std::string validatedHost(std::string_view host) {
  if (host.empty() || host.size() > 255) return {};
  std::string_view port;
  if (host.front() == '[') {  // an IPv6 literal
    const std::size_t close = host.find(']');
    // close == 1 is "[]", an empty address.
    if (close == std::string_view::npos || close == 1) return {};
    for (const char c : host.substr(1, close - 1)) {
      if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')) return {};
    }
    // Whatever follows ']' must be a port suffix, so "[::1]x" is refused.
    port = host.substr(close + 1);
  } else {
    // Without brackets the first ':' starts the port: "a.b:8080" splits into name "a.b" and port
    // ":8080".
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) port = host.substr(colon);
    const std::string_view name = host.substr(0, colon);
    if (name.empty()) return {};
    for (const char c : name) {
      if (!isHostCharacter(c)) return {};
    }
  }
  return isPortSuffix(port) ? std::string(host) : std::string();
}

std::string_view originScheme(bool tls) { return tls ? "https://" : "http://"; }

std::optional<std::string> publicOrigin(std::string_view url, bool tls) {
  std::string_view scheme = originScheme(false);
  if (!url.starts_with(scheme)) scheme = originScheme(tls);
  if (!url.starts_with(scheme)) return std::nullopt;
  std::string_view host = url.substr(scheme.size());
  if (host.ends_with('/')) host.remove_suffix(1);
  const std::string valid = validatedHost(host);
  if (valid.empty()) return std::nullopt;
  return std::string(scheme) + valid;
}

std::string listeningOrigin(const std::string& host, int port, bool tls) {
  const bool wildcard = host == "0.0.0.0" || host == "::" || host.empty();
  const std::string address = wildcard ? std::string("127.0.0.1") : host;
  const bool ipv6 = address.find(':') != std::string::npos;
  return std::string(originScheme(tls)) + (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

}  // namespace quorrin::service

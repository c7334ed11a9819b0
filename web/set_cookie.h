#pragma once
// The cookies a response sets: its Set-Cookie lines read, and each written as a line of the
// cookie store's file format. Pure, so that they can be fuzzed.
#include <cstdint>
#include <optional>
#include <vector>

#include "text/text.h"

namespace quorrin {

struct ResponseCookie {
  Text name;
  Text data;  // the value and its attributes, as they stand after the first "="
};

// Every line of the block that begins with "Set-Cookie: " (any letter case): the name is what
// stands before the first "=" after the marker, the data what stands after it (all of it when
// there is no "=", with an empty name). A trailing carriage return is removed from each line.
std::vector<ResponseCookie> responseCookies(const Text& headerBlock);

// The cookie as a line of the cookie store's own file format, for the host and the path of the
// request that received it: the same name, value, path, expiry and flags that the transfer
// library's cookie engine gives the same Set-Cookie line, so that the copy replaces that entry
// instead of standing beside it. nullopt where the copy is left to that engine's own rules: an
// empty or malformed name, control characters, a domain attribute, an empty path attribute, a
// secure cookie from a plain origin, and the "__Secure-" and "__Host-" name prefixes.
std::optional<Text> cookieStoreLine(const ResponseCookie& cookie, const Text& host, const Text& requestPath,
                                    bool secureOrigin, std::int64_t now);

}  // namespace quorrin

/*
 * Copies what the transfer library's cookie engine does with one Set-Cookie line. responseCookies
 * splits the header block into name and data pairs. cookieStoreLine checks each pair, reads its
 * attributes with readAttributes, derives the expiry with expiryOf and the path with
 * defaultCookiePath, and joins seven tab-separated fields. Any check that refuses gives nullopt
 * instead of a line. The only outside call is the library's date parser, reached through
 * curlLibrary() for an Expires attribute.
 */
#include "web/set_cookie.h"

#include <limits>
#include <string_view>

#include "web/curl_library.h"

namespace quorrin {

namespace {

const Text kSetCookie = "Set-Cookie: ";
constexpr std::size_t kLongestCookie = 4096;  // name and value together, as the engine allows

bool hasControlBytes(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  // A text of blanks alone gives an empty view.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return compareText(Text(a), Text(b), false) == 0;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// What the engine keeps of the cookie's attributes.
struct CookieAttributes {
  std::optional<std::string_view> path;
  std::optional<std::string_view> maxAge;
  std::optional<std::string_view> expires;
  bool hasDomain = false;
  bool secure = false;
  bool httpOnly = false;
};

// From "Path=/a; Secure=1; path=/b" it reads the path "/b" and secure, since Secure and HttpOnly
// count with or without a value.
CookieAttributes readAttributes(std::string_view attributes) {
  CookieAttributes read;
  while (!attributes.empty()) {
    const auto end = attributes.find(';');
    const std::string_view attribute = attributes.substr(0, end);
    attributes = end == std::string_view::npos ? std::string_view() : attributes.substr(end + 1);
    const auto equals = attribute.find('=');
    const std::string_view name = trimmed(attribute.substr(0, equals));
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : trimmed(attribute.substr(equals + 1));
    if (equalsIgnoringCase(name, "secure")) {
      read.secure = true;
    } else if (equalsIgnoringCase(name, "httponly")) {
      read.httpOnly = true;
    } else if (equals == std::string_view::npos) {
      continue;
    } else if (equalsIgnoringCase(name, "path")) {
      read.path = value;  // the last one counts
    } else if (equalsIgnoringCase(name, "domain")) {
      read.hasDomain = true;
    } else if (equalsIgnoringCase(name, "max-age")) {
      read.maxAge = value;
    } else if (equalsIgnoringCase(name, "expires")) {
      // The first Expires counts, while the last Path and the last Max-Age count.
      if (!read.expires) read.expires = value;
    }
  }
  return read;
}

// Seconds since 1970 when the cookie ends, 0 for a session cookie, 1 for one already expired.
std::int64_t expiryOf(const CookieAttributes& attributes, std::int64_t now) {
  constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
  // Max-Age is looked at first, so it wins over any Expires.
  if (attributes.maxAge) {
    std::string_view digits = *attributes.maxAge;
    // Only one leading quote is dropped: for "\"60\"" the loop stops at the closing quote and
    // reads 60.
    if (!digits.empty() && digits.front() == '"') digits.remove_prefix(1);
    // A value that does not begin with a digit, such as "-5" or "abc", marks the cookie as already
    // expired.
    if (digits.empty() || digits.find_first_not_of("0123456789") == 0) return 1;
    std::int64_t seconds = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') break;
      // seconds * 10 + d stays within the int64 range exactly when seconds <= (max - d) / 10;
      // otherwise the expiry is pinned to the latest time.
      if (seconds > (kLatest - (c - '0')) / 10) return kLatest;
      seconds = seconds * 10 + (c - '0');
    }
    if (seconds == 0) return 1;
    // With now = 1000 and "60" the result is 1060; a sum past the int64 range is pinned to the
    // latest time.
    return kLatest - now < seconds ? kLatest : now + seconds;
  }
  if (attributes.expires) {
    const CurlLibrary* curl = curlLibrary();
    const std::int64_t when =
        curl != nullptr ? curl->getdate(Text(*attributes.expires).c_str(), nullptr) : -1;
    // A date of exactly 0 would read as a session cookie, so it becomes 1, already expired.
    if (when == 0) return 1;
    // An unreadable date gives a session cookie.
    return when < 0 ? 0 : when;
  }
  return 0;
}

// Up to and including the last "/" of the path before its query, as the engine keeps it.
Text defaultCookiePath(const Text& requestPath) {
  // "/a/b?x=/y" gives "/a/"; "/", "" and "a/b" give "/".
  const Text path = requestPath.substr(0, requestPath.find('?'));
  const auto slash = path.rfind('/');
  if (path.empty() || path.front() != '/' || slash == Text::npos) return "/";
  return path.substr(0, slash + 1);
}

}  // namespace

std::vector<ResponseCookie> responseCookies(const Text& headerBlock) {
  std::vector<ResponseCookie> cookies;
  // A block with no marker anywhere returns at once, without being split.
  if (findText(headerBlock, kSetCookie, 1, true) == -1) return cookies;
  // Splitting on "\n" and dropping a trailing "\r" accepts both line ends.
  for (Text& line : splitText(headerBlock, "\n")) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The marker includes its space, so "Set-Cookie:x=1" is skipped.
    if (!startsWithIgnoringCase(line, kSetCookie)) continue;
    const Text rest = line.substr(kSetCookie.size());
    const auto equals = rest.find('=');
    if (equals == Text::npos) {
      // cookieStoreLine later refuses such a cookie, because its name is empty.
      cookies.push_back({Text(), rest});
    } else {
      cookies.push_back({rest.substr(0, equals), rest.substr(equals + 1)});
    }
  }
  return cookies;
}

std::optional<Text> cookieStoreLine(const ResponseCookie& cookie, const Text& host, const Text& requestPath,
                                    bool secureOrigin, std::int64_t now) {
  const std::string_view name = trimmed(cookie.name);
  const std::string_view data = cookie.data;
  // The value is the data up to its first ";", and the attributes are everything after it.
  const std::string_view value = trimmed(data.substr(0, data.find(';')));
  const std::string_view attributeText =
      data.find(';') == std::string_view::npos ? std::string_view() : data.substr(data.find(';') + 1);
  if (name.empty() || name.find_first_of(" ;,") != std::string_view::npos) return std::nullopt;
  // A line beginning with "#" reads as a comment in the cookie file format; the length bound
  // counts the trimmed name and value together.
  if (name.front() == '#' || name.size() + value.size() > kLongestCookie) return std::nullopt;
  if (startsWithIgnoringCase(name, "__Secure-") || startsWithIgnoringCase(name, "__Host-"))
    return std::nullopt;
  // A tab is a control byte, so no field can carry a tab that would shift the file's columns.
  if (hasControlBytes(name) || hasControlBytes(data) || hasControlBytes(host) ||
      hasControlBytes(requestPath)) {
    return std::nullopt;
  }
  if (host.empty() || host.front() == '.' || host.front() == '#') return std::nullopt;
  const CookieAttributes attributes = readAttributes(attributeText);
  if (attributes.hasDomain || (attributes.secure && !secureOrigin)) return std::nullopt;
  if (attributes.path && attributes.path->empty()) return std::nullopt;
  const Text path = attributes.path ? Text(*attributes.path) : defaultCookiePath(requestPath);
  if (path == "TRUE" || path == "FALSE") return std::nullopt;
  const long long expiry = expiryOf(attributes, now);
  // For host "a.test", path "/", not secure, session, name "id" and value "7" this gives
  // "a.test\tFALSE\t/\tFALSE\t0\tid\t7"; an HttpOnly cookie has "#HttpOnly_" before the host.
  return concatText(attributes.httpOnly ? "#HttpOnly_" : "", host, "\tFALSE\t", path, "\t",
                    attributes.secure ? "TRUE" : "FALSE", "\t", std::to_string(expiry), "\t", Text(name),
                    "\t", Text(value));
}

}  // namespace quorrin

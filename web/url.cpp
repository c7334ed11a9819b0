#include "web/url.h"

#include "text/numbers.h"

namespace quorrin {

namespace {

const Text kHttp = "http://";
const Text kHttps = "https://";

// The host-and-port part: after the scheme up to the first "/", or everything before the first
// "/" when the address has no scheme the port rule knows.
Text hostAndPort(const Text& url, int schemeLength) {
  if (schemeLength == 0) {
    const int slash = findText(url, "/");
    // For "h:81/x" the slash is at 5, and the left four characters give "h:81".
    return slash == -1 ? url : textLeft(url, slash - 1);
  }
  const int slash = findText(url, "/", schemeLength + 1);
  if (slash == -1) return textMid(url, schemeLength + 1, textLength(url));
  return textMid(url, schemeLength + 1, slash - schemeLength - 1);
}

}  // namespace

Text normaliseUrl(const Text& url) {
  const Text trimmed = trimSpaces(url);
  if (textEquals(textLeft(trimmed, 7), kHttp) || textEquals(textLeft(trimmed, 8), kHttps)) return trimmed;
  return concatText(kHttp, trimmed);
}

Text urlHost(const Text& url) {
  Text rest = replaceSubtext(url, kHttps, Text(), true);
  rest = replaceSubtext(rest, kHttp, Text(), true);
  const int slash = findText(rest, "/");
  if (slash != -1) rest = textLeft(rest, slash - 1);
  const int colon = findText(rest, ":");
  if (colon != -1) rest = textLeft(rest, colon - 1);
  return toLowerCase(rest);
}

Text urlPath(const Text& url) {
  const int hostAt = findText(url, urlHost(url), 1, true);
  const int slash = findText(url, "/", hostAt);
  if (slash == -1) return "/";
  return textMid(url, slash, textLength(url));
}

int urlPort(const Text& url) {
  Text part;
  Text defaultPort = "80";
  if (compareText(textLeft(url, 7), kHttp, false) == 0) {
    part = hostAndPort(url, 7);
  } else if (compareText(textLeft(url, 8), kHttps, false) == 0) {
    part = hostAndPort(url, 8);
    defaultPort = "443";
  } else {
    part = hostAndPort(url, 0);
  }
  const int colon = findText(part, ":");
  const Text portText = colon == -1 ? defaultPort : textMid(part, colon + 1, textLength(part));
  return static_cast<int>(truncateToInteger(textToNumber(portText)));
}

bool isSecureUrl(const Text& url) { return textEquals(textLeft(url, 8), kHttps); }

bool hasControlCharacters(const Text& url) {
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

Text requestLinePath(const Text& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  Text encoded;
  encoded.reserve(path.size());
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    // Only bytes 0x21 to 0x7E pass through: "/a b" becomes "/a%20b" and the byte 0xC3 becomes
    // "%C3". "%" itself passes, so an escape already in the path is kept as it stands.
    if (byte > 0x20 && byte < 0x7F) {
      encoded.push_back(c);
    } else {
      encoded.push_back('%');
      encoded.push_back(kHex[byte >> 4]);
      encoded.push_back(kHex[byte & 0x0F]);
    }
  }
  return encoded;
}

}  // namespace quorrin

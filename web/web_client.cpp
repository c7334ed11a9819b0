/*
 * Runs one HTTP exchange through the session, connection and request types of http_exchange.h, and
 * undoes percent-escapes. 网页_访问 checks the method, normalises the address, opens a connection from
 * its host, port and scheme, sends the built header block, then reads the body in 512-byte pieces.
 * The shell's hooks are shared state behind a mutex; each call copies them once at its start, so
 * hooks installed mid-transfer apply only to later calls.
 */
#include "web/web_client.h"

#include <mutex>

#include "text/codepage.h"
#include "web/http_exchange.h"
#include "web/percent_decode.h"
#include "web/request_headers.h"
#include "web/url.h"

namespace quorrin {

namespace {

const Text kAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr std::size_t kReadSize = 512;

std::mutex hooksMutex;
WebHooks installedHooks;

// Hands back a copy taken under the lock, so callers run the hooks without holding the mutex.
WebHooks currentHooks() {
  const std::lock_guard lock(hooksMutex);
  return installedHooks;
}

}  // namespace

void installWebHooks(WebHooks hooks) {
  const std::lock_guard lock(hooksMutex);
  installedHooks = std::move(hooks);
}

void cancelAllTransfers() { cancelEveryTransfer(); }

ByteArray WebClient::网页_访问(Text& url, int 访问方式, const Text& proxyAddress, Text* extraHeaders,
                               const Text& postData, Text* responseHeaders) {
  const WebHooks hooks = currentHooks();
  // Trimmed before the method check, so url is trimmed on return even when the method is refused.
  url = trimSpaces(url);
  if (访问方式 != 0 && 访问方式 != 1) {
    if (hooks.showMessage)
      hooks.showMessage(cp936("【网页_访问】命令的第二个【访问方式】参数有误,请返回修改"));
    return ByteArray();
  }
  url = normaliseUrl(url);
  if (hasControlCharacters(url) || transfersCancelled()) return ByteArray();
  const bool isPost = 访问方式 == 1;

  // A proxy made only of spaces counts as none: "  " gives empty text, " host:8080 " gives
  // "host:8080".
  const HttpSession session{kAgent, removeSpaces(proxyAddress).empty() ? Text() : trimSpaces(proxyAddress)};
  const std::optional<HttpConnection> connection =
      openConnection(urlHost(url), urlPort(url), isSecureUrl(url));
  if (!connection) return ByteArray();
  HttpRequest request(session, *connection, isPost ? "POST" : "GET", urlPath(url));
  if (!request.isOpen()) return ByteArray();

  const Text headerBlock = requestHeaderBlock(extraHeaders ? *extraHeaders : Text(), url, isPost, postData);
  request.send(requestHeaderLines(headerBlock), postData);
  // The caller's text is replaced only after sending, with the block exactly as built.
  if (extraHeaders) *extraHeaders = headerBlock;

  ByteArray body;
  std::uint8_t buffer[kReadSize];
  for (;;) {
    if (hooks.runPendingEvents) hooks.runPendingEvents();
    const std::size_t count = request.read(buffer, kReadSize, hooks.runPendingEvents);
    // A read of 0 ends the loop both at the end of the body and on failure; succeeded() tells them
    // apart below.
    if (count == 0) break;
    body.insert(body.end(), buffer, buffer + count);
  }

  // Filled even when the exchange then counts as failed.
  if (responseHeaders) *responseHeaders = request.rawHeaders();
  if (!request.succeeded()) return ByteArray();
  return body;
}

Text WebClient::percentDecode(const Text& text, bool convertUtf8) {
  Text decoded = percentDecodeBytes(text);
  // Decoding comes before conversion, so escaped UTF-8 bytes are joined first and then converted.
  return convertUtf8 ? utf8ToAnsi(decoded) : decoded;
}

Text WebClient::utf8ToAnsi(const Text& text) { return utf8ToCp936(text); }

}  // namespace quorrin

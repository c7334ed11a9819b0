#pragma once
// The web-access object of the program (the global webClient): one HTTP routine and the two
// response-decoding routines. Plain C++; the shell installs the hooks that need the window.
#include <functional>

#include "text/text.h"

namespace quorrin {

class WebClient {
 public:
  // One complete HTTP exchange. accessMethod (访问方式) 0 = GET, 1 = POST; any other value shows
  // the complaint through the message hook and gives an empty result. url is trimmed and given
  // "http://" where it has no scheme, and holds the normalised address on return; "https://"
  // addresses go over TLS. extraHeaders, when given, receives the header block as sent (the
  // caller's text ended by "\r\n" where it lacked one, then the default lines); responseHeaders
  // the raw header block of the final response after redirects, whatever its size.
  // Returns the body as received (any HTTP status), or an empty ByteArray on any failure: an
  // address holding control characters (never sent), no connection, time-out (web_timeouts.h),
  // a redirect loop, a broken or truncated body, a body over 64 MiB, cancellation.
  ByteArray 网页_访问(Text& url, int 访问方式 = 0, const Text& proxyAddress = Text(),
                      Text* extraHeaders = nullptr, const Text& postData = Text(),
                      Text* responseHeaders = nullptr);

  // Percent-escapes undone byte by byte (the digit-table rule); then, when convertUtf8 is true,
  // the result converted from UTF-8 to code page 936.
  Text percentDecode(const Text& text, bool convertUtf8);

  // UTF-8 to code page 936, with the substitutes Windows gives ("?" for what cannot be shown).
  Text utf8ToAnsi(const Text& text);
};

// Hooks the shell installs; web/ itself knows no window.
struct WebHooks {
  // Runs the calling thread's pending window events; called before every body read. Must do
  // nothing when called off the window thread.
  std::function<void()> runPendingEvents;
  // Shows the one message box of the program (text in code page 936).
  std::function<void(const Text& message)> showMessage;
};
void installWebHooks(WebHooks hooks);

// Cancels every transfer in flight and makes every later one fail at once (used when the
// window closes). Thread-safe.
void cancelAllTransfers();

}  // namespace quorrin

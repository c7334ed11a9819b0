#pragma once
// The process-wide cookie store: the cookie engine of the transfer library, with one jar shared
// (a share handle) by every transfer on every thread. The engine stores what responses set, on
// redirects too, and sends what the jar holds for each request's host and path.
#include <curl/curl.h>

namespace quorrin {

// Attaches a transfer handle (made with the loaded library) to the shared jar and turns its cookie
// engine on. The loaded library must be there (curlLibrary() not nullptr).
void attachCookieStore(CURL* handle);

}  // namespace quorrin

#pragma once
// The process-wide cookie store: one share handle of the transfer library whose cookie jar every
// transfer on every thread reads and fills.
#include <curl/curl.h>

#include "text/text.h"

namespace quorrin {

// The share handle, created on first use; it lives as long as the process. nullptr when the
// library cannot be loaded.
CURLSH* cookieShare();

// Attaches a transfer handle (made with the loaded library) to the store and turns its cookie engine on, so
// that it sends the stored cookies and stores the ones its responses set.
void attachCookieStore(CURL* handle);

// Adds one cookie in the store's file format (or a "Set-Cookie: " line), replacing a cookie of
// the same name, domain and path.
void storeCookieLine(const Text& line);

// Every stored cookie, one line each in the store's file format.
TextList storedCookieLines();

// Forgets every stored cookie.
void clearCookieStore();

}  // namespace quorrin

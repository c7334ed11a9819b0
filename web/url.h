#pragma once
// The address routines of the HTTP routine. All are pure: each takes an address and returns a new
// value.
#include "text/text.h"

namespace quorrin {

// Leading and trailing spaces removed; "http://" put in front unless the address begins with
// "http://" or "https://" (letter case counts, so "HTTP://x" gets a second scheme in front).
Text normaliseUrl(const Text& url);

// Every "https://", then every "http://", removed anywhere; what stands before the first "/",
// then before the first ":", in lower case.
Text urlHost(const Text& url);

// From where the host (found ignoring case) stands, the first "/" to the end of the address,
// query and fragment included; "/" when there is none.
Text urlPath(const Text& url);

// The number after the first ":" of the host-and-port part, read by textToNumber and truncated
// (0 when it is not a number); without a ":" 80 for "http://" addresses and 443 for "https://"
// ones (the scheme compared ignoring case).
int urlPort(const Text& url);

// True when the address begins with "https://" exactly: such addresses are served over TLS.
bool isSecureUrl(const Text& url);

// True when the address holds a control character (below 0x20, or 0x7F): such an address could
// break the request line or add header lines, and is never sent.
bool hasControlCharacters(const Text& url);

// The path as it goes into the request line: spaces and bytes outside printable ASCII
// percent-encoded, everything else (percent-escapes included) left as it stands.
Text requestLinePath(const Text& path);

}  // namespace quorrin

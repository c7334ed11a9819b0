#pragma once
// Conversion between code page 936 (the program's texts) and UTF-8 (Qt, the service, source
// literals), through ICU's windows-936 converter so that the bytes match that code page exactly.
#include <string>
#include <string_view>

#include "text/text.h"

namespace quorrin {

// UTF-8 to code page 936. Malformed UTF-8 becomes U+FFFD first; whatever code page 936 cannot
// represent (U+FFFD included) becomes "?".
Text utf8ToCp936(std::string_view utf8);

// Code page 936 to UTF-8. Bytes that form no character become U+FFFD.
std::string cp936ToUtf8(const Text& text);

// A source literal (UTF-8) as code page 936, converted once and cached; thread-safe. The
// reference stays valid for the life of the process.
const Text& cp936(std::string_view utf8Literal);

}  // namespace quorrin

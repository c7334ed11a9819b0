// The response header block as the transfer delivers it line by line, and the address routines on
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "web/response_headers.h"
#include "web/url.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  quorrin::Text block;
  std::size_t start = 0;
  // Hands each line over with its own newline, and a last line without one as it stands: "a\nb"
  // gives "a\n" then "b".
  while (start < input.size()) {
    const std::size_t end = input.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? input.size() : end + 1;
    quorrin::addResponseHeaderLine(block, input.substr(start, next - start));
    start = next;
  }
  const quorrin::Text url = quorrin::normaliseUrl(quorrin::Text(input));
  quorrin::urlHost(url);
  quorrin::urlPort(url);
  const quorrin::Text path = quorrin::urlPath(url);
  // Whatever the input, the normalised address must give a path starting with a slash, and its
  // request-line form no space or byte of 0x7F or above.
  if (path.empty() || path.front() != '/') __builtin_trap();
  const quorrin::Text encoded = quorrin::requestLinePath(path);
  for (const char c : encoded) {
    if (c == ' ' || static_cast<unsigned char>(c) >= 0x7F) __builtin_trap();
  }
  return 0;
}

/*
 * Ends every delivered line with exactly one "\r\n" by stripping all trailing CR and LF, so "X:
 * 1\n" and "X: 1\r\n" both give "X: 1\r\n"; the "HTTP/" test is case-sensitive.
 */
#include "web/response_headers.h"

namespace quorrin {

void addResponseHeaderLine(Text& block, std::string_view line) {
  if (line.substr(0, 5) == "HTTP/") block.clear();
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  block.append(line);
  block.append("\r\n");
}

}  // namespace quorrin

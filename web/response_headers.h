#pragma once
// The response header block as the transfer delivers it. Pure, so that it can be fuzzed.
#include <string_view>

#include "text/text.h"

namespace quorrin {

// Adds one header line as the transfer delivers it (with or without its line end) to the block
// of the response being received, ended by "\r\n". A status line ("HTTP/") starts the block
// afresh, so that after redirects and interim answers the block is the final response's alone.
void addResponseHeaderLine(Text& block, std::string_view line);

}  // namespace quorrin

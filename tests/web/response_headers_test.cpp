#include "web/response_headers.h"

#include <gtest/gtest.h>

namespace quorrin {
namespace {

TEST(ResponseHeaderBlock, FinalResponseOnlyWithCrLfLines) {
  Text block;
  for (const char* line :
       {"HTTP/1.1 302 Found\r\n", "Location: /b\r\n", "\r\n", "HTTP/1.1 200 OK\n", "A: 1\n", "\n"}) {
    addResponseHeaderLine(block, line);
  }
  EXPECT_EQ(block, "HTTP/1.1 200 OK\r\nA: 1\r\n\r\n");
}

}  // namespace
}  // namespace quorrin

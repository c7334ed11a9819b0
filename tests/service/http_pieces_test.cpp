// The service's request handling without sockets: byte ranges, host names, log lines.
#include <gtest/gtest.h>

#include "service/server/byte_range.h"
#include "service/server/host_address.h"
#include "service/server/log_line.h"

namespace quorrin::service {
namespace {

// Calls the server's parsing and formatting functions directly, with no process or socket, and
// compares each result with the exact value expected. Ranges are parsed against a 100-byte
// resource, host and URL texts are validated or turned into origins, and request records and
// messages are made into log text that holds only printable ASCII. Each test is a table of inputs,
// so a new case needs only one more line.
TEST(ByteRanges, OneRangeIsServedAndEverythingElseGetsTheWhole) {
  using Kind = ByteRange::Kind;
  struct Case {
    const char* header;
    Kind kind;
    std::size_t first = 0, last = 0;
  };
  const Case cases[] = {
      {"", Kind::whole},
      {"bytes=0-9", Kind::part, 0, 9},
      {"bytes=90-", Kind::part, 90, 99},
      {"bytes=-10", Kind::part, 90, 99},
      {"bytes=-1000", Kind::part, 0, 99},
      {"bytes=50-5000", Kind::part, 50, 99},
      {" bytes= 5 - 6 ", Kind::part, 5, 6},
      {"bytes=100-", Kind::unsatisfiable},
      {"bytes=-0", Kind::unsatisfiable},
      {"bytes=0-0,5-9", Kind::whole},
      {"bytes=9-2", Kind::whole},
      {"bytes=+1-2", Kind::whole},
      {"bytes=a-b", Kind::whole},
      {"bytes=99999999999999999999999-", Kind::whole},
      {"lines=0-9", Kind::whole},
      {"bytes=5", Kind::whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    // The length is 100 in every case, so open ends, suffixes and overlong last offsets are
    // clamped to 99: bytes=-1000 covers 0-99 and bytes=50-5000 covers 50-99.
    const ByteRange range = requestedRange(c.header, 100);
    EXPECT_EQ(range.kind, c.kind);
    if (c.kind == Kind::part) {
      EXPECT_EQ(range.first, c.first);
      EXPECT_EQ(range.last, c.last);
    }
  }
  // An empty resource has no byte, so even an open range from zero is unsatisfiable.
  EXPECT_EQ(requestedRange("bytes=0-", 0).kind, ByteRange::Kind::unsatisfiable);
}

TEST(HostAddresses, OnlyPlainHostsWithAPortInRangeAreTaken) {
  // Accepted hosts come back unchanged; each refused one, from port 0 or above 65535 to spaces,
  // quotes, paths or a bare port, yields an empty string.
  for (const char* host :
       {"example.com", "example.com:1", "example.com:65535", "10.0.0.1:8808", "[::1]", "[::1]:80"})
    EXPECT_EQ(validatedHost(host), host);
  for (const char* host : {"", "example.com:0", "example.com:65536", "example.com:", "example.com:99999",
                           "a b", "x\"y", "[::1]x", "[]", "host/path", ":80", "example.com:8a"})
    EXPECT_EQ(validatedHost(host), "") << host;
}

TEST(HostAddresses, PublicUrlIsAnHttpOriginWithoutAPath) {
  for (const bool tls : {false, true}) {
    SCOPED_TRACE(tls ? "tls" : "plain");
    // A trailing slash is dropped; a path, an upper-case scheme, port 0 or a scheme other than
    // http is refused whatever tls says, and https is taken only when tls is true.
    EXPECT_EQ(publicOrigin("http://cars.example:8080/", tls), "http://cars.example:8080");
    EXPECT_EQ(publicOrigin("http://192.168.1.5", tls), "http://192.168.1.5");
    for (const char* url :
         {"cars.example", "http://", "https://", "http://cars.example/x", "https://cars.example/x",
          "http://cars.example:0", "http://a\"b", "HTTPS://cars.example", "ftp://cars.example"})
      EXPECT_FALSE(publicOrigin(url, tls)) << url;
  }
  EXPECT_FALSE(publicOrigin("https://cars.example", false));
  EXPECT_EQ(publicOrigin("https://cars.example:8443/", true), "https://cars.example:8443");
  EXPECT_EQ(listeningOrigin("0.0.0.0", 8808, false), "http://127.0.0.1:8808");
  EXPECT_EQ(listeningOrigin("::1", 80, false), "http://[::1]:80");
  EXPECT_EQ(listeningOrigin("::", 8443, true), "https://127.0.0.1:8443");
}

TEST(LogLines, EveryFieldIsOneWordOfPrintableAscii) {
  const RequestRecord record{
      std::chrono::system_clock::time_point(std::chrono::milliseconds(1'780'000'000'123)),
      "127.0.0.1",
      "GET",
      "/a b\n\x1b[2J%0A\xe4\xbd\xa0",
      404,
      16,
      std::chrono::microseconds(87)};
  // Spaces, the newline, the escape byte and each non-ASCII byte become %XX, while the %0A already
  // in the target stays as written.
  EXPECT_EQ(requestLogLine(record),
            "2026-05-28T20:26:40.123Z 127.0.0.1 GET /a%20b%0A%1B[2J%0A%E4%BD%A0 404 16 87us");
  RequestRecord unread = record;
  unread.method = unread.target = "";
  // An empty method and an empty target are each logged as a dash, which keeps the seven fields.
  EXPECT_EQ(requestLogLine(unread), "2026-05-28T20:26:40.123Z 127.0.0.1 - - 404 16 87us");
}

TEST(LogLines, MessagesKeepTheirTextButNotItsControlCharacters) {
  EXPECT_EQ(escapeControls("奥迪 \"A4L\"\n\x1b[31m\x7f\xc2\x9b"),
            "奥迪 \"A4L\"\\u000a\\u001b[31m\\u007f\\u009b");
}

}  // namespace
}  // namespace quorrin::service

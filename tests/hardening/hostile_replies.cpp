/*
 * Builds the misbehaving HTTP replies that HostileService hands out when one of its cases is
 * armed. Each function maps a recorded request to a CraftedReply. Some replies are ready-made
 * responses, and others carry a stream callback that keeps sending while send returns true, or set
 * the reset or silent flag. Helpers build response heads, list answers and PNG chunks with their
 * CRC-32.
 */
#include "tests/hardening/hostile_replies.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QByteArray>

#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "tests/hardening/hostile_service.h"

namespace quorrin::hardening {

namespace {

// extraLines must hold whole header lines, each ending in CRLF. The closing blank line ends the
// header block.
std::string responseHead(const std::string& extraLines) {
  return "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\n" + extraLines +
         "Connection: close\r\n\r\n";
}

// A port on 127.0.0.1 that nothing listens on: one the system just handed out and took back.
int unusedPort() {
  // Binding to port 0 on loopback makes the system pick a free port. getsockname reads the port
  // back, and close gives it up again, so nothing listens there.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  // The port comes back in network byte order.
  return ntohs(address.sin_port);
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320, as PNG chunks carry. The mask 0u - (crc
// & 1u) is all ones only when the low bit is set, so the polynomial is folded in only then.
std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= static_cast<std::uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Most significant byte first, as PNG lengths and dimensions are stored; for example, 60000 gives
// 00 00 EA 60.
std::string bigEndian(std::uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

// The length counts the data alone, while the CRC covers the type and data together.
std::string pngChunk(std::string_view type, const std::string& data) {
  const std::string typed = std::string(type) + data;
  return bigEndian(static_cast<std::uint32_t>(data.size())) + typed + bigEndian(crc32(typed));
}

}  // namespace

// For example, count 2 gives {"result":[["1001","车型0"],["1002","车型1"]]}. A count of 0 gives an
// empty result array.
std::string listAnswer(int count) {
  std::string list = "{\"result\":[";
  for (int i = 0; i < count; ++i)
    list += (i ? ",[\"" : "[\"") + std::to_string(1001 + i) + "\",\"车型" + std::to_string(i) + "\"]";
  return list + "]}";
}

test::CraftedReply emptyBody(const test::RecordedRequest&) { return test::httpReply(200, ""); }

test::CraftedReply randomBytes(const test::RecordedRequest&) {
  // A fixed seed gives the same 8192 bytes on every run.
  std::mt19937 generator(936);
  std::string bytes(8192, '\0');
  // Without "[" no entry can begin, whatever the draw.
  for (char& byte : bytes) {
    do byte = static_cast<char>(generator() & 0xFF);
    while (byte == '[');
  }
  return test::httpReply(200, bytes);
}

// No Content-Length is sent, so only the receiver's limits can end this body. 64 KiB fillers
// follow until a send fails.
test::CraftedReply endlessBody(const test::RecordedRequest&) {
  test::CraftedReply reply{responseHead("")};
  reply.stream = [](const test::ReplySender& send) {
    // A valid entry first: a cut-off body must not pass for an answer.
    if (!send(listAnswer(1))) return;
    const std::string filler(std::size_t{1} << 16, 'x');
    while (send(filler)) {
    }
  };
  return reply;
}

test::CraftedReply oneBytePerFifthOfASecond(const test::RecordedRequest&) {
  const std::string body = R"([["1001","A"]])";
  // Content-Length matches the 14-byte body, so the whole reply takes about 2.8 seconds to arrive.
  test::CraftedReply reply{responseHead("Content-Length: " + std::to_string(body.size()) + "\r\n")};
  reply.stream = [body](const test::ReplySender& send) {
    for (const char byte : body) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      if (!send(std::string_view(&byte, 1))) return;
    }
  };
  return reply;
}

test::CraftedReply resetMidBody(const test::RecordedRequest&) {
  const std::string part = listAnswer(2);
  // Promises 4096 bytes but holds only the head and a short list before the reset.
  test::CraftedReply reply{responseHead("Content-Length: 4096\r\n") + part};
  reply.reset = true;
  return reply;
}

// The Location is the request's own target, so following it asks for the same reply again.
test::CraftedReply redirectToItself(const test::RecordedRequest& request) {
  return test::CraftedReply{"HTTP/1.1 302 Found\r\nLocation: " + request.target() +
                            "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"};
}

// Each cookie line is about 80 bytes with its CRLF. The loop stops at 37 lines, once their total
// reaches 3000 bytes, and the body is still a valid one-entry list.
test::CraftedReply bloatedHeaderBlock(const test::RecordedRequest&) {
  std::vector<std::string> lines;
  std::size_t size = 0;
  for (int i = 0; size < 3000; ++i) {
    lines.push_back("Set-Cookie: session" + std::to_string(i) + "=" + std::string(40, 'a' + i % 26) +
                    "; path=/; HttpOnly");
    size += lines.back().size() + 2;
  }
  return test::httpReply(200, listAnswer(1), lines);
}

test::CraftedReply invalidUtf8Names(const test::RecordedRequest&) {
  // A lone continuation byte, a sequence cut short, an overlong form, bytes UTF-8 never has,
  // and an escape that decodes to one of them.
  return test::httpReply(200,
                         "[[\"1001\",\"\x80\"],[\"1002\",\"\xE5\xA5\"],[\"1003\",\"\xC0\xAF\"],"
                         "[\"1004\",\"\xFF\xFE\"],[\"1005\",\"%FF%E5\"]]");
}

test::CraftedReply twentyThousandEntries(const test::RecordedRequest&) {
  return test::httpReply(200, listAnswer(20000));
}

// A good detail record for the requested model, whose picture address points at a port nothing
// listens on.
test::CraftedReply pictureAtDeadPort(const test::RecordedRequest& request) {
  const std::string deadAddress = "http://127.0.0.1:" + std::to_string(unusedPort()) + "/pic/car.png";
  return test::httpReply(200, test::detailRecord(goodModel(requestedModel(request), deadAddress)));
}

test::CraftedReply decompressionBomb(const test::RecordedRequest&) {
  // 60000 × 60000 truecolour pixels claimed; the data is a few kilobytes of deflated zeros.
  std::string header = bigEndian(60000) + bigEndian(60000);
  // Per PNG's IHDR layout, these are bit depth 8 and colour type 2, followed by zero compression,
  // filter and interlace methods. The 13-byte header claims about 10.8 GB of pixel data.
  header += std::string{8, 2, 0, 0, 0};
  const QByteArray zeros(4 << 20, '\0');
  const QByteArray deflated = qCompress(zeros, 9).mid(4);  // without Qt's length prefix
  const std::string png = "\x89PNG\r\n\x1A\n" + pngChunk("IHDR", header) +
                          pngChunk("IDAT", deflated.toStdString()) + pngChunk("IEND", "");
  return test::httpReply(200, png, {"Content-Type: image/png"});
}

// The silent flag leaves the request without any reply.
test::CraftedReply neverAnswers(const test::RecordedRequest&) {
  test::CraftedReply reply;
  reply.silent = true;
  return reply;
}

}  // namespace quorrin::hardening

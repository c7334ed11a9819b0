#include "tests/support/test_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace quorrin::test {

namespace {

// Poll timeout in milliseconds; it bounds how long any blocked wait takes to notice stopping_.
constexpr int kPollMs = 20;

// Lowercases ASCII letters only, with no locale involved, so header names compare
// case-insensitively.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Strips spaces and tabs at both ends; an all-blank text gives an empty string, e.g. "  5 \t"
// gives "5".
std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::string();
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

// Unknown codes get the generic phrase "Status", so any number still makes a complete status line.
std::string_view reasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// False once the client has gone or the server stops; a client that stops reading cannot hold
// the server.
bool sendAll(int socket, std::string_view bytes, const std::atomic<bool>& stopping) {
  while (!bytes.empty()) {
    if (stopping) return false;
    // Polling before each send lets the stopping check run at least every 20 ms even when the peer
    // never reads. MSG_DONTWAIT keeps send itself from blocking, MSG_NOSIGNAL turns a closed peer
    // into an error instead of SIGPIPE, and a partial send drops only the bytes that went out.
    pollfd writable{socket, POLLOUT, 0};
    if (::poll(&writable, 1, kPollMs) <= 0) continue;
    if ((writable.revents & (POLLERR | POLLHUP)) != 0) return false;
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

void resetConnection(int socket) {
  // A linger time of zero makes the later close send a reset instead of an orderly FIN.
  const linger abort{1, 0};
  ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

}  // namespace

// Without any "\r\n" the whole head is returned.
std::string RecordedRequest::requestLine() const { return head.substr(0, head.find("\r\n")); }

std::string RecordedRequest::method() const {
  const std::string line = requestLine();
  return line.substr(0, line.find(' '));
}

std::string RecordedRequest::target() const {
  const std::string line = requestLine();
  const auto first = line.find(' ');
  if (first == std::string::npos) return std::string();
  // With no second space, the length wraps to a huge value and substr takes the rest of the line,
  // so "GET /a" gives "/a".
  return line.substr(first + 1, line.find(' ', first + 1) - first - 1);
}

std::string RecordedRequest::headerLines() const {
  const auto start = head.find("\r\n");
  // Head "GET / HTTP/1.1\r\nA: b\r\n\r\n" has start 14 and size 24: substr(16, 6) gives "A:
  // b\r\n", keeping the last header's line end and dropping the empty line.
  if (start == std::string::npos || head.size() < start + 4) return std::string();
  return head.substr(start + 2, head.size() - start - 4);
}

std::vector<std::string> RecordedRequest::headers(std::string_view name) const {
  std::vector<std::string> values;
  const std::string lines = headerLines();
  std::size_t at = 0;
  while (at < lines.size()) {
    const auto end = lines.find("\r\n", at);
    const std::string_view line = std::string_view(lines).substr(at, end - at);
    const auto colon = line.find(':');
    // Lines without a colon are skipped; the value after the colon is trimmed.
    if (colon != std::string_view::npos && sameName(line.substr(0, colon), name)) {
      values.push_back(trimmed(line.substr(colon + 1)));
    }
    // Ends the loop on a final fragment that has no line end.
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return values;
}

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  std::vector<std::string> values = headers(name);
  if (values.empty()) return std::nullopt;
  // Only the first of repeated headers is returned.
  return values.front();
}

CraftedReply httpReply(int status, std::string_view body, const std::vector<std::string>& headerLines) {
  std::string bytes = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reasonOf(status)) + "\r\n";
  for (const std::string& line : headerLines) bytes += line + "\r\n";
  // Content-Length is always counted from the body, and the close line always follows the caller's
  // lines, so a caller line with either name appears twice.
  bytes += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  bytes += body;
  return CraftedReply{bytes};
}

TestHttpServer::TestHttpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) throw std::runtime_error("socket");
  const int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname reads the chosen one back below.
  address.sin_port = 0;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 64) != 0) {
    ::close(listener_);
    throw std::runtime_error("bind");
  }
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, so the acceptor only runs once listener_ and port_ are set.
  acceptor_ = std::thread([this] { acceptConnections(); });
}

TestHttpServer::~TestHttpServer() { stop(); }

std::string TestHttpServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<RecordedRequest> TestHttpServer::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

std::string TestHttpServer::receivedBytes() const {
  const std::lock_guard lock(mutex_);
  return received_;
}

void TestHttpServer::stop() {
  // Only the first call does the work; the destructor after an explicit stop returns at once.
  if (stopping_.exchange(true)) return;
  // The acceptor is joined before the swap, so no connection thread can be appended after it.
  if (acceptor_.joinable()) acceptor_.join();
  std::vector<std::thread> connections;
  {
    const std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  for (std::thread& connection : connections) connection.join();
  ::close(listener_);
}

void TestHttpServer::acceptConnections() {
  while (!stopping_) {
    if (!waitReadable(listener_)) continue;
    const int socket = ::accept(listener_, nullptr, nullptr);
    if (socket < 0) continue;
    const std::lock_guard lock(mutex_);
    // Held because stop() swaps this vector from another thread.
    connections_.emplace_back([this, socket] { serveConnection(socket); });
  }
}

bool TestHttpServer::waitReadable(int socket) const {
  pollfd waiting{socket, POLLIN, 0};
  return ::poll(&waiting, 1, kPollMs) > 0;
}

void TestHttpServer::serveConnection(int socket) {
  std::string pending;
  bool open = true;
  // Reads more bytes into pending; false once the connection has ended or the server stops.
  auto receiveMore = [&] {
    while (!stopping_) {
      if (!waitReadable(socket)) continue;
      char chunk[65536];
      const ssize_t count = ::recv(socket, chunk, sizeof chunk, 0);
      // Zero means the peer closed in order, and negative means an error; both end the connection.
      if (count <= 0) return false;
      pending.append(chunk, static_cast<std::size_t>(count));
      const std::lock_guard lock(mutex_);
      // Every byte is kept here, even bytes of a request that never completes.
      received_.append(chunk, static_cast<std::size_t>(count));
      return true;
    }
    return false;
  };
  while (open) {
    std::size_t headEnd;
    while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos) {
      if (!receiveMore()) {
        ::close(socket);
        return;
      }
    }
    RecordedRequest request;
    request.head = pending.substr(0, headEnd + 4);
    // A missing header reads as "0", and text that does not parse also gives 0.
    const std::size_t bodyLength =
        std::strtoul(request.header("Content-Length").value_or("0").c_str(), nullptr, 10);
    while (pending.size() < headEnd + 4 + bodyLength) {
      // If the connection ends early, the body is shorter than announced; the min below keeps the
      // erase inside pending.
      if (!receiveMore()) break;
    }
    request.body = pending.substr(headEnd + 4, bodyLength);
    pending.erase(0, std::min(pending.size(), headEnd + 4 + bodyLength));
    {
      const std::lock_guard lock(mutex_);
      // Recorded before the handler runs, so requests() called from the handler already includes
      // this request.
      requests_.push_back(request);
    }
    const CraftedReply reply = handler_(request);
    if (reply.silent) {
      // Reads and records until the client closes or the server stops, never sending anything.
      while (receiveMore()) {
      }
      break;
    }
    bool sent = sendAll(socket, reply.bytes, stopping_);
    if (sent && reply.stream) {
      // Once a send fails, sent stays false and later calls return false without touching the
      // socket.
      reply.stream([&](std::string_view bytes) { return sent = sent && sendAll(socket, bytes, stopping_); });
    }
    // The reset applies even when sending failed.
    if (reply.reset) {
      resetConnection(socket);
      break;
    }
    // Bytes already in pending after this request are served as the next request without another
    // read.
    open = sent && !reply.close;
  }
  ::close(socket);
}

}  // namespace quorrin::test

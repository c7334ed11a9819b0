#pragma once
// A local HTTP server for tests: it listens on 127.0.0.1 at a free port, records every request
// byte for byte and answers each with the bytes a handler crafts, well-formed or not.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quorrin::test {

struct RecordedRequest {
  std::string head;  // the request line and the header lines, each with its "\r\n", then "\r\n"
  std::string body;  // as many bytes as Content-Length announced

  std::string requestLine() const;  // without its line end
  std::string method() const;
  std::string target() const;  // the request line's second word
  // The header lines after the request line, each with its "\r\n", without the empty line.
  std::string headerLines() const;
  // The value of every header of that name (any letter case), in order.
  std::vector<std::string> headers(std::string_view name) const;
  std::optional<std::string> header(std::string_view name) const;
};

// Sends more bytes on the connection; false once the client has gone or the server stops.
using ReplySender = std::function<bool(std::string_view bytes)>;

struct CraftedReply {
  std::string bytes;    // sent as they stand
  bool close = true;    // close the connection once they are sent
  bool silent = false;  // send nothing and hold the connection open until the client or server ends
  // When given, runs after bytes have gone out, for answers that trickle or never end.
  std::function<void(const ReplySender& send)> stream{};
  bool reset = false;  // end the connection with a reset instead of an orderly close
};

// A well-formed answer: the status line, the given header lines (without line ends), a
// Content-Length line, "Connection: close", the empty line and the body.
CraftedReply httpReply(int status, std::string_view body, const std::vector<std::string>& headerLines = {});

class TestHttpServer {
 public:
  using Handler = std::function<CraftedReply(const RecordedRequest&)>;

  explicit TestHttpServer(Handler handler);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by path.
  std::string url(std::string_view path = "") const;
  // Every complete request so far, in order of arrival.
  std::vector<RecordedRequest> requests() const;
  // Every byte received on every connection, complete requests or not.
  std::string receivedBytes() const;
  // Stops listening and ends every connection (the destructor does it too).
  void stop();

 private:
  void acceptConnections();
  void serveConnection(int socket);
  bool waitReadable(int socket) const;

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::vector<RecordedRequest> requests_;
  std::string received_;
};

}  // namespace quorrin::test

#pragma once
// A client over a plain socket on 127.0.0.1 that sends exactly the bytes a test gives it, for
// requests no well-behaved HTTP library would send; after startTls the same over TLS. Every wait
// is bounded, and a signal caught by the test process does not end one.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

namespace quorrin::test {

struct HttpAnswer {
  int status = 0;
  std::string head;  // status line and header fields, each line ending in \r\n
  std::string body;

  // The value of the header field name (matched without regard to case), or empty.
  std::string field(std::string_view name) const {
    std::size_t line = head.find("\r\n");
    while (line != std::string::npos && line + 2 < head.size()) {
      const std::size_t start = line + 2;
      const std::size_t end = head.find("\r\n", start);
      const std::string_view text = std::string_view(head).substr(start, end - start);
      const std::size_t colon = text.find(':');
      if (colon == name.size() && std::equal(name.begin(), name.end(), text.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          })) {
        std::string_view value = text.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        return std::string(value);
      }
      line = end;
    }
    return {};
  }
};

class RawClient {
 public:
  explicit RawClient(int port, int timeoutSeconds = 5) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval timeout{timeoutSeconds, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    const int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() {
    if (ssl_) SSL_free(ssl_);
    if (fd_ >= 0) ::close(fd_);
  }
  RawClient(const RawClient&) = delete;
  RawClient& operator=(const RawClient&) = delete;

  bool connected() const { return connected_; }

  // The TLS handshake with the context's settings, 127.0.0.1 as the name to verify; from then on
  // every byte goes over TLS. On failure, the first error OpenSSL queued is in *error.
  bool startTls(SSL_CTX* context, unsigned long* error = nullptr) {
    ERR_clear_error();
    ssl_ = SSL_new(context);
    SSL_set_fd(ssl_, fd_);
    SSL_set1_host(ssl_, "127.0.0.1");
    const bool done = SSL_connect(ssl_) == 1;
    if (error) *error = done ? 0 : ERR_peek_error();
    return done;
  }
  // The protocol agreed in the handshake, e.g. "TLSv1.3".
  std::string tlsVersion() const { return ssl_ ? SSL_get_version(ssl_) : ""; }
  // The suite agreed in the handshake, as OpenSSL names it.
  std::string cipher() const { return ssl_ ? SSL_get_cipher_name(ssl_) : ""; }

  // False once the server stops taking bytes (closed, reset or not reading within the timeout).
  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = ssl_ ? SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()))
                                : ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR) continue;
      if (sent <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }

  void stopSending() { ::shutdown(fd_, SHUT_WR); }

  // The next answer, its body as long as Content-Length says; nothing when the connection ends
  // or stays silent first.
  std::optional<HttpAnswer> readAnswer() {
    std::size_t headEnd;
    while ((headEnd = pending_.find("\r\n\r\n")) == std::string::npos) {
      if (!receive()) return std::nullopt;
    }
    HttpAnswer answer;
    answer.head = pending_.substr(0, headEnd + 2);
    pending_.erase(0, headEnd + 4);
    answer.status = std::atoi(answer.head.c_str() + answer.head.find(' ') + 1);
    const std::string length = answer.field("Content-Length");
    const std::size_t bodyBytes = length.empty() ? 0 : std::stoul(length);
    while (pending_.size() < bodyBytes) {
      if (!receive()) return std::nullopt;
    }
    answer.body = pending_.substr(0, bodyBytes);
    pending_.erase(0, bodyBytes);
    return answer;
  }

  // Whether the server ends the connection (an orderly close or a reset) with nothing more to
  // say, within the timeout.
  bool endedByServer() {
    while (pending_.empty()) {
      char byte;
      const ssize_t got = ssl_ ? SSL_read(ssl_, &byte, 1) : ::recv(fd_, &byte, 1, 0);
      if (got < 0 && errno == EINTR) continue;
      if (got == 0) return true;
      // A silent server leaves the read waiting for more (the socket's timeout); anything else ends it.
      if (ssl_ && got < 0) return SSL_get_error(ssl_, static_cast<int>(got)) != SSL_ERROR_WANT_READ;
      if (got < 0) return errno == ECONNRESET;
      pending_ += byte;
    }
    return false;
  }

 private:
  bool receive() {
    char chunk[16384];
    ssize_t got;
    if (ssl_) {
      got = SSL_read(ssl_, chunk, sizeof chunk);
    } else {
      while ((got = ::recv(fd_, chunk, sizeof chunk, 0)) < 0 && errno == EINTR) {
      }
    }
    if (got <= 0) return false;
    pending_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  int fd_ = -1;
  SSL* ssl_ = nullptr;
  bool connected_ = false;
  std::string pending_;
};

}  // namespace quorrin::test

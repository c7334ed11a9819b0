#include "service/server/connection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <array>
#include <atomic>
#include <optional>
#include <type_traits>

#include "service/server/http_limits.h"
#include "service/server/log_line.h"

namespace quorrin::service {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadChunk = 16 * 1024;
// One whole header, one form body and some pipelined requests behind them.
constexpr std::size_t kReadBufferBytes = 64 * 1024;

// The status for a request that could not be read whole.
int statusOfReadError(const error_code& error) {
  if (error == http::error::header_limit) return 431;
  if (error == http::error::body_limit) return 413;
  return 400;
}

using PlainStream = beast::basic_stream<asio::ip::tcp, asio::io_context::executor_type>;
using TlsStream = beast::ssl_stream<PlainStream>;

// One connection over Stream, PlainStream or TlsStream; the two differ only in the handshake that
// starts a TLS connection and in how each ends its sending side.
template <typename Stream>
class Connection : public Evictable, public std::enable_shared_from_this<Connection<Stream>> {
  static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

 public:
  // tls: the TLS context, given for a TlsStream only.
  template <typename... Tls>
  Connection(ClientSocket socket, const ConnectionContext& context, Tls&... tls)
      : stream_(std::move(socket), tls...), buffer_(kReadBufferBytes), context_(context) {
    error_code ignored;
    const auto remote = tcp().socket().remote_endpoint(ignored);
    client_ = ignored ? std::string() : remote.address().to_string();
    tcp().socket().set_option(asio::ip::tcp::no_delay(true), ignored);
    markIdle();
  }
  ~Connection() override { context_.registry.remove(this); }

  void start() {
    asio::dispatch(tcp().get_executor(), [self = this->shared_from_this()] {
      if constexpr (kTls) {
        self->handshake();
      } else {
        self->awaitRequest();
      }
    });
  }

  std::optional<Clock::time_point> idleSince() const override {
    const Clock::rep since = idleSince_.load(std::memory_order_relaxed);
    if (since == kBusy) return std::nullopt;
    return Clock::time_point(Clock::duration(since));
  }

  void evict() override {
    asio::post(tcp().get_executor(), [self = this->shared_from_this()] { self->tcp().close(); });
  }

 private:
  static constexpr Clock::rep kBusy = -1;

  // The TCP connection under the stream, whose deadline bounds every operation on it.
  PlainStream& tcp() { return beast::get_lowest_layer(stream_); }

  // Idle from its accepting, which happens in order on one thread, or from its last answer.
  void markIdle() { idleSince_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed); }

  // A client that never finishes its handshake is held no longer than a slow request.
  void handshake() {
    tcp().expires_after(kRequestTime);
    stream_.async_handshake(asio::ssl::stream_base::server,
                            [self = this->shared_from_this()](error_code error) {
                              if (error) return self->tcp().close();
                              self->awaitRequest();
                            });
  }

  // Waits up to the idle time for the first byte of the next request, unless it is here already.
  void awaitRequest() {
    if (buffer_.size() > 0) return readHeader();
    tcp().expires_after(kIdleTime);
    stream_.async_read_some(buffer_.prepare(kReadChunk),
                            [self = this->shared_from_this()](error_code error, std::size_t n) {
                              self->buffer_.commit(n);
                              if (error) return self->tcp().close();
                              self->readHeader();
                            });
  }

  void readHeader() {
    idleSince_.store(kBusy, std::memory_order_relaxed);
    firstByte_ = Clock::now();
    tcp().expires_after(kRequestTime);
    parser_.emplace();
    parser_->header_limit(kMaxHeaderBytes);
    parser_->body_limit(kMaxFormBodyBytes);
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = this->shared_from_this()](error_code error, std::size_t) { self->onHeader(error); });
  }

  void onHeader(const error_code& error) {
    if (error) return onReadError(error);
    const auto& request = parser_->get();
    if (static_cast<std::size_t>(std::distance(request.begin(), request.end())) > kMaxHeaderFields)
      return refuse(431, "more than 100 header fields");
    if (request.target().size() > kMaxTargetBytes) return refuse(414, "the address is longer than 2 KiB");
    if (const char* fault = framingFault()) return refuse(400, fault);
    if (parser_->is_done()) return answer();
    if (beast::iequals(request[http::field::expect], "100-continue")) return sendContinue();
    readBody();
  }

  // Why the end of this request's body could be read differently by another server, or nothing.
  const char* framingFault() const {
    const auto& request = parser_->get();
    if (request.count(http::field::content_length) > 1 ||
        request[http::field::content_length].find(',') != beast::string_view::npos)
      return "Content-Length given more than once";
    if (request.count(http::field::transfer_encoding) > 0 &&
        !beast::iequals(request[http::field::transfer_encoding], "chunked"))
      return "a Transfer-Encoding other than chunked";
    const bool hasBody = parser_->chunked() || parser_->content_length().value_or(0) > 0;
    if (hasBody && request.method() != http::verb::post) return "a body on a request that takes none";
    return nullptr;
  }

  void sendContinue() {
    interim_ = {http::status::continue_, 11};
    http::async_write(stream_, interim_, [self = this->shared_from_this()](error_code error, std::size_t) {
      if (error) return self->onReadError(error);
      self->readBody();
    });
  }

  void readBody() {
    http::async_read(stream_, buffer_, *parser_,
                     [self = this->shared_from_this()](error_code error, std::size_t) {
                       if (error) return self->onReadError(error);
                       self->answer();
                     });
  }

  void onReadError(const error_code& error) {
    // A client that went away or stalled cannot be answered; the request is still logged.
    if (error == beast::error::timeout) return logAndClose(408);
    if (error == http::error::end_of_stream || error == asio::error::connection_reset ||
        error == asio::error::eof || error == asio::error::operation_aborted ||
        error == asio::ssl::error::stream_truncated)
      return logAndClose(400);
    refuse(statusOfReadError(error), error.message());
  }

  void logAndClose(int status) {
    log(status, 0);
    tcp().close();
  }

  void answer() {
    const auto& request = parser_->get();
    snapshot_ = context_.snapshots.current();
    const RequestFacts facts{request.method_string(), request.target(), request.body(),
                             request[http::field::host], request[http::field::range]};
    send(answerRequest(facts, *snapshot_, context_.origins), request.keep_alive());
  }

  void refuse(int status, std::string_view why) { send(errorAnswer(status, why), false); }

  void send(Answer answer, bool keepAlive) {
    answer_.emplace(std::move(answer));
    keepAlive_ = keepAlive;
    response_ = {};
    response_.version(11);
    response_.result(answer_->status());
    response_.set(http::field::content_type, answer_->contentType());
    if (!answer_->contentRange.empty()) response_.set(http::field::content_range, answer_->contentRange);
    if (!answer_->allow.empty()) response_.set(http::field::allow, answer_->allow);
    if (answer_->acceptRanges) response_.set(http::field::accept_ranges, "bytes");
    response_.keep_alive(keepAlive);
    const std::string_view body = answer_->body();
    response_.content_length(body.size());
    if (!answer_->headerOnly) response_.body() = {body.data(), body.size()};
    tcp().expires_after(kWriteTime);
    http::async_write(stream_, response_, [self = this->shared_from_this()](error_code error, std::size_t) {
      self->onSent(error);
    });
  }

  void onSent(const error_code& error) {
    log(answer_->status(), error ? 0 : response_.body().size());
    answer_.reset();
    snapshot_.reset();
    if (error) return tcp().close();
    if (!keepAlive_) return closeGracefully();
    markIdle();
    awaitRequest();
  }

  // Ends the sending side and drops what the client still sends for a short while, so that a
  // client still sending receives the answer rather than a reset.
  // Over TLS the sending side ends with the close_notify alert, after which the client's close_notify
  // is awaited and whatever it still sends is dropped, within the same time.
  void closeGracefully() {
    tcp().expires_after(kLingerTime);
    if constexpr (kTls) {
      stream_.async_shutdown([self = this->shared_from_this()](error_code) { self->tcp().close(); });
    } else {
      error_code ignored;
      tcp().socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
      drain();
    }
  }

  void drain() {
    stream_.async_read_some(asio::buffer(discard_),
                            [self = this->shared_from_this()](error_code error, std::size_t n) {
                              self->drained_ += n;
                              if (error || self->drained_ >= kLingerBytes) return self->tcp().close();
                              self->drain();
                            });
  }

  void log(int status, std::size_t bodyBytes) {
    std::string_view method, target;
    if (parser_ && parser_->is_header_done()) {
      method = parser_->get().method_string();
      target = parser_->get().target();
    }
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - firstByte_);
    gatherLogLine(
        requestLogLine({std::chrono::system_clock::now(), client_, method, target, status, bodyBytes, took}));
  }

  Stream stream_;
  beast::flat_buffer buffer_;
  const ConnectionContext& context_;
  std::string client_;
  std::atomic<Clock::rep> idleSince_{kBusy};
  Clock::time_point firstByte_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::empty_body> interim_;
  // The answer being sent and the snapshot its bytes may point into.
  std::shared_ptr<const CatalogueSnapshot> snapshot_;
  std::optional<Answer> answer_;
  http::response<http::span_body<const char>> response_;
  bool keepAlive_ = false;
  std::array<char, 4096> discard_;
  std::size_t drained_ = 0;
};

}  // namespace

namespace {

template <typename Stream, typename... Tls>
void start(ClientSocket socket, const ConnectionContext& context, Tls&... tls) {
  auto connection = std::make_shared<Connection<Stream>>(std::move(socket), context, tls...);
  if (context.registry.admit(connection)) connection->start();
}

}  // namespace

void startConnection(ClientSocket socket, const ConnectionContext& context) {
  if (context.tls) return start<TlsStream>(std::move(socket), context, *context.tls);
  start<PlainStream>(std::move(socket), context);
}

}  // namespace quorrin::service

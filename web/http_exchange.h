#pragma once
// A small session / connection / request layer over libcurl's multi interface, shaped after the
// calls the HTTP routine makes: open a session, connect, open a request, send, read the body a
// piece at a time, query the raw response header block, close.
#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "text/text.h"

namespace quorrin {

struct CurlLibrary;
struct TlsTrust;

// The bound on a response body: a longer one fails the request.
inline constexpr std::size_t kLongestBody = std::size_t{64} << 20;

struct HttpSession {
  Text agent;
  Text httpProxy;  // "host:port" for plain-HTTP requests; empty for a direct session
};

struct HttpConnection {
  Text host;
  int port = 0;  // 0: the scheme's own
  bool secure = false;
};

// A connection to the host at the port, or nullopt for a host name with bytes no host name has,
// or a port outside 0 to 65535.
std::optional<HttpConnection> openConnection(const Text& host, int port, bool secure);

class HttpRequest {
 public:
  // verb "GET" or "POST"; path as it stands in the address (encoded for the request line here).
  HttpRequest(const HttpSession& session, const HttpConnection& connection, const Text& verb,
              const Text& path);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool isOpen() const;

  // Starts the transfer with the header lines and, for a POST, the body.
  void send(const TextList& headerLines, const Text& body);

  // Up to size body bytes; 0 at the end of the body and on any failure. While it waits for the
  // network it calls whileWaiting between waits of at most a few milliseconds.
  std::size_t read(std::uint8_t* buffer, std::size_t size, const std::function<void()>& whileWaiting);

  // True once the whole body has arrived without any failure.
  bool succeeded() const;

  // The raw header block of the final response: the status line and the header lines, each
  // ended by "\r\n", then the empty line.
  const Text& rawHeaders() const { return headers_; }

 private:
  static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* request);
  static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* request);
  static int onProgress(void* request, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded);
  // No request that follows a redirect carries a Referer line: it would tell the next server
  // where the program was.
  void dropReferer();
  // Verification of the server against the system's store and trust's extra file; false when the
  // extra file cannot be used, and then the request must not be made.
  bool trust(const TlsTrust& trust);
  void perform();
  void finish(CURLcode result);

  const CurlLibrary* const curl_;
  CURL* easy_ = nullptr;
  CURLM* multi_ = nullptr;
  curl_slist* headerList_ = nullptr;
  Text body_;
  Text received_;  // body bytes not yet read
  std::size_t receivedOffset_ = 0;
  std::size_t bodyBytes_ = 0;
  Text headers_;
  curl_off_t movedBytes_ = 0;
  std::chrono::steady_clock::time_point lastActivity_;
  std::chrono::milliseconds stallLimit_{0};
  bool isPost_ = false;
  bool started_ = false;
  bool done_ = false;
  CURLcode result_ = CURLE_OK;
};

// Makes every transfer in flight fail within a few milliseconds, and every later one at once.
void cancelEveryTransfer();
bool transfersCancelled();

}  // namespace quorrin

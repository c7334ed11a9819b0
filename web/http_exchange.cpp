/*
 * Runs one HTTP or HTTPS request through the loaded transfer library, each on its own multi
 * handle, and hands the body to the caller piece by piece. openConnection checks host and port;
 * the HttpRequest constructor builds the URL and sets the options, send adds header lines and body
 * and starts the transfer, and read drives it through perform, polling briefly between tries.
 * onBody, onHeader and onProgress fill the received buffer and the headers and refresh
 * lastActivity_, which perform compares with the stall limit. finish keeps only the first result,
 * and a process-wide cancel flag stops every request at its next perform or progress call.
 */
#include "web/http_exchange.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <string_view>

#include "web/cookie_store.h"
#include "web/curl_library.h"
#include "web/regular_file.h"
#include "web/response_headers.h"
#include "web/tls_trust.h"
#include "web/url.h"
#include "web/web_timeouts.h"

namespace quorrin {

namespace {

// Set by cancelEveryTransfer and never cleared here, so once set every later send, perform and
// progress call fails with CURLE_ABORTED_BY_CALLBACK.
std::atomic<bool> cancelled{false};

constexpr int kLongestWaitMs = 10;  // the caller's window must stay responsive
constexpr long kMostRedirects = 20;

// Only these bytes are let into a host, so it cannot bring a ':', '/' or '@' into the URL that
// requestUrl builds.
bool isHostNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

Text requestUrl(const HttpConnection& connection, const Text& path) {
  Text url = concatText(connection.secure ? "https://" : "http://", connection.host);
  if (connection.port != 0) url.append(":" + std::to_string(connection.port));
  url.append(requestLinePath(path));
  return url;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The cast to unsigned char keeps bytes of 0x80 and above from reaching std::tolower as
           // negative values.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

void cancelEveryTransfer() { cancelled.store(true); }
bool transfersCancelled() { return cancelled.load(); }

std::optional<HttpConnection> openConnection(const Text& host, int port, bool secure) {
  if (host.empty() || !std::all_of(host.begin(), host.end(), isHostNameByte)) return std::nullopt;
  // 0 is accepted and means the scheme's default port (see requestUrl).
  if (port < 0 || port > 65535) return std::nullopt;
  return HttpConnection{host, port, secure};
}

HttpRequest::HttpRequest(const HttpSession& session, const HttpConnection& connection, const Text& verb,
                         const Text& path)
    : curl_(curlLibrary()) {
  if (curl_ == nullptr) {
    // The request is done and failed at once, so read returns 0 and succeeded() is false.
    finish(CURLE_FAILED_INIT);
    return;
  }
  easy_ = curl_->easy_init();
  multi_ = curl_->multi_init();
  // Without finish: isOpen() is false, and send returns at once.
  if (!easy_ || !multi_) return;
  const WebTimeouts timeouts = webTimeouts();
  stallLimit_ = timeouts.stall;
  curl_->easy_setopt(easy_, CURLOPT_URL, requestUrl(connection, path).c_str());
  curl_->easy_setopt(easy_, CURLOPT_PATH_AS_IS, 1L);
  curl_->easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  // An https request is never redirected to plain http, where what it carries could be read.
  curl_->easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, connection.secure ? "https" : "http,https");
  curl_->easy_setopt(easy_, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
  curl_->easy_setopt(easy_, CURLOPT_USERAGENT, session.agent.c_str());
  // The proxy serves plain HTTP only; an empty proxy text also keeps the environment's out.
  const bool proxied = !connection.secure && !session.httpProxy.empty();
  curl_->easy_setopt(easy_, CURLOPT_PROXY, proxied ? session.httpProxy.c_str() : "");
  // An empty list keeps any no_proxy setting in the environment from bypassing the chosen proxy.
  curl_->easy_setopt(easy_, CURLOPT_NOPROXY, "");
  if (connection.secure && !trust(tlsTrust())) {
    curl_->easy_cleanup(easy_);
    easy_ = nullptr;
    // easy_ is gone, so isOpen() is false; the request is already finished, and read gives 0.
    finish(CURLE_SSL_CACERT_BADFILE);
    return;
  }
  curl_->easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_->easy_setopt(easy_, CURLOPT_MAXREDIRS, kMostRedirects);
  // Keeps the library from using signals, which a process with several transfer threads cannot
  // share.
  curl_->easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_->easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
  curl_->easy_setopt(easy_, CURLOPT_WRITEFUNCTION, onBody);
  curl_->easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_->easy_setopt(easy_, CURLOPT_HEADERFUNCTION, onHeader);
  curl_->easy_setopt(easy_, CURLOPT_HEADERDATA, this);
  // Progress must be on, or onProgress is never called and neither cancellation nor stall tracking
  // sees movement.
  curl_->easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
  curl_->easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_->easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
  attachCookieStore(easy_);
  isPost_ = verb == "POST";
  curl_->easy_setopt(easy_, isPost_ ? CURLOPT_POST : CURLOPT_HTTPGET, 1L);
}

HttpRequest::~HttpRequest() {
  // Only a handle that send added to the multi handle is removed, and before either is cleaned up.
  if (multi_ && easy_ && started_) curl_->multi_remove_handle(multi_, easy_);
  if (easy_) curl_->easy_cleanup(easy_);
  if (multi_) curl_->multi_cleanup(multi_);
  if (headerList_) curl_->slist_free_all(headerList_);
}

bool HttpRequest::isOpen() const { return easy_ && multi_; }

bool HttpRequest::trust(const TlsTrust& trust) {
  curl_->easy_setopt(easy_, CURLOPT_SSLVERSION, CURL_SSLVERSION_TLSv1_2);
  curl_->easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_->easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  // With no extra file the library's own certificate store is used.
  if (trust.extraCaFile.empty()) return true;
  // Read here rather than by the library, which would open a named pipe and wait on it.
  const RegularFile file = readRegularFile(trust.extraCaFile, kLargestCaFile);
  if (file.fault != RegularFile::Fault::none || file.content.empty()) return false;
  // The extra certificates take the place of the library's bundle file, so the system's come from
  // their directory beside them. Certificates the library cannot load fail the request.
  curl_blob certificates{const_cast<char*>(file.content.data()), file.content.size(), CURL_BLOB_COPY};
  // CURL_BLOB_COPY makes the library keep its own copy, so file may go out of scope when trust
  // returns.
  curl_->easy_setopt(easy_, CURLOPT_CAINFO_BLOB, &certificates);
  curl_->easy_setopt(easy_, CURLOPT_CAPATH, trust.systemCaDirectory.c_str());
  return true;
}

void HttpRequest::send(const TextList& headerLines, const Text& body) {
  if (!isOpen() || started_) return;
  for (const Text& line : headerLines) headerList_ = curl_->slist_append(headerList_, line.c_str());
  // The library's own Accept, Expect and form Content-Type lines stay out: the block is ours.
  for (const char* ownLine : {"Accept:", "Expect:", "Content-Type:"}) {
    headerList_ = curl_->slist_append(headerList_, ownLine);
  }
  curl_->easy_setopt(easy_, CURLOPT_HTTPHEADER, headerList_);
  if (isPost_) {
    // Kept in a member because the library reads CURLOPT_POSTFIELDS from this pointer during the
    // transfer without copying it; the explicit size spares it a length scan.
    body_ = body;
    curl_->easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.c_str());
    curl_->easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
  }
  lastActivity_ = std::chrono::steady_clock::now();
  // Set before the add so the destructor removes the handle; reset below when the add never
  // happened.
  started_ = true;
  if (transfersCancelled() || curl_->multi_add_handle(multi_, easy_) != CURLM_OK) {
    started_ = false;
    finish(CURLE_ABORTED_BY_CALLBACK);
  }
}

// Returns at most size bytes, or 0 once the request is done and its buffer drained; the caller
// tells success from failure with succeeded(). Bytes that arrive in the same perform that finishes
// are still returned before the 0. With 5000 bytes buffered and size 4096, one call gives 4096 and
// the next 904 without performing.
std::size_t HttpRequest::read(std::uint8_t* buffer, std::size_t size,
                              const std::function<void()>& whileWaiting) {
  while (receivedOffset_ == received_.size()) {
    received_.clear();
    receivedOffset_ = 0;
    if (done_) return 0;
    perform();
    if (done_ || !received_.empty()) continue;
    // Waits at most kLongestWaitMs for activity, then lets the caller run whileWaiting before
    // trying again.
    curl_->multi_poll(multi_, nullptr, 0, kLongestWaitMs, nullptr);
    if (whileWaiting) whileWaiting();
  }
  const std::size_t count = std::min(size, received_.size() - receivedOffset_);
  std::memcpy(buffer, received_.data() + receivedOffset_, count);
  receivedOffset_ += count;
  return count;
}

void HttpRequest::perform() {
  if (transfersCancelled()) return finish(CURLE_ABORTED_BY_CALLBACK);
  int running = 0;
  if (curl_->multi_perform(multi_, &running) != CURLM_OK) return finish(CURLE_FAILED_INIT);
  int queued = 0;
  while (CURLMsg* message = curl_->multi_info_read(multi_, &queued)) {
    // Messages for other handles are skipped; only the completion of this request's transfer ends
    // it.
    if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) return finish(message->data.result);
  }
  // A stall is measured from the last byte or header that moved, not from the start: a slow
  // transfer that keeps moving never times out here.
  if (std::chrono::steady_clock::now() - lastActivity_ > stallLimit_) finish(CURLE_OPERATION_TIMEDOUT);
}

void HttpRequest::finish(CURLcode result) {
  // Only the first result counts: a later cancellation or stall cannot overwrite a completion
  // already recorded.
  if (done_) return;
  done_ = true;
  result_ = result;
}

bool HttpRequest::succeeded() const { return done_ && result_ == CURLE_OK; }

std::size_t HttpRequest::onBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* request = static_cast<HttpRequest*>(self);
  const std::size_t bytes = size * count;
  request->lastActivity_ = std::chrono::steady_clock::now();
  // Returning CURL_WRITEFUNC_ERROR makes the library fail the transfer with a write error; nothing
  // of the chunk that goes past kLongestBody is kept.
  if (request->bodyBytes_ + bytes > kLongestBody) return CURL_WRITEFUNC_ERROR;
  request->bodyBytes_ += bytes;
  request->received_.append(data, bytes);
  return bytes;
}

std::size_t HttpRequest::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto* request = static_cast<HttpRequest*>(self);
  const std::size_t bytes = size * count;
  request->lastActivity_ = std::chrono::steady_clock::now();
  const std::string_view line(data, bytes);
  // Lines of every response, redirects included, go to the same store, in arrival order.
  addResponseHeaderLine(request->headers_, line);
  if (startsWithIgnoringCase(line, "Location:")) {
    long status = 0;
    request->curl_->easy_getinfo(request->easy_, CURLINFO_RESPONSE_CODE, &status);
    // Only a 3xx answer with a Location line leads the library to a further request, which then
    // goes without a Referer line.
    if (status >= 300 && status < 400) request->dropReferer();
  }
  return bytes;
}

void HttpRequest::dropReferer() {
  // The library builds every request of a redirect from the same list, so a line cut to its bare
  // name ("Referer:", which it never sends) is gone from each request after this answer.
  for (curl_slist* node = headerList_; node != nullptr; node = node->next) {
    // Writing the terminator right after the colon leaves the node holding just "Referer:", in the
    // list's own memory.
    if (startsWithIgnoringCase(node->data, "Referer:")) node->data[std::strlen("Referer:")] = '\0';
  }
}

int HttpRequest::onProgress(void* self, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
  auto* request = static_cast<HttpRequest*>(self);
  // A nonzero return makes the library abort the transfer with CURLE_ABORTED_BY_CALLBACK.
  if (transfersCancelled()) return 1;
  // The activity time moves only when the byte totals change; calls with no new bytes leave it as
  // it is, so perform can detect a stall.
  if (downloaded + uploaded != request->movedBytes_) {
    request->movedBytes_ = downloaded + uploaded;
    request->lastActivity_ = std::chrono::steady_clock::now();
  }
  return 0;
}

}  // namespace quorrin

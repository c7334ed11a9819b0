#include "service/server.h"

#include <httplib.h>

#include <cctype>
#include <cstdio>
#include <mutex>
#include <thread>

#include "service/answer_writer.h"
#include "service/form_reader.h"

namespace quorrin::service {

namespace {

// Keep-alive connections each hold a worker for their whole life, so the pool must be larger
// than the number of clients expected at once.
constexpr std::size_t kWorkerThreads = 64;
constexpr std::size_t kRequestsPerConnection = 1000;
constexpr const char* kAnswerType = "text/html; charset=utf-8";

void logRequest(const httplib::Request& request, const httplib::Response& response) {
  static std::mutex logMutex;
  std::lock_guard lock(logMutex);
  std::fprintf(stderr, "%s %s %s %d %zu\n", request.remote_addr.c_str(), request.method.c_str(),
               request.path.c_str(), response.status, response.body.size());
}

bool isHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

std::string validatedHost(const std::string& hostHeader) {
  if (hostHeader.empty() || hostHeader.size() > 255) return {};
  std::string_view host = hostHeader;
  std::string_view port;
  if (host.front() == '[') {  // an IPv6 literal
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || close == 1) return {};
    for (const char c : host.substr(1, close - 1)) {
      if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')) return {};
    }
    port = host.substr(close + 1);
    if (!port.empty() && port.front() != ':') return {};
  } else {
    const std::size_t colon = host.find(':');
    if (colon != std::string_view::npos) port = host.substr(colon);
    const std::string_view name = host.substr(0, colon);
    if (name.empty()) return {};
    for (const char c : name) {
      if (!isHostCharacter(c)) return {};
    }
  }
  if (!port.empty()) {
    const std::string_view digits = port.substr(1);
    if (digits.empty() || digits.size() > 5) return {};
    for (const char c : digits) {
      if (c < '0' || c > '9') return {};
    }
  }
  return hostHeader;
}

CatalogueServer::CatalogueServer(const CatalogueStore& store)
    : store_(store), http_(std::make_unique<httplib::Server>()) {
  http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  http_->set_payload_max_length(kMaxBodyBytes);
  http_->set_keep_alive_max_count(kRequestsPerConnection);
  // Headers and body go out in separate writes; without this each answer waits for a delayed ACK.
  http_->set_tcp_nodelay(true);
  http_->set_logger(logRequest);
  http_->set_exception_handler([](const httplib::Request& request, httplib::Response& response,
                                  std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "error while answering %s: %s\n", request.path.c_str(), e.what());
    } catch (...) {
      std::fprintf(stderr, "error while answering %s\n", request.path.c_str());
    }
    response.status = 500;
    response.set_content("internal error\n", "text/plain");
  });
  installRoutes();
}

CatalogueServer::~CatalogueServer() = default;

int CatalogueServer::bind(const std::string& host, int port) {
  boundPort_ = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
  boundHost_ = host;
  return boundPort_;
}

bool CatalogueServer::serve() {
  serving_ = true;
  const bool served = !stopRequested_ && http_->listen_after_bind();
  serving_ = false;
  return served || stopRequested_;
}

void CatalogueServer::stop() {
  // The listener ignores a stop that comes before it runs, so wait until it runs or gives up.
  stopRequested_ = true;
  while (serving_ && !http_->is_running()) std::this_thread::yield();
  http_->stop();
}

void CatalogueServer::installRoutes() {
  // Answers a form POST whose body names one ID in field. The body is read here rather than by
  // the library, whose own form parsing refuses form bodies far below our limit.
  const auto formRoute = [this](const char* path, const char* field, auto answer) {
    http_->Post(path, [field, answer](const httplib::Request& request, httplib::Response& response,
                                      const httplib::ContentReader& readContent) {
      std::string body;
      // The library checks the limit against Content-Length only, so a chunked body is counted here.
      bool tooLarge = false;
      const bool complete = readContent([&](const char* data, std::size_t length) {
        tooLarge = body.size() + length > kMaxBodyBytes;
        if (!tooLarge) body.append(data, length);
        return !tooLarge;
      });
      if (!complete) {
        // Over the limit (the library sets 413 itself when Content-Length says so), or broken.
        response.status = tooLarge ? 413 : response.status < 400 ? 400 : response.status;
        return;
      }
      const FormId form = readFormId(body, field);
      if (form.status == FormIdStatus::Malformed) {
        response.status = 400;
        response.set_content(std::string("expected the form field ") + field + "=<decimal ID>\n", "text/plain");
        return;
      }
      response.set_content(answer(request, form.id), kAnswerType);
    });
  };

  formRoute("/loan/index/getChexiInfos", "pinpaiId", [this](const httplib::Request&, std::int64_t id) {
    return listAnswer(store_.seriesOfBrand(id));
  });
  formRoute("/loan/index/getChexingInfos", "chexiId", [this](const httplib::Request&, std::int64_t id) {
    return listAnswer(store_.modelsOfSeries(id));
  });
  formRoute("/loan/index/getChexingDetailInfo", "chexingId", [this](const httplib::Request& request, std::int64_t id) {
    std::string host = validatedHost(request.get_header_value("Host"));
    if (host.empty()) {
      // A wildcard address cannot be dialled; the loopback address reaches this service.
      const bool wildcard = boundHost_ == "0.0.0.0" || boundHost_ == "::" || boundHost_.empty();
      const std::string address = wildcard ? std::string("127.0.0.1") : boundHost_;
      const bool ipv6 = address.find(':') != std::string::npos;
      host = (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(boundPort_);
    }
    const std::optional<ModelDetails> model = store_.modelDetails(id);
    return detailAnswer(model ? &*model : nullptr, "http://" + host);
  });

  http_->Get(R"(/pictures/(\d{1,18})\.(jpg|png|gif))", [this](const httplib::Request& request,
                                                         httplib::Response& response) {
    const std::optional<Picture> picture = store_.picture(std::stoll(request.matches[1].str()));
    if (!picture || picture->fileType != request.matches[2].str()) {
      response.status = 404;
      response.set_content("no such picture\n", "text/plain");
      return;
    }
    response.set_content(picture->bytes, picture->contentType);
  });
}

}  // namespace quorrin::service

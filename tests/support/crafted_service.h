#pragma once
// A car-data service for tests, on 127.0.0.1 and a free port, plain or over TLS, whose answers the
// test writes: one function per catalogue path (form body in, UTF-8 answer out) or a redirect,
// picture bytes by path, an optional delay before every answer, and the form bodies and picture
// requests it received.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_certificates.h"

namespace quorrin::test {

class CraftedService {
 public:
  using Answer = std::function<std::string(const std::string& formBody)>;

  // Over TLS with the given certificate and key, else plain.
  explicit CraftedService(const CertificateFiles* tls = nullptr)
      : server_(tls ? std::make_unique<httplib::SSLServer>(tls->certificate.c_str(), tls->key.c_str())
                    : std::make_unique<httplib::Server>()),
        scheme_(tls ? "https://" : "http://") {
    // Choices nest inside one another's waits, so many requests may be open at once.
    server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
    server_->set_keep_alive_max_count(1);
    // A GET of a catalogue path, as a redirect may make of a POST, is answered as a POST without a body.
    for (const char* path : {kSeriesPath, kModelsPath, kDetailPath}) {
      const auto serve = [this, path](const httplib::Request& request, httplib::Response& response) {
        waitDelay();
        Answer answer;
        {
          std::lock_guard lock(mutex_);
          bodies_[path].push_back(request.body);
          answer = answers_[path];
          if (const auto moved = redirects_.find(path); moved != redirects_.end()) {
            response.set_redirect(moved->second.first, moved->second.second);
            return;
          }
        }
        response.set_content(answer ? answer(request.body) : std::string(), "text/plain; charset=utf-8");
      };
      server_->Post(path, serve);
      server_->Get(path, serve);
    }
    server_->Get(R"(/pic/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      waitDelay();
      std::this_thread::sleep_for(std::chrono::milliseconds(pictureDelayMs_.load()));
      std::lock_guard lock(mutex_);
      ++pictureRequests_;
      const auto picture = pictures_.find(request.path);
      if (picture == pictures_.end()) {
        response.status = 404;
        return;
      }
      response.set_content(picture->second, "image/png");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~CraftedService() {
    server_->stop();
    thread_.join();
  }

  static constexpr const char* kSeriesPath = "/loan/index/getChexiInfos";
  static constexpr const char* kModelsPath = "/loan/index/getChexingInfos";
  static constexpr const char* kDetailPath = "/loan/index/getChexingDetailInfo";

  std::string origin() const { return scheme_ + "127.0.0.1:" + std::to_string(port_); }

  void answer(const char* path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
  }
  // Requests for path are answered with the redirect status (302 Found, 307 Temporary Redirect...)
  // and location; their bodies are still recorded.
  void redirect(const char* path, std::string location, int status = 302) {
    std::lock_guard lock(mutex_);
    redirects_[path] = {std::move(location), status};
  }
  void picture(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    pictures_[path] = std::move(bytes);
  }
  // Before every answer, and once more before every picture.
  void delay(std::chrono::milliseconds delay) { delayMs_ = static_cast<int>(delay.count()); }
  void pictureDelay(std::chrono::milliseconds delay) { pictureDelayMs_ = static_cast<int>(delay.count()); }
  std::vector<std::string> bodies(const char* path) {
    std::lock_guard lock(mutex_);
    return bodies_[path];
  }
  int pictureRequests() {
    std::lock_guard lock(mutex_);
    return pictureRequests_;
  }

 private:
  void waitDelay() const { std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load())); }

  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  std::thread thread_;
  int port_ = -1;
  std::atomic<int> delayMs_{0};
  std::atomic<int> pictureDelayMs_{0};
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, std::string> pictures_;
  std::map<std::string, std::vector<std::string>> bodies_;
  std::map<std::string, std::pair<std::string, int>> redirects_;
  int pictureRequests_ = 0;
};

}  // namespace quorrin::test

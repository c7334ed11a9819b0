#pragma once
// A car-data service for tests, on 127.0.0.1 and a free port, whose answers the test writes:
// one function per catalogue path (form body in, UTF-8 answer out), picture bytes by path, an
// optional delay before every answer, and the form bodies it received.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorrin::test {

class CraftedService {
 public:
  using Answer = std::function<std::string(const std::string& formBody)>;

  CraftedService() {
    // Choices nest inside one another's waits, so many requests may be open at once.
    server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
    server_.set_keep_alive_max_count(1);
    for (const char* path : {kSeriesPath, kModelsPath, kDetailPath}) {
      server_.Post(path, [this, path](const httplib::Request& request, httplib::Response& response) {
        waitDelay();
        Answer answer;
        {
          std::lock_guard lock(mutex_);
          bodies_[path].push_back(request.body);
          answer = answers_[path];
        }
        response.set_content(answer ? answer(request.body) : std::string(), "text/plain; charset=utf-8");
      });
    }
    server_.Get(R"(/pic/.*)", [this](const httplib::Request& request, httplib::Response& response) {
      waitDelay();
      std::this_thread::sleep_for(std::chrono::milliseconds(pictureDelayMs_.load()));
      std::lock_guard lock(mutex_);
      const auto picture = pictures_.find(request.path);
      if (picture == pictures_.end()) {
        response.status = 404;
        return;
      }
      response.set_content(picture->second, "image/png");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~CraftedService() {
    server_.stop();
    thread_.join();
  }

  static constexpr const char* kSeriesPath = "/loan/index/getChexiInfos";
  static constexpr const char* kModelsPath = "/loan/index/getChexingInfos";
  static constexpr const char* kDetailPath = "/loan/index/getChexingDetailInfo";

  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void answer(const char* path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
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

 private:
  void waitDelay() const { std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_.load())); }

  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  std::atomic<int> delayMs_{0};
  std::atomic<int> pictureDelayMs_{0};
  std::mutex mutex_;
  std::map<std::string, Answer> answers_;
  std::map<std::string, std::string> pictures_;
  std::map<std::string, std::vector<std::string>> bodies_;
};

}  // namespace quorrin::test

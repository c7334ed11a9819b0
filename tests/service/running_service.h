#pragma once
// The service answering on a free loopback port for the length of a test, in this process.
#include <httplib.h>

#include <string>
#include <thread>

#include "service/catalogue/catalogue_store.h"
#include "service/server/server.h"
#include "service/server/snapshot_keeper.h"

namespace quorrin::test {

class RunningService {
 public:
  explicit RunningService(const std::string& catalogue = QUORRIN_SAMPLE_CATALOGUE)
      : store_(catalogue), snapshots_(catalogue), server_(snapshots_) {
    port_ = server_.bind("127.0.0.1", 0);
    thread_ = std::thread([this] { server_.serve(); });
  }
  ~RunningService() {
    server_.stop();
    thread_.join();
  }

  int port() const { return port_; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The catalogue file read directly, to compare the answers with.
  const service::CatalogueStore& store() const { return store_; }

  // A client that waits for the listener, which starts on its own thread.
  httplib::Client client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client;
  }

  // The body of a form POST, or "" with the status left in *status.
  std::string post(const std::string& path, const std::string& body, int* status = nullptr) const {
    auto result = client().Post(path.c_str(), body, "application/x-www-form-urlencoded");
    if (status) *status = result ? result->status : -1;
    return result ? result->body : std::string();
  }

 private:
  service::CatalogueStore store_;
  service::SnapshotKeeper snapshots_;
  service::CatalogueServer server_;
  int port_ = -1;
  std::thread thread_;
};

}  // namespace quorrin::test

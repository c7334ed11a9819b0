#pragma once
// The HTTP side of the service: one listening socket, one thread per processor core, each running
// its own share of the connections; every answer from the snapshot current when it is made.
#include <cstddef>
#include <memory>
#include <string>

#include "service/http_limits.h"
#include "service/snapshot_keeper.h"

namespace quorrin::service {

class CatalogueServer {
 public:
  // publicOrigin: "http://host:port" for picture addresses, or empty to follow each request's
  // Host. threads 0: one per processor core.
  explicit CatalogueServer(const SnapshotKeeper& snapshots, std::string publicOrigin = {}, unsigned threads = 0);
  ~CatalogueServer();
  CatalogueServer(const CatalogueServer&) = delete;
  CatalogueServer& operator=(const CatalogueServer&) = delete;

  // Binds to host and port (0: any free port) and returns the bound port, or -1.
  int bind(const std::string& host, int port);
  // Serves until stop(); returns false when it had not bound. Returns at once after a stop().
  bool serve();
  // Safe from any thread, also before serve() has started; open connections are dropped.
  void stop();

  // Catalogue POSTs whose body exceeds this many bytes are refused with 413.
  static constexpr std::size_t kMaxBodyBytes = kMaxFormBodyBytes;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quorrin::service

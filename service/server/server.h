#pragma once
// The HTTP side of the service: one listening socket, one thread per processor core, each running
// its own share of the connections; every answer from the snapshot current when it is made.
#include <cstddef>
#include <memory>
#include <string>

namespace boost::asio::ssl {
class context;
}

#include "service/server/http_limits.h"
#include "service/server/snapshot_keeper.h"

namespace quorrin::service {

struct ServerOptions {
  // "http://host:port" (or "https://") for picture addresses, or empty to follow each request's Host.
  std::string publicOrigin;
  // 0: one per processor core.
  unsigned threads = 0;
  // Every connection speaks TLS with this context (tls_context.h); plain HTTP when null.
  std::shared_ptr<boost::asio::ssl::context> tls;
};

class CatalogueServer {
 public:
  explicit CatalogueServer(const SnapshotKeeper& snapshots, ServerOptions options = {});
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

#pragma once
// The HTTP side of the service: the three catalogue POSTs and the picture GETs over one store.
#include <atomic>
#include <memory>
#include <string>

#include "service/catalogue_store.h"

namespace httplib {
class Server;
}

namespace quorrin::service {

class CatalogueServer {
 public:
  explicit CatalogueServer(const CatalogueStore& store);
  ~CatalogueServer();
  CatalogueServer(const CatalogueServer&) = delete;
  CatalogueServer& operator=(const CatalogueServer&) = delete;

  // Binds to host and port (0: any free port) and returns the bound port, or -1.
  int bind(const std::string& host, int port);
  // Serves until stop(); returns false when it could not listen. Returns at once after a stop().
  bool serve();
  // Safe from any thread, also before serve() has started.
  void stop();

  // Requests whose body exceeds this many bytes are refused with 413.
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

 private:
  void installRoutes();

  const CatalogueStore& store_;
  std::unique_ptr<httplib::Server> http_;
  std::string boundHost_;
  int boundPort_ = -1;
  std::atomic<bool> serving_ = false;
  std::atomic<bool> stopRequested_ = false;
};

// Host[:port] from a Host header when it holds only host-name or address characters and a
// numeric port, else empty.
std::string validatedHost(const std::string& hostHeader);

}  // namespace quorrin::service

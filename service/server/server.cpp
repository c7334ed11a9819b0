/*
 * Runs the HTTP service on Boost.Asio: Impl owns the TLS context, the connection registry, a
 * shared ConnectionContext and one io_context per thread. bind must come first, opening the
 * acceptor and filling in the listening origin; serve then starts the accept loop and log timer on
 * the first context, hands accepted sockets to all contexts in turn and runs each context on its
 * own thread until stop.
 */
#include "service/server/server.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <thread>
#include <vector>

#include "service/server/connection.h"
#include "service/server/host_address.h"
#include "service/server/log_line.h"

namespace quorrin::service {

namespace asio = boost::asio;
using boost::system::error_code;

namespace {

// After accepting fails for want of file descriptors, the next try waits this long.
constexpr std::chrono::milliseconds kAcceptRetry{100};
// Gathered log lines are written at least this often.
constexpr std::chrono::milliseconds kLogFlushInterval{100};

}  // namespace

struct CatalogueServer::Impl {
  Impl(const SnapshotKeeper& snapshots, ServerOptions options)
      : tls(std::move(options.tls)),
        registry(kMaxConnections),
        context{snapshots, {std::move(options.publicOrigin), {}, tls != nullptr}, registry, tls.get()},
        contexts(oneContextPerThread(options.threads)),
        acceptor(*contexts.front()),
        acceptRetry(*contexts.front()),
        logFlush(*contexts.front()) {}

  // One io_context per thread, so that a connection's handlers never run on two threads.
  static std::vector<std::unique_ptr<asio::io_context>> oneContextPerThread(unsigned threads) {
    // hardware_concurrency may report 0, so at least one context is made.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    for (unsigned i = 0; i < threads; ++i) contexts.push_back(std::make_unique<asio::io_context>(1));
    return contexts;
  }

  void accept() {
    // Round robin: with three contexts, connections go to 0, 1, 2, 0 and so on, while the accept
    // handler itself runs on the first context.
    asio::io_context& next = *contexts[nextContext++ % contexts.size()];
    acceptor.async_accept(next, [this](const error_code& error, ClientSocket socket) {
      if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
      if (error) {
        writeLogLine("cannot accept a connection: " + error.message());
        // Retrying after a pause rather than at once keeps a lasting error, such as running out of
        // descriptors, from spinning the thread.
        acceptRetry.expires_after(kAcceptRetry);
        acceptRetry.async_wait([this](const error_code& waited) {
          if (!waited) accept();
        });
        return;
      }
      startConnection(std::move(socket), context);
      accept();
    });
  }

  void flushLogRegularly() {
    logFlush.expires_after(kLogFlushInterval);
    logFlush.async_wait([this](const error_code& error) {
      // A cancelled timer ends the cycle; otherwise it reschedules itself every 100 ms.
      if (error) return;
      flushLog();
      flushLogRegularly();
    });
  }

  // Declared first so that they outlive the connections, which leave them as the contexts end.
  std::shared_ptr<asio::ssl::context> tls;
  ConnectionRegistry registry;
  ConnectionContext context;
  std::vector<std::unique_ptr<asio::io_context>> contexts;
  asio::ip::tcp::acceptor acceptor;
  asio::steady_timer acceptRetry;
  asio::steady_timer logFlush;
  std::size_t nextContext = 0;
  bool bound = false;
};

CatalogueServer::CatalogueServer(const SnapshotKeeper& snapshots, ServerOptions options)
    : impl_(std::make_unique<Impl>(snapshots, std::move(options))) {}

CatalogueServer::~CatalogueServer() = default;

int CatalogueServer::bind(const std::string& host, int port) {
  error_code error;
  const asio::ip::address address = asio::ip::make_address(host, error);
  // Only a literal address is accepted; a host name fails here and gives -1.
  if (error) return -1;
  const asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  asio::ip::tcp::acceptor& acceptor = impl_->acceptor;
  acceptor.open(endpoint.protocol(), error);
  if (!error) acceptor.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) acceptor.bind(endpoint, error);
  if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    acceptor.close(error);
    return -1;
  }
  // With port 0 this is the port the system chose, which also goes into the listening origin.
  const int bound = acceptor.local_endpoint().port();
  impl_->context.origins.listeningOrigin = listeningOrigin(host, bound, impl_->tls != nullptr);
  impl_->bound = true;
  return bound;
}

bool CatalogueServer::serve() {
  if (!impl_->bound) return false;
  impl_->accept();
  impl_->flushLogRegularly();
  std::vector<std::thread> threads;
  std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
  // The guards keep run() from returning on contexts with nothing to do yet, and they are never
  // released, so each run() returns only after stop().
  for (auto& context : impl_->contexts) keepRunning.push_back(asio::make_work_guard(*context));
  for (std::size_t i = 1; i < impl_->contexts.size(); ++i)
    threads.emplace_back([context = impl_->contexts[i].get()] { context->run(); });
  impl_->contexts.front()->run();
  for (std::thread& thread : threads) thread.join();
  // Lines gathered since the last timer tick are written before serve returns.
  flushLog();
  return true;
}

void CatalogueServer::stop() {
  for (auto& context : impl_->contexts) context->stop();
}

}  // namespace quorrin::service

#pragma once
// One client connection, plain or over TLS: reads requests one after another within the limits of
// http_limits.h, answers each in the order it came, and logs one line for each.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "service/server/connection_registry.h"
#include "service/server/routes.h"
#include "service/server/snapshot_keeper.h"

namespace boost::asio::ssl {
class context;
}

namespace quorrin::service {

// What every connection of one server shares; outlives them all.
struct ConnectionContext {
  const SnapshotKeeper& snapshots;
  PictureOrigins origins;
  ConnectionRegistry& registry;
  // Every connection speaks TLS with this context; plain HTTP when null.
  boost::asio::ssl::context* tls = nullptr;
};

// A client's socket, tied to its io_context's own executor type: no type-erased executor to copy
// on every operation.
using ClientSocket =
    boost::asio::basic_stream_socket<boost::asio::ip::tcp, boost::asio::io_context::executor_type>;

// Serves socket on its own executor until the client leaves, a limit is hit or the executor
// stops. Closes the socket at once when the registry has no room for it.
void startConnection(ClientSocket socket, const ConnectionContext& context);

}  // namespace quorrin::service

// The server's WebSocket session over plain TCP.
#include "sandbox/ServerWebSocketSession.h"

#include <boost/beast/core/tcp_stream.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace Sandbox::ServerNet {

template asio::awaitable<void> sandboxServeWebSocket(Server::Impl*, PlainStream, HttpRequest);

}
#pragma GCC diagnostic pop

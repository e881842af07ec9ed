// The answer to the WebSocket upgrade request over plain TCP (over TLS:
// ServerWebSocketTlsAccept.cpp).
#include "sandbox/ServerWebSocketSession.h"

#include <boost/beast/core/tcp_stream.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace Sandbox::ServerNet {

template asio::awaitable<void> sandboxAcceptWebSocket(websocket::stream<PlainStream>&, const HttpRequest&);

}
#pragma GCC diagnostic pop

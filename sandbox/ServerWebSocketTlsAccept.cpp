// The answer to the WebSocket upgrade request over TLS.
#include "sandbox/ServerWebSocketSession.h"

#include <boost/beast/ssl/ssl_stream.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace Sandbox::ServerNet {

template asio::awaitable<void> sandboxAcceptWebSocket(websocket::stream<TlsStream>&, const HttpRequest&);

}
#pragma GCC diagnostic pop

// The server's WebSocket session over TLS.
#include "sandbox/ServerWebSocketSession.h"

#include <boost/beast/ssl/ssl_stream.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace Sandbox::ServerNet {

// Instantiates the session coroutine for TLS streams here, matching the extern template
// declaration that stops other files instantiating it.
template asio::awaitable<void> sandboxServeWebSocket(Server::Impl*, TlsStream, HttpRequest);

}
#pragma GCC diagnostic pop

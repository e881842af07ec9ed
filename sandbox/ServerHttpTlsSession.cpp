// The server's HTTP session over TLS.
#include "sandbox/ServerHttpSession.h"

#include <boost/beast/ssl/ssl_stream.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace Sandbox::ServerNet {

// Instantiates the HTTP session coroutine for TLS streams; the reply writer it calls is
// instantiated in ServerHttpTlsWriter.cpp.
template asio::awaitable<void> sandboxServeHttp(Server::Impl*, TlsStream, bool);

}
#pragma GCC diagnostic pop

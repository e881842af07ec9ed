// The server's HTTP session over plain TCP.
#include "sandbox/ServerHttpSession.h"

#include <boost/beast/core/tcp_stream.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace Sandbox::ServerNet {

template asio::awaitable<void> sandboxServeHttp(Server::Impl*, PlainStream, bool);

}
#pragma GCC diagnostic pop

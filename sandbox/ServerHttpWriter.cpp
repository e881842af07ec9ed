// The sending of HTTP replies over plain TCP (over TLS: ServerHttpTlsWriter.cpp).
#include "sandbox/ServerHttpSession.h"

#include <boost/beast/core/tcp_stream.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace Sandbox::ServerNet {

template asio::awaitable<void> sandboxWriteResponse(PlainStream&, HttpResponse&);

}
#pragma GCC diagnostic pop

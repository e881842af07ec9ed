// The sending of HTTP replies over TLS.
#include "sandbox/ServerHttpSession.h"

#include <boost/beast/ssl/ssl_stream.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace Sandbox::ServerNet {

template asio::awaitable<void> sandboxWriteResponse(TlsStream&, HttpResponse&);

}
#pragma GCC diagnostic pop

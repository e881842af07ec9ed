// The writing of the server's WebSocket sessions, over plain TCP and over TLS.
#include "sandbox/ServerWebSocketSession.h"

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

namespace Sandbox::ServerNet {

template void WebSocketPeerOf<PlainStream>::writeNext();
template void WebSocketPeerOf<TlsStream>::writeNext();

}

#pragma once

// The server's WebSocket session (the recharge socket). Included only by
// ServerWebSocketSession.cpp (plain TCP) and ServerWebSocketTlsSession.cpp (TLS), one instance
// each, and by ServerWebSocketAccept.cpp, ServerWebSocketTlsAccept.cpp and
// ServerWebSocketWriter.cpp, which make the upgrade's answer and the writing.

#include "sandbox/ServerImpl.h"

#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>

// g++ 12 reports asio's own coroutine frame allocator as mismatched (a false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace Sandbox::ServerNet {

namespace websocket = boost::beast::websocket;

// The longest text a client may send on the recharge socket; a longer one ends the connection.
constexpr size_t webSocketMessageLimit = 1024 * 1024;

template<class Stream>
struct WebSocketPeerOf final : WebSocketPeer, std::enable_shared_from_this<WebSocketPeerOf<Stream>> {
    explicit WebSocketPeerOf(Stream&& stream)
        : socket(std::move(stream))
    {
    }

    void send(std::string text) override
    {
        outbox.push_back(std::move(text));
        if (!writing)
            writeNext();
    }

    // Made in ServerWebSocketWriter.cpp, away from the session's reading.
    void writeNext();

    websocket::stream<Stream> socket;
    std::deque<std::string> outbox;
    bool writing { false };
};

template<class Stream>
void WebSocketPeerOf<Stream>::writeNext()
{
    writing = true;
    socket.text(true);
    socket.async_write(asio::buffer(outbox.front()),
        [self = this->shared_from_this()](beast::error_code error, size_t) {
            self->outbox.pop_front();
            if (error)
                self->outbox.clear();
            if (self->outbox.empty())
                self->writing = false;
            else
                self->writeNext();
        });
}

extern template void WebSocketPeerOf<PlainStream>::writeNext();
extern template void WebSocketPeerOf<TlsStream>::writeNext();

// The answer to the upgrade request; made in ServerWebSocketAccept.cpp and
// ServerWebSocketTlsAccept.cpp, away from the reading.
template<class Stream>
asio::awaitable<void> sandboxAcceptWebSocket(websocket::stream<Stream>& socket, const HttpRequest& request)
{
    co_await socket.async_accept(request, asio::use_awaitable);
}

extern template asio::awaitable<void> sandboxAcceptWebSocket(websocket::stream<PlainStream>&, const HttpRequest&);
extern template asio::awaitable<void> sandboxAcceptWebSocket(websocket::stream<TlsStream>&, const HttpRequest&);

template<class Stream>
asio::awaitable<void> sandboxServeWebSocket(Server::Impl* impl, Stream stream, HttpRequest request)
{
    auto peer = std::make_shared<WebSocketPeerOf<Stream>>(std::move(stream));
    peer->socket.read_message_max(webSocketMessageLimit);
    try {
        co_await sandboxAcceptWebSocket(peer->socket, request);
    } catch (const std::exception&) {
        co_return;
    }
    impl->addPeer(peer);
    beast::flat_buffer buffer;
    while (true) {
        try {
            co_await peer->socket.async_read(buffer, asio::use_awaitable);
        } catch (const std::exception&) {
            break;
        }
        impl->onSocketText(*peer, beast::buffers_to_string(buffer.data()));
        buffer.consume(buffer.size());
    }
    impl->removePeer(peer.get());
}

}
#pragma GCC diagnostic pop

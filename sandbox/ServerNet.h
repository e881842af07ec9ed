#pragma once

// The network types of the server, shared by its own .cpp files (Server*.cpp) and included by
// nothing else: the one header of the sandbox that includes Boost.Asio and Boost.Beast. Each
// session kind is compiled in a file of its own, so that no file instantiates all of Beast.

#include "sandbox/Server.h"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <cstdint>
#include <string>

namespace Sandbox::ServerNet {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;
using HttpRequest = http::request<http::string_body>;
using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

struct WebSocketPeer {
    virtual ~WebSocketPeer() = default;
    virtual void send(std::string text) = 0;
    int uid { 0 };
    bool subscribed { false };
};

// ServerListener.cpp
tcp::acceptor sandboxListen(asio::io_context& io, const std::string& address, std::uint16_t port);
asio::awaitable<void> sandboxAccept(Server::Impl* impl, tcp::acceptor acceptor, bool tls);
// ServerTlsHandshake.cpp
asio::awaitable<void> sandboxServeTls(Server::Impl* impl, tcp::socket socket);
// ServerHttpSession.h: made for PlainStream in ServerHttpSession.cpp, for TlsStream in
// ServerHttpTlsSession.cpp
template<class Stream>
asio::awaitable<void> sandboxServeHttp(Server::Impl* impl, Stream stream, bool tls);
// ServerWebSocketSession.h: made for PlainStream in ServerWebSocketSession.cpp, for TlsStream
// in ServerWebSocketTlsSession.cpp
template<class Stream>
asio::awaitable<void> sandboxServeWebSocket(Server::Impl* impl, Stream stream, HttpRequest request);

extern template asio::awaitable<void> sandboxServeHttp(Server::Impl*, PlainStream, bool);
extern template asio::awaitable<void> sandboxServeHttp(Server::Impl*, TlsStream, bool);
extern template asio::awaitable<void> sandboxServeWebSocket(Server::Impl*, PlainStream, HttpRequest);
extern template asio::awaitable<void> sandboxServeWebSocket(Server::Impl*, TlsStream, HttpRequest);

}

#pragma once

// The server's HTTP session: read a request, answer it, repeat. Included only by
// ServerHttpSession.cpp (plain TCP) and ServerHttpTlsSession.cpp (TLS), one instance each, and by
// ServerHttpWriter.cpp and ServerHttpTlsWriter.cpp, which make the sending of replies.

#include "sandbox/ServerImpl.h"

#include "sandbox/Hosts.h"

#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

// g++ 12 reports asio's own coroutine frame allocator as mismatched (a false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace Sandbox::ServerNet {

namespace websocket = boost::beast::websocket;

template<class Stream>
void sandboxClose(Stream& stream)
{
    beast::error_code ignored;
    beast::get_lowest_layer(stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(stream).socket().close(ignored);
}

using HttpResponse = http::response<http::string_body>;

// Sends a reply; made in ServerHttpWriter.cpp and ServerHttpTlsWriter.cpp, away from the reading.
template<class Stream>
asio::awaitable<void> sandboxWriteResponse(Stream& stream, HttpResponse& response)
{
    co_await http::async_write(stream, response, asio::use_awaitable);
}

extern template asio::awaitable<void> sandboxWriteResponse(PlainStream&, HttpResponse&);
extern template asio::awaitable<void> sandboxWriteResponse(TlsStream&, HttpResponse&);

template<class Stream>
asio::awaitable<void> sandboxServeHttp(Server::Impl* impl, Stream stream, bool tls)
{
    beast::flat_buffer buffer;
    while (true) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(64 * 1024 * 1024);
        try {
            co_await http::async_read(stream, buffer, parser, asio::use_awaitable);
        } catch (const std::exception&) {
            sandboxClose(stream);
            co_return;
        }
        HttpRequest request = parser.release();
        if (websocket::is_upgrade(request) && request.target() == Hosts::webSocketPath) {
            co_await sandboxServeWebSocket(impl, std::move(stream), std::move(request));
            co_return;
        }
        auto outcome = impl->process(request, tls);
        if (outcome.refuse) {
            sandboxClose(stream);
            co_return;
        }
        if (outcome.hold) {
            asio::steady_timer timer(co_await asio::this_coro::executor, asio::steady_timer::time_point::max());
            impl->heldTimers.push_back(&timer);
            try {
                co_await timer.async_wait(asio::use_awaitable);
            } catch (const std::exception&) {
                // released
            }
            std::erase(impl->heldTimers, &timer);
        }
        http::response<http::string_body> response { static_cast<http::status>(outcome.reply.status), request.version() };
        response.set(http::field::server, "zentho-sandbox");
        response.set(http::field::content_type, outcome.reply.contentType);
        response.keep_alive(request.keep_alive());
        response.body() = std::move(outcome.reply.body);
        response.prepare_payload();
        if (request.method() == http::verb::head)
            response.body().clear(); // the length of the page, without the page
        try {
            co_await sandboxWriteResponse(stream, response);
        } catch (const std::exception&) {
            sandboxClose(stream);
            co_return;
        }
        if (!response.keep_alive()) {
            sandboxClose(stream);
            co_return;
        }
    }
}

}
#pragma GCC diagnostic pop

#pragma once

// The server's HTTP session: read a request, answer it, repeat. Included only by
// ServerHttpSession.cpp (plain TCP) and ServerHttpTlsSession.cpp (TLS), one instance each, and by
// ServerHttpWriter.cpp and ServerHttpTlsWriter.cpp, which make the sending of replies.

#include "sandbox/ServerImpl.h"

#include "sandbox/Hosts.h"

#include <boost/asio/redirect_error.hpp>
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

// After refusing a request: ends the sending side and reads what the peer still sends for a
// moment (a megabyte at most), so that closing does not reset the connection before the peer
// has read the answer.
template<class Stream>
asio::awaitable<void> sandboxDrain(Stream& stream)
{
    auto& lowest = beast::get_lowest_layer(stream);
    beast::error_code error;
    lowest.socket().shutdown(tcp::socket::shutdown_send, error);
    lowest.expires_after(std::chrono::seconds(1));
    char scrap[16 * 1024];
    for (size_t drained = 0; !error && drained < 1024 * 1024;)
        drained += co_await lowest.async_read_some(asio::buffer(scrap), asio::redirect_error(asio::use_awaitable, error));
}

// Sends a reply; made in ServerHttpWriter.cpp and ServerHttpTlsWriter.cpp, away from the reading.
template<class Stream>
asio::awaitable<void> sandboxWriteResponse(Stream& stream, HttpResponse& response)
{
    co_await http::async_write(stream, response, asio::use_awaitable);
}

extern template asio::awaitable<void> sandboxWriteResponse(PlainStream&, HttpResponse&);
extern template asio::awaitable<void> sandboxWriteResponse(TlsStream&, HttpResponse&);

template<class Stream>
asio::awaitable<void> sandboxServeHttpRequests(Server::Impl* impl, Stream& stream, bool tls, const std::string& client);

// The answer to a request that cannot be read: 400, 431, 413 or 501 (a transfer coding other than
// chunked alone); 0 for none (the peer left or ran out of time), and the connection is closed.
inline unsigned sandboxStatusOfReadError(const beast::error_code& error)
{
    if (error == http::error::bad_transfer_encoding)
        return 501;
    if (error == http::error::header_limit)
        return 431;
    if (error == http::error::body_limit)
        return 413;
    if (error.category() == http::make_error_code(http::error::bad_method).category()
        && error != http::error::end_of_stream && error != http::error::partial_message)
        return 400;
    return 0;
}

// Whether a request's body is framed as this server reads it: a length, or the chunked coding
// alone. Any other coding would leave its body to be read as the next request.
inline bool sandboxFramingIsKnown(const HttpRequest& request)
{
    bool named = false;
    size_t codings = 0;
    for (const auto& field : request) {
        if (field.name() != http::field::transfer_encoding)
            continue;
        named = true;
        for (const auto& coding : http::token_list(field.value())) {
            if (!beast::iequals(coding, "chunked"))
                return false;
            ++codings;
        }
    }
    return !named || codings == 1;
}

// Reads the next request into `parser` under the deadlines of `impl`'s options: the header, then
// the body within what its endpoint takes (Impl::bodyLimitFor); "" or the error. Until the head
// is complete the connection is among the waiting ones, which a crowd of newer ones may close.
template<class Stream>
asio::awaitable<beast::error_code> sandboxReadRequest(Stream& stream, beast::flat_buffer& buffer,
    http::request_parser<http::string_body>& parser, Server::Impl& impl)
{
    const Server::Options& options = impl.options;
    auto& lowest = beast::get_lowest_layer(stream);
    beast::error_code error;
    WaitingConnection waiting(impl, buffer.size() == 0, [&lowest] { lowest.close(); });
    if (buffer.size() == 0) {
        // Idle until the first byte of the request.
        lowest.expires_after(options.idleTimeout);
        size_t read = co_await stream.async_read_some(buffer.prepare(4096), asio::redirect_error(asio::use_awaitable, error));
        buffer.commit(read);
        if (error)
            co_return error;
        waiting.headStarted();
    }
    lowest.expires_after(options.headerTimeout);
    co_await http::async_read_header(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
    waiting.end();
    if (!error && !sandboxFramingIsKnown(parser.get())) {
        lowest.expires_never();
        co_return beast::error_code(http::error::bad_transfer_encoding);
    }
    if (!error && !parser.is_done()) {
        // The parser checked a declared length against the largest bound only; a chunked body
        // is counted against the one set here.
        const size_t limit = impl.bodyLimitFor(parser.get());
        if (auto length = parser.content_length(); length && *length > limit) {
            lowest.expires_never();
            co_return beast::error_code(http::error::body_limit);
        }
        parser.body_limit(limit);
        lowest.expires_after(options.bodyTimeout);
        co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
    }
    lowest.expires_never();
    co_return error;
}

template<class Stream>
asio::awaitable<void> sandboxServeHttp(Server::Impl* impl, Stream stream, bool tls)
{
    beast::error_code ignored;
    auto remote = beast::get_lowest_layer(stream).socket().remote_endpoint(ignored);
    const std::string client = remote.address().to_string();
    impl->connectionOpened();
    co_await sandboxServeHttpRequests(impl, stream, tls, client);
    impl->connectionClosed();
}

template<class Stream>
asio::awaitable<void> sandboxServeHttpRequests(Server::Impl* impl, Stream& stream, bool tls, const std::string& client)
{
    beast::flat_buffer buffer;
    while (true) {
        http::request_parser<http::string_body> parser;
        parser.header_limit(static_cast<std::uint32_t>(impl->options.headerLimit));
        parser.body_limit(impl->options.bodyLimit);
        auto error = co_await sandboxReadRequest(stream, buffer, parser, *impl);
        if (error) {
            if (auto status = sandboxStatusOfReadError(error)) {
                HttpResponse response { static_cast<http::status>(status), 11 };
                response.set(http::field::server, "zentho-sandbox");
                response.set(http::field::content_type, "text/plain; charset=utf-8");
                response.keep_alive(false);
                response.body() = "sandbox: " + error.message() + "\n";
                response.prepare_payload();
                beast::get_lowest_layer(stream).expires_after(impl->options.headerTimeout);
                try {
                    co_await sandboxWriteResponse(stream, response);
                    co_await sandboxDrain(stream);
                } catch (const std::exception&) {
                }
            }
            sandboxClose(stream);
            co_return;
        }
        HttpRequest request = parser.release();
        if (websocket::is_upgrade(request) && request.target() == Hosts::webSocketPath) {
            co_await sandboxServeWebSocket(impl, std::move(stream), std::move(request));
            co_return;
        }
        auto outcome = impl->process(request, tls, client);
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
        if (!outcome.reply.contentRange.empty())
            response.set(http::field::content_range, outcome.reply.contentRange);
        response.keep_alive(request.keep_alive() && !outcome.close);
        response.body() = std::move(outcome.reply.body);
        response.prepare_payload();
        if (request.method() == http::verb::head)
            response.body().clear(); // the length of the page, without the page
        beast::get_lowest_layer(stream).expires_after(impl->options.bodyTimeout);
        try {
            co_await sandboxWriteResponse(stream, response);
        } catch (const std::exception&) {
            sandboxClose(stream);
            co_return;
        }
        beast::get_lowest_layer(stream).expires_never();
        if (!response.keep_alive()) {
            sandboxClose(stream);
            co_return;
        }
    }
}

}
#pragma GCC diagnostic pop

// The server's TLS handshake, before the HTTP session over TLS.
#include "sandbox/ServerImpl.h"

#include <boost/asio/ssl.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/ssl.hpp>

// g++ 12 reports asio's own coroutine frame allocator as mismatched (a false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace Sandbox::ServerNet {

asio::awaitable<void> sandboxServeTls(Server::Impl* impl, tcp::socket socket)
{
    beast::ssl_stream<beast::tcp_stream> stream(beast::tcp_stream(std::move(socket)), *impl->tlsContext);
    auto& lowest = beast::get_lowest_layer(stream);
    lowest.expires_after(impl->options.headerTimeout);
    {
        WaitingConnection waiting(*impl, false, [&lowest] { lowest.close(); });
        try {
            co_await stream.async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
        } catch (const std::exception&) {
            co_return;
        }
    }
    co_await sandboxServeHttp(impl, std::move(stream), true);
}

}
#pragma GCC diagnostic pop

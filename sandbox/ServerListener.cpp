// The server's listening sockets and accept loops: each connection gets a session of its own.
#include "sandbox/ServerImpl.h"

#include "platform/foundation/Log.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/error.hpp>
#include <algorithm>
#include <chrono>

// g++ 12 reports asio's own coroutine frame allocator as mismatched (a false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace Sandbox::ServerNet {

asio::awaitable<void> sandboxAccept(Server::Impl* impl, tcp::acceptor acceptor, bool tls)
{
    // A failed accept (no descriptor left, most often) is retried after a pause that doubles up
    // to a second; only closing the acceptor ends the loop.
    constexpr auto firstPause = std::chrono::milliseconds(50);
    constexpr auto longestPause = std::chrono::milliseconds(1000);
    auto pause = firstPause;
    asio::steady_timer timer(acceptor.get_executor());
    while (true) {
        tcp::socket socket(acceptor.get_executor());
        beast::error_code error;
        co_await acceptor.async_accept(socket, asio::redirect_error(asio::use_awaitable, error));
        if (error == asio::error::operation_aborted || !acceptor.is_open())
            co_return;
        if (error) {
            // Out of descriptors: the oldest idle connection makes room for the new one.
            if (error == asio::error::no_descriptors && impl->shedWaiting()) {
                Fnd::log("sandbox: accepting a connection failed (" + error.message() + "), an idle one closed");
                continue;
            }
            Fnd::log("sandbox: accepting a connection failed (" + error.message() + "), retrying in "
                + std::to_string(pause.count()) + " ms");
            timer.expires_after(pause);
            co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, error));
            if (error == asio::error::operation_aborted)
                co_return;
            pause = std::min(pause * 2, longestPause);
            continue;
        }
        pause = firstPause;
        socket.set_option(tcp::no_delay(true), error);
        if (tls)
            asio::co_spawn(acceptor.get_executor(), sandboxServeTls(impl, std::move(socket)), asio::detached);
        else
            asio::co_spawn(acceptor.get_executor(),
                sandboxServeHttp(impl, beast::tcp_stream(std::move(socket)), false), asio::detached);
    }
}

tcp::acceptor sandboxListen(asio::io_context& io, const std::string& address, std::uint16_t port)
{
    tcp::endpoint endpoint(asio::ip::make_address(address), port);
    tcp::acceptor acceptor(io);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    return acceptor;
}

}
#pragma GCC diagnostic pop

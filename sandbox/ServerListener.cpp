// The server's listening sockets and accept loops: each connection gets a session of its own.
#include "sandbox/ServerNet.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/error.hpp>

// g++ 12 reports asio's own coroutine frame allocator as mismatched (a false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace Sandbox::ServerNet {

asio::awaitable<void> sandboxAccept(Server::Impl* impl, tcp::acceptor acceptor, bool tls)
{
    while (true) {
        tcp::socket socket(acceptor.get_executor());
        try {
            co_await acceptor.async_accept(socket, asio::use_awaitable);
        } catch (const std::exception&) {
            co_return;
        }
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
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

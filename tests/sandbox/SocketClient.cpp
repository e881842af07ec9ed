// The tests' own WebSocket client (Beast over TLS), independent of the client's transport.
#include "tests/sandbox/SandboxClient.h"

#include "tests/sandbox/SandboxClientTls.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace SandboxTesting {

namespace testAsio = boost::asio;
namespace testBeast = boost::beast;

struct SocketClient::Impl {
    testAsio::io_context io;
    std::unique_ptr<testBeast::websocket::stream<testBeast::ssl_stream<testBeast::tcp_stream>>> socket;
};

SocketClient::SocketClient()
    : m_impl(std::make_unique<Impl>())
{
}

SocketClient::~SocketClient() { close(); }

bool SocketClient::connect(const Endpoint& endpoint, const std::string& path, const std::filesystem::path& caFile)
{
    m_impl->socket = std::make_unique<testBeast::websocket::stream<testBeast::ssl_stream<testBeast::tcp_stream>>>(
        m_impl->io, sandboxTestTlsContext(caFile));
    testBeast::error_code error;
    testBeast::get_lowest_layer(*m_impl->socket)
        .socket()
        .connect({ testAsio::ip::make_address("127.0.0.1"), endpoint.port }, error);
    if (error)
        return false;
    sandboxTestPrepareTls(m_impl->socket->next_layer().native_handle(), endpoint.host);
    m_impl->socket->next_layer().handshake(testAsio::ssl::stream_base::client, error);
    if (!error)
        m_impl->socket->handshake(endpoint.host, path, error);
    return !error;
}

void SocketClient::send(const std::string& text)
{
    m_impl->socket->text(true);
    m_impl->socket->write(testAsio::buffer(text));
}

std::optional<std::string> SocketClient::read(std::chrono::milliseconds timeout)
{
    if (!m_impl->socket)
        return std::nullopt;
    testBeast::flat_buffer buffer;
    std::optional<std::string> text;
    bool done = false;
    m_impl->socket->async_read(buffer, [&](testBeast::error_code error, size_t) {
        done = true;
        if (!error)
            text = testBeast::buffers_to_string(buffer.data());
    });
    m_impl->io.restart();
    m_impl->io.run_for(timeout);
    if (!done) {
        // Give up on this read: closing the socket ends it.
        testBeast::error_code ignored;
        testBeast::get_lowest_layer(*m_impl->socket).socket().close(ignored);
        m_impl->io.restart();
        m_impl->io.run();
        m_impl->socket.reset();
    }
    return text;
}

void SocketClient::close()
{
    if (!m_impl->socket)
        return;
    testBeast::error_code ignored;
    m_impl->socket->close(testBeast::websocket::close_code::normal, ignored);
    m_impl->socket.reset();
}

}

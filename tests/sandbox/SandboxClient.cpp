// The tests' own HTTP(S) client (Beast), independent of the client's transport; the WebSocket
// client is in SocketClient.cpp.
#include "tests/sandbox/SandboxClient.h"

#include "tests/sandbox/SandboxClientTls.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <openssl/ssl.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

namespace SandboxTesting {

namespace testAsio = boost::asio;
namespace testBeast = boost::beast;
namespace testHttp = boost::beast::http;
using TestTcp = boost::asio::ip::tcp;

// The cache is keyed by the certificate text, not the path: two paths with the same CA share a
// context, and a file rewritten with another CA gets a new one. The returned reference stays valid
// because entries are never removed.
testAsio::ssl::context& sandboxTestTlsContext(const std::filesystem::path& caFile)
{
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<testAsio::ssl::context>> contexts;
    std::ifstream file(caFile, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Guards the map and the making of a context; the file has been read before, outside the lock.
    std::lock_guard lock(mutex);
    // Reading through buffer iterators leaves the stream's state alone, so this tests whether the
    // file opened. One that didn't is keyed by its path.
    auto& context = contexts[file ? text : caFile.string()];
    if (!context) {
        auto made = std::make_unique<testAsio::ssl::context>(testAsio::ssl::context::tls_client);
        made->load_verify_file(caFile.string());
        made->set_verify_mode(testAsio::ssl::verify_peer);
        // Stored once fully set up. If loading the CA throws, the entry stays empty and the next
        // call tries again.
        context = std::move(made);
    }
    return *context;
}

// Must run before the handshake, as SNI travels in its first message. Without SSL_set1_host the
// certificate chain would be verified but not the name.
void sandboxTestPrepareTls(SSL* ssl, const std::string& host)
{
    SSL_set_tlsext_host_name(ssl, host.c_str());
    SSL_set1_host(ssl, host.c_str());
}

namespace {

// Written for any stream, so plain sockets and TLS share one path. An HTTP error status is still
// an answer; `failed` is set just when writing or reading breaks.
template<class Stream>
HttpResult sandboxTestExchange(Stream& stream, const Endpoint& endpoint, const std::string& target,
    const std::string& contentType, const std::string& body)
{
    HttpResult result;
    testHttp::request<testHttp::string_body> request { testHttp::verb::post, target, 11 };
    request.set(testHttp::field::host, endpoint.host + ":" + std::to_string(endpoint.port));
    if (!contentType.empty())
        request.set(testHttp::field::content_type, contentType);
    request.body() = body;
    // Has to follow the body, since it sets Content-Length from it.
    request.prepare_payload();
    testBeast::error_code error;
    testHttp::write(stream, request, error);
    testBeast::flat_buffer buffer;
    testHttp::response<testHttp::string_body> response;
    if (!error)
        testHttp::read(stream, buffer, response, error);
    if (error) {
        result.failed = true;
        result.error = error.message();
        return result;
    }
    result.status = static_cast<int>(response.result_int());
    result.contentType = std::string(response[testHttp::field::content_type]);
    result.body = response.body();
    return result;
}

}

HttpResult httpPost(const Endpoint& endpoint, const std::string& target, const std::string& contentType,
    const std::string& body, const std::filesystem::path& caFile)
{
    testAsio::io_context io;
    TestTcp::socket socket(io);
    testBeast::error_code error;
    // The connection goes to loopback whatever the endpoint's host is; the name is used for Host
    // and TLS, so it needs no DNS entry.
    socket.connect({ testAsio::ip::make_address("127.0.0.1"), endpoint.port }, error);
    if (error)
        return { true, error.message() };
    if (!endpoint.tls)
        return sandboxTestExchange(socket, endpoint, target, contentType, body);
    // Holds the socket by reference, so the socket has to outlive it.
    testAsio::ssl::stream<TestTcp::socket&> stream(socket, sandboxTestTlsContext(caFile));
    sandboxTestPrepareTls(stream.native_handle(), endpoint.host);
    stream.handshake(testAsio::ssl::stream_base::client, error);
    // A certificate that fails verification ends here, and the prefix tells it apart from a
    // refused connection.
    if (error)
        return { true, "handshake: " + error.message() };
    return sandboxTestExchange(stream, endpoint, target, contentType, body);
}

}

#include "platform/foundation/Base64.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/RunLoop.h"
#include "platform/web/CertificateTrust.h"
#include "platform/web/HostMappingProxy.h"
#include "platform/web/SocketOwnerCheck.h"
#include "platform/web/SocketOwnerQuery.h"
#include "sandbox/Hosts.h"
#include "tests/support/ChildSockets.h"
#include "tests/support/KernelRefusingOwnerCheck.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackSockets.h"
#include "tests/support/RealWait.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Sandbox::Hosts;
using TestSupport::ChildSockets;
using TestSupport::listenOnLoopback;

// How a proxy of the tests finds who holds a connection's client socket: the kernel is asked, as
// by default; or it is asked in a way it refuses, so that its tables answer.
enum class OwnerCheck { Kernel, KernelRefusing };

std::unique_ptr<const Web::SocketOwnerCheck> ownerCheck(OwnerCheck check)
{
    if (check == OwnerCheck::KernelRefusing)
        return std::make_unique<TestSupport::KernelRefusingOwnerCheck>();
    return std::make_unique<Web::SocketOwnerCheck>();
}

// A blocking loopback socket whose reads give up after 10 s (a deadline, not a wait).
int openTo(std::uint16_t port)
{
    int fd = TestSupport::connectToLoopback(port);
    timeval timeout { 10, 0 };
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return fd;
}

void sendAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        auto sent = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        text.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// Up to the end of the head, or all until the peer closes.
std::string receive(int fd, bool headOnly)
{
    std::string text;
    char byte = 0;
    while (::recv(fd, &byte, 1, 0) == 1) {
        text += byte;
        if (headOnly && text.ends_with("\r\n\r\n"))
            break;
    }
    return text;
}

// What the proxy answers `request` with, to the end.
std::string exchange(std::uint16_t port, std::string_view request)
{
    int fd = openTo(port);
    sendAll(fd, request);
    auto answer = receive(fd, false);
    ::close(fd);
    return answer;
}

std::string statusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

// A loopback port with nothing listening on it.
std::uint16_t closedPort()
{
    std::uint16_t port = 0;
    ::close(listenOnLoopback(port));
    return port;
}

// Accepts one connection, whose reads give up after 10 s.
int acceptPeer(int listener)
{
    int peer = ::accept(listener, nullptr, nullptr);
    timeval timeout { 10, 0 };
    ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return peer;
}

// A TLS client over a connected socket that checks the server's certificate and name
// against `caFile`, as the web engine does.
struct TlsClient {
    TlsClient(int fd, const std::string& host, const std::string& caFile)
    {
        context = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
        SSL_CTX_load_verify_locations(context, caFile.c_str(), nullptr);
        ssl = SSL_new(context);
        SSL_set_fd(ssl, fd);
        SSL_set_tlsext_host_name(ssl, host.c_str());
        SSL_set1_host(ssl, host.c_str());
        handshook = SSL_connect(ssl) == 1 && SSL_get_verify_result(ssl) == X509_V_OK;
    }
    ~TlsClient()
    {
        SSL_free(ssl);
        SSL_CTX_free(context);
    }

    std::string get(const std::string& host, const std::string& path)
    {
        std::string request = "GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
        SSL_write(ssl, request.data(), static_cast<int>(request.size()));
        std::string reply;
        char buffer[4096];
        int read = 0;
        while ((read = SSL_read(ssl, buffer, sizeof buffer)) > 0)
            reply.append(buffer, static_cast<std::size_t>(read));
        return reply;
    }

    // The certificates the server sent, in PEM, its own first.
    std::string chainPem()
    {
        std::string text;
        STACK_OF(X509)* chain = SSL_get_peer_cert_chain(ssl);
        for (int i = 0; i < sk_X509_num(chain); ++i) {
            BIO* bio = BIO_new(BIO_s_mem());
            PEM_write_bio_X509(bio, sk_X509_value(chain, i));
            char* data = nullptr;
            long length = BIO_get_mem_data(bio, &data);
            text.append(data, static_cast<std::size_t>(length));
            BIO_free(bio);
        }
        return text;
    }

    SSL_CTX* context { nullptr };
    SSL* ssl { nullptr };
    bool handshook { false };
};

// Whether the peer closed `fd`: a read ends, rather than giving up or finding nothing yet.
bool closedByPeer(int fd, int flags = 0)
{
    char byte = 0;
    return ::recv(fd, &byte, 1, flags) == 0;
}

// Whether `listener` has a connection waiting (it never accepts one).
bool reached(int listener)
{
    pollfd item { listener, POLLIN, 0 };
    return ::poll(&item, 1, 0) == 1;
}

// Whether this kernel says who holds a socket (else the proxy reads its tables, whose cost grows
// with every socket on the machine).
bool kernelSaysWhoHoldsSockets()
{
    std::uint16_t port = 0;
    int listener = listenOnLoopback(port);
    bool answers = Web::SocketOwnerQuery(listener).asksTheKernel();
    ::close(listener);
    return answers;
}

// The median of `seconds`, which it sorts.
double median(std::vector<double>& seconds)
{
    std::sort(seconds.begin(), seconds.end());
    return seconds.empty() ? 0 : seconds[seconds.size() / 2];
}

// How far an engine's connection has gone when a flood comes.
enum class EngineStage {
    HeadNotSent, // connected, its CONNECT head not sent yet
    SocksGreeted, // its SOCKS greeting answered, its login not sent yet
    SocksLoggedIn, // its SOCKS login accepted, its request not sent yet
};

class HostMappingProxyTest : public testing::Test {
protected:
    Web::HostMappingProxy& proxy() { return checked ? *checked : environment->env().get<Web::HostMappingProxy>(); }
    Fnd::RunLoop& loop() { return environment->env().get<Fnd::RunLoop>(); }
    std::string caFile() { return Fnd::HttpClient::shared().caFile(); }

    // The header that carries the credentials the engine is handed in the proxy's address.
    std::string authorization()
    {
        auto url = proxy().url();
        auto start = url.find("://") + 3;
        return "Proxy-Authorization: Basic " + Fnd::Base64::encode(url.substr(start, url.find('@') - start)) + "\r\n";
    }
    // `request` with the credentials after its first line.
    std::string authorized(std::string request)
    {
        auto end = request.find("\r\n");
        return end == std::string::npos ? request : request.insert(end + 2, authorization());
    }

    // "CONNECT host:port", answered 200, then the tunnel is open on the returned socket.
    int tunnel(const std::string& host, std::uint16_t port)
    {
        int fd = openTo(proxy().port());
        auto authority = host + ":" + std::to_string(port);
        sendAll(fd, authorized("CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n"));
        EXPECT_EQ(receive(fd, true), "HTTP/1.1 200 Connection established\r\n\r\n");
        return fd;
    }

    // The run's user name and password, as the proxy's address gives them.
    std::pair<std::string, std::string> login()
    {
        auto url = proxy().url();
        auto start = url.find("://") + 3;
        auto colon = url.find(':', start);
        return { url.substr(start, colon - start), url.substr(colon + 1, url.find('@') - colon - 1) };
    }

    // A SOCKS 5 handshake with that login asking for host:port; what the proxy answered, to
    // the end of its answer to the CONNECT (or until it closed).
    std::string socks(int fd, const std::string& user, const std::string& password, const std::string& host, std::uint16_t port)
    {
        std::string opening { 5, 1, 2, 1, static_cast<char>(user.size()) };
        opening += user + static_cast<char>(password.size()) + password;
        opening += std::string { 5, 1, 0, 3, static_cast<char>(host.size()) } + host;
        opening += std::string { static_cast<char>(port >> 8), static_cast<char>(port & 0xFF) };
        sendAll(fd, opening);
        std::string answer;
        char byte = 0;
        while (answer.size() < 14 && ::recv(fd, &byte, 1, 0) == 1)
            answer += byte;
        return answer;
    }

    // A listener of the test's own, mapped as "peer.test"; its port through `port`.
    int mappedPeer(std::uint16_t& port)
    {
        int listener = listenOnLoopback(port);
        Fnd::HttpClient::shared().addResolveOverride("peer.test:" + std::to_string(port) + ":127.0.0.1");
        return listener;
    }

    // Once a caller without credentials is answered, the proxy has taken every connection
    // opened before it and asked the run loop for their deadline, which is then set.
    void settleAccepts()
    {
        EXPECT_EQ(statusLine(exchange(proxy().port(), "CONNECT a.test:1 HTTP/1.1\r\n\r\n")), "HTTP/1.1 407 Proxy Authentication Required");
        loop().runUntilIdle();
    }

    // An engine's connection brought to `stage`, taken by the proxy.
    int engineBegin(EngineStage stage)
    {
        int fd = openTo(proxy().port());
        if (stage == EngineStage::HeadNotSent) {
            settleAccepts();
            return fd;
        }
        auto [user, password] = login();
        sendAll(fd, std::string { 5, 1, 2 });
        EXPECT_EQ(receiveBytes(fd, 2), (std::string { 5, 2 }));
        if (stage == EngineStage::SocksLoggedIn) {
            sendAll(fd, std::string { 1, static_cast<char>(user.size()) } + user + static_cast<char>(password.size()) + password);
            EXPECT_EQ(receiveBytes(fd, 2), (std::string { 1, 0 }));
        }
        return fd;
    }
    // Takes it on to an open tunnel to peer.test:`peerPort`; whether it opened.
    bool engineFinish(int fd, EngineStage stage, std::uint16_t peerPort)
    {
        auto authority = "peer.test:" + std::to_string(peerPort);
        if (stage == EngineStage::HeadNotSent) {
            sendAll(fd, authorized("CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n"));
            return receive(fd, true) == "HTTP/1.1 200 Connection established\r\n\r\n";
        }
        auto [user, password] = login();
        std::string rest;
        if (stage == EngineStage::SocksGreeted)
            rest = std::string { 1, static_cast<char>(user.size()) } + user + static_cast<char>(password.size()) + password;
        rest += std::string { 5, 1, 0, 3, 9 } + "peer.test" + std::string { static_cast<char>(peerPort >> 8), static_cast<char>(peerPort & 0xFF) };
        sendAll(fd, rest);
        std::string expected = stage == EngineStage::SocksGreeted ? std::string { 1, 0 } : std::string();
        expected += std::string { 5, 0, 0, 1, 0, 0, 0, 0, 0, 0 };
        return receiveBytes(fd, expected.size()) == expected;
    }
    // Up to `count` bytes, fewer when the peer closes first.
    static std::string receiveBytes(int fd, std::size_t count)
    {
        std::string text;
        char byte = 0;
        while (text.size() < count && ::recv(fd, &byte, 1, 0) == 1)
            text += byte;
        return text;
    }

    // The seconds a tunnel to peer.test:`peerPort` takes to open, by a CONNECT head or (`socks`) a
    // SOCKS handshake; a negative number when it does not open.
    double timedTunnel(std::uint16_t peerPort, bool socks)
    {
        auto [user, password] = login();
        auto start = std::chrono::steady_clock::now();
        int fd = openTo(proxy().port());
        bool opened = false;
        if (socks) {
            const std::string connected { 5, 2, 1, 0, 5, 0, 0, 1, 0, 0, 0, 0, 0, 0 };
            opened = this->socks(fd, user, password, "peer.test", peerPort) == connected;
        } else {
            auto authority = "peer.test:" + std::to_string(peerPort);
            sendAll(fd, authorized("CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n\r\n"));
            opened = receive(fd, true) == "HTTP/1.1 200 Connection established\r\n\r\n";
        }
        std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        ::close(fd);
        return opened ? taken.count() : -1;
    }

    std::optional<TestSupport::TestEnvironment> environment { std::in_place };
    TestSupport::SandboxPeer sandbox;
    // The proxy under test when not the environment's.
    std::optional<Web::HostMappingProxy> checked;
};

TEST_F(HostMappingProxyTest, ConnectTunnelsToTheMappedHostWhoseCertificateIsVerified)
{
    auto url = proxy().url();
    EXPECT_TRUE(url.starts_with("http://web:")) << url;
    EXPECT_TRUE(url.ends_with("@127.0.0.1:" + std::to_string(proxy().port()))) << url;
    for (const char* host : { Hosts::api, Hosts::h5, Hosts::foreign }) {
        SCOPED_TRACE(host);
        sandbox.server.clearRequests();
        int fd = tunnel(host, sandbox.ports.tls);
        TlsClient tls(fd, host, caFile());
        ASSERT_TRUE(tls.handshook);
        EXPECT_EQ(statusLine(tls.get(host, Hosts::probePath)), "HTTP/1.1 200 OK");
        // The chain the engine would be shown is good for this host, and for no other.
        EXPECT_TRUE(Web::CertificateTrust(caFile()).evaluate(tls.chainPem(), host).trusted);
        EXPECT_FALSE(Web::CertificateTrust(caFile()).evaluate(tls.chainPem(), "api.zentho.test").trusted);
        ::close(fd);
        auto requests = sandbox.server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_TRUE(requests[0].tls);
        EXPECT_EQ(requests[0].host, host);
        EXPECT_EQ(requests[0].path, Hosts::probePath);
    }
}

TEST_F(HostMappingProxyTest, PlainHttpIsForwardedToTheMappedHost)
{
    auto http = std::to_string(sandbox.ports.http);
    struct Case {
        std::string host;
        std::string target;
    };
    const Case cases[] {
        { Hosts::api, "http://api.sandbox.test:" + http + "/ok.txt?from=proxy#part" },
        { Hosts::web, "HTTP://WEB.sandbox.test:" + http + "/ok.txt?from=proxy" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.target);
        sandbox.server.clearRequests();
        auto answer = exchange(proxy().port(),
            authorized("GET " + item.target + " HTTP/1.1\r\nHost: elsewhere.test\r\nProxy-Connection: keep-alive\r\n\r\n"));
        EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
        auto requests = sandbox.server.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_FALSE(requests[0].tls);
        EXPECT_EQ(requests[0].host, item.host);
        EXPECT_EQ(requests[0].path, "/ok.txt");
        EXPECT_EQ(requests[0].urlQuery, "from=proxy");
    }
}

TEST_F(HostMappingProxyTest, AMappedHostThatCannotBeReachedIsAnsweredBadGateway)
{
    auto closed = std::to_string(closedPort());
    Fnd::HttpClient::shared().addResolveOverride("closed.test:" + closed + ":127.0.0.1");
    for (const auto& request : { "CONNECT closed.test:" + closed + " HTTP/1.1\r\n\r\n", "GET http://closed.test:" + closed + "/ HTTP/1.1\r\n\r\n" }) {
        SCOPED_TRACE(request);
        EXPECT_EQ(statusLine(exchange(proxy().port(), authorized(request))), "HTTP/1.1 502 Bad Gateway");
    }
}

// Only the engine, with the run's credentials, reaches only the hosts and ports the map holds.
TEST_F(HostMappingProxyTest, CallersWithoutTheCredentialsAndHostsTheMapDoesNotHoldAreRefused)
{
    // A loopback port of the caller's choice, and the proxy's own, mapped as a caller would wish.
    std::uint16_t chosenPort = 0;
    int chosen = listenOnLoopback(chosenPort);
    auto other = std::to_string(chosenPort);
    auto self = std::to_string(proxy().port());
    Fnd::HttpClient::shared().addResolveOverride("self.test:" + self + ":127.0.0.1");
    Fnd::HttpClient::shared().addResolveOverride("zero.test:" + self + ":0.0.0.0");
    Fnd::HttpClient::shared().addResolveOverride("self6.test:" + self + ":[::ffff:127.0.0.1]");
    auto tls = std::to_string(sandbox.ports.tls);
    auto good = authorization();
    auto otherRun = "Proxy-Authorization: Basic " + Fnd::Base64::encode("web:0123456789abcdef") + "\r\n";
    struct Case {
        const char* what;
        std::string request;
        std::string status;
    };
    const Case cases[] {
        { "no credentials", "CONNECT api.sandbox.test:" + tls + " HTTP/1.1\r\n\r\n", "407 Proxy Authentication Required" },
        { "no credentials, plain http", "GET http://api.sandbox.test:" + std::to_string(sandbox.ports.http) + "/ok.txt HTTP/1.1\r\n\r\n",
            "407 Proxy Authentication Required" },
        { "another run's credentials", "CONNECT api.sandbox.test:" + tls + " HTTP/1.1\r\n" + otherRun + "\r\n",
            "407 Proxy Authentication Required" },
        { "the credentials twice", "CONNECT api.sandbox.test:" + tls + " HTTP/1.1\r\n" + good + good + "\r\n",
            "407 Proxy Authentication Required" },
        { "no credentials, malformed", "GET / HTTP/1.1\r\n\r\n", "407 Proxy Authentication Required" },
        { "unmapped host", "CONNECT nowhere.test:443 HTTP/1.1\r\n" + good + "\r\n", "403 Forbidden" },
        { "localhost", "CONNECT localhost:" + other + " HTTP/1.1\r\n" + good + "\r\n", "403 Forbidden" },
        { "mapped host, another port", "CONNECT api.sandbox.test:" + other + " HTTP/1.1\r\n" + good + "\r\n", "403 Forbidden" },
        { "address literal", "CONNECT 127.0.0.1:" + other + " HTTP/1.1\r\n" + good + "\r\n", "403 Forbidden" },
        { "IPv6 literal", "CONNECT [::1]:" + other + " HTTP/1.1\r\n" + good + "\r\n", "403 Forbidden" },
        { "plain http to a literal", "GET http://127.0.0.1:" + other + "/ HTTP/1.1\r\n" + good + "\r\n", "403 Forbidden" },
        { "the proxy itself", "GET http://127.0.0.1:" + self + "/ HTTP/1.1\r\n" + good + "\r\n", "403 Forbidden" },
        { "the proxy mapped", "CONNECT self.test:" + self + " HTTP/1.1\r\n" + good + "\r\n", "403 Forbidden" },
        { "the proxy as 0.0.0.0", "CONNECT zero.test:" + self + " HTTP/1.1\r\n" + good + "\r\n", "403 Forbidden" },
        { "the proxy as mapped IPv6", "GET http://self6.test:" + self + "/ HTTP/1.1\r\n" + good + "\r\n", "403 Forbidden" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        int fd = openTo(proxy().port());
        sendAll(fd, item.request);
        auto answer = receive(fd, false);
        EXPECT_EQ(statusLine(answer), "HTTP/1.1 " + item.status);
        EXPECT_TRUE(closedByPeer(fd)) << "closed, not left to the caller";
        ::close(fd);
    }
    EXPECT_TRUE(sandbox.server.requests().empty());
    EXPECT_FALSE(reached(chosen));
    ::close(chosen);
    // A caller without credentials is told how to give them.
    auto answer = exchange(proxy().port(), "CONNECT api.sandbox.test:" + tls + " HTTP/1.1\r\n\r\n");
    EXPECT_NE(answer.find("\r\nProxy-Authenticate: Basic realm="), std::string::npos) << answer;
    // The map holding no host, the engine is handed no proxy.
    Fnd::HttpClient::shared().setResolveOverrides({});
    EXPECT_EQ(proxy().url(), "");
}

TEST_F(HostMappingProxyTest, RequestsThatAreNotForAProxyAreRefused)
{
    auto tls = std::to_string(sandbox.ports.tls);
    struct Case {
        const char* what;
        std::string request;
        std::string status;
    };
    const Case cases[] {
        { "origin form", "GET /ok.txt HTTP/1.1\r\nHost: api.sandbox.test\r\n\r\n", "400 Bad Request" },
        { "https address", "GET https://api.sandbox.test:" + tls + "/ok.txt HTTP/1.1\r\n\r\n", "400 Bad Request" },
        { "ftp address", "GET ftp://api.sandbox.test/ HTTP/1.1\r\n\r\n", "400 Bad Request" },
        { "user information", "GET http://user:secret@api.sandbox.test/ HTTP/1.1\r\n\r\n", "400 Bad Request" },
        { "CONNECT without port", "CONNECT api.sandbox.test HTTP/1.1\r\n\r\n", "400 Bad Request" },
        { "CONNECT to port 0", "CONNECT api.sandbox.test:0 HTTP/1.1\r\n\r\n", "400 Bad Request" },
        { "CONNECT past the last port", "CONNECT api.sandbox.test:65536 HTTP/1.1\r\n\r\n", "400 Bad Request" },
        { "CONNECT to a path", "CONNECT api.sandbox.test:" + tls + "/x HTTP/1.1\r\n\r\n", "400 Bad Request" },
        { "unknown version", "CONNECT api.sandbox.test:" + tls + " HTTP/2.0\r\n\r\n", "400 Bad Request" },
        { "two spaces", "CONNECT  api.sandbox.test:" + tls + " HTTP/1.1\r\n\r\n", "400 Bad Request" },
        { "header without colon", "CONNECT api.sandbox.test:" + tls + " HTTP/1.1\r\nHost\r\n\r\n", "400 Bad Request" },
        { "folded header", "GET http://api.sandbox.test/ HTTP/1.1\r\nA: b\r\n c\r\n\r\n", "400 Bad Request" },
        { "bare line feed", "GET http://api.sandbox.test/ HTTP/1.1\r\nA: b\nHost: x\r\n\r\n", "400 Bad Request" },
        { "a TLS hello", std::string("\x16\x03\x01\x00\x05hello\r\n\r\n", 14), "400 Bad Request" },
        { "head past the limit",
            "CONNECT api.sandbox.test:" + tls
                + " HTTP/1.1\r\nX: " + std::string(Web::HostMappingProxy::maxHeadBytes, 'x') + "\r\n\r\n",
            "431 Request Header Fields Too Large" },
        { "endless head",
            "GET http://api.sandbox.test/ HTTP/1.1\r\nX: " + std::string(Web::HostMappingProxy::maxHeadBytes * 4, 'x'),
            "431 Request Header Fields Too Large" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        auto answer = exchange(proxy().port(), authorized(item.request));
        EXPECT_EQ(statusLine(answer), "HTTP/1.1 " + item.status);
        EXPECT_NE(answer.find("Connection: close\r\n"), std::string::npos);
    }
    EXPECT_TRUE(sandbox.server.requests().empty());
    // A head just inside the limit passes.
    std::string head = authorized("CONNECT api.sandbox.test:" + tls + " HTTP/1.1\r\nX: ");
    head += std::string(Web::HostMappingProxy::maxHeadBytes - head.size() - 4, 'x') + "\r\n\r\n";
    ASSERT_EQ(head.size(), Web::HostMappingProxy::maxHeadBytes);
    int fd = openTo(proxy().port());
    sendAll(fd, head);
    EXPECT_EQ(statusLine(receive(fd, true)), "HTTP/1.1 200 Connection established");
    ::close(fd);
}

// The engine's plain HTTP comes over SOCKS 5, under the same rules: its login, mapped hosts only.
TEST_F(HostMappingProxyTest, SocksOpensOnlyTheRunsLoginToAMappedHost)
{
    auto [user, password] = login();
    const std::string accepted { 5, 2, 1, 0 };
    const std::string connected = accepted + std::string { 5, 0, 0, 1, 0, 0, 0, 0, 0, 0 };
    int fd = openTo(proxy().port());
    ASSERT_EQ(socks(fd, user, password, Hosts::api, sandbox.ports.http), connected);
    sendAll(fd, std::string("GET ") + Hosts::probePath + " HTTP/1.1\r\nHost: " + Hosts::api + "\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(statusLine(receive(fd, false)), "HTTP/1.1 200 OK");
    ::close(fd);
    ASSERT_EQ(sandbox.server.requests().size(), 1u);
    EXPECT_EQ(sandbox.server.requests()[0].host, Hosts::api);
    sandbox.server.clearRequests();

    auto self = proxy().port();
    Fnd::HttpClient::shared().addResolveOverride("self.test:" + std::to_string(self) + ":127.0.0.1");
    const std::string forbidden = accepted + std::string { 5, 2, 0, 1, 0, 0, 0, 0, 0, 0 };
    struct Case {
        const char* what;
        std::string password;
        std::string host;
        std::uint16_t port;
        std::string answer;
    };
    const Case cases[] {
        { "another password", password.substr(1) + "0", Hosts::api, sandbox.ports.http, std::string { 5, 2, 1, 1 } },
        { "unmapped host", password, "nowhere.test", 80, forbidden },
        { "mapped host, another port", password, Hosts::api, closedPort(), forbidden },
        { "address literal", password, "127.0.0.1", sandbox.ports.http, forbidden },
        { "the proxy mapped", password, "self.test", self, forbidden },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        int each = openTo(proxy().port());
        EXPECT_EQ(socks(each, user, item.password, item.host, item.port), item.answer);
        EXPECT_TRUE(closedByPeer(each));
        ::close(each);
    }
    EXPECT_TRUE(sandbox.server.requests().empty());
}

// Idle callers and heads sent a byte at a time never take the engine's places: past the bound
// the oldest of them is dropped, and the engine's tunnel still opens.
TEST_F(HostMappingProxyTest, ConnectionsWithoutCredentialsNeverTakeTheEnginesPlaces)
{
    std::vector<int> idle;
    std::vector<int> slow;
    for (int i = 0; i < 128; ++i)
        idle.push_back(openTo(proxy().port()));
    for (int i = 0; i < 128; ++i) {
        slow.push_back(openTo(proxy().port()));
        sendAll(slow.back(), "C");
    }
    int fd = tunnel(Hosts::api, sandbox.ports.tls);
    TlsClient tls(fd, Hosts::api, caFile());
    EXPECT_TRUE(tls.handshook);
    EXPECT_EQ(statusLine(tls.get(Hosts::api, Hosts::probePath)), "HTTP/1.1 200 OK");
    ::close(fd);
    EXPECT_TRUE(closedByPeer(idle.front())) << "the oldest was dropped";
    for (int each : idle)
        ::close(each);
    for (int each : slow)
        ::close(each);
}

// Another user's connections are closed as soon as they are taken: a flood of them, more than
// the bound of connections without credentials each time, meets each of the engine's
// connections half-way, and every one of those still opens.
TEST_F(HostMappingProxyTest, AFloodFromAnotherUserFailsNoneOfTheEnginesConnections)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the flood runs as another user, which takes root to start";
    ChildSockets flood(ChildSockets::User::Nobody);
    if (!flood.started())
        GTEST_SKIP() << "this system has no other user to run the flood as";
    constexpr int size = Web::HostMappingProxy::maxUnprovenConnections + 8;
    std::uint16_t peerPort = 0;
    int listener = mappedPeer(peerPort);
    ::listen(listener, 64);
    int failures = 0;
    for (int round = 0; round < 4; ++round) {
        for (auto stage : { EngineStage::SocksGreeted, EngineStage::HeadNotSent }) {
            int fd = engineBegin(stage);
            ASSERT_EQ(flood.open(proxy().port(), size), size);
            // Once this is answered, the proxy has taken the whole flood.
            settleAccepts();
            failures += engineFinish(fd, stage, peerPort) ? 0 : 1;
            EXPECT_EQ(flood.resetAndEnd(), size) << "each reset as soon as taken";
            ::close(fd);
        }
    }
    EXPECT_EQ(failures, 0);
    ::close(listener);
}

// Another user's connection is reset before anything is read from it, even one that carries the
// engine's credentials: it reaches no server and is answered nothing. So too where the kernel
// does not say who holds a socket, and its tables do.
TEST_F(HostMappingProxyTest, AnotherUsersConnectionIsResetUnreadEvenWithTheCredentials)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the connections come from another user, which takes root to start";
    ChildSockets other(ChildSockets::User::Nobody);
    if (!other.started())
        GTEST_SKIP() << "this system has no other user to open them as";
    std::uint16_t peerPort = 0;
    int listener = mappedPeer(peerPort);
    ::listen(listener, 64);
    for (auto check : { OwnerCheck::Kernel, OwnerCheck::KernelRefusing }) {
        SCOPED_TRACE(check == OwnerCheck::Kernel ? "the kernel asked" : "the tables read");
        checked.emplace(environment->env(), ownerCheck(check));
        // An IPv4 socket and an IPv6 one to ::ffff:127.0.0.1.
        ASSERT_EQ(other.open(proxy().port(), 2, authorized("CONNECT peer.test:" + std::to_string(peerPort) + " HTTP/1.1\r\n\r\n")), 2);
        settleAccepts();
        // Reset; or closed, where the reset came before the child's send, which took it.
        EXPECT_EQ(other.closedAndEnd(), 2);
        EXPECT_FALSE(reached(listener));
        EXPECT_GT(timedTunnel(peerPort, false), 0) << "the engine's own opens";
        ::close(acceptPeer(listener));
        checked.reset();
    }
    ::close(listener);
}

// Where the kernel does not say who holds a socket, the tables do: the engine's connections open,
// and the log says so once, however many batches of them come.
TEST_F(HostMappingProxyTest, WhereTheKernelDoesNotSayWhoHoldsASocketTheTablesDoAndTheLogSaysSoOnce)
{
    bool kernelAnswers = kernelSaysWhoHoldsSockets();
    TestSupport::LogCapture log(TestSupport::LogCapture::Debug::on);
    std::uint16_t peerPort = 0;
    int listener = mappedPeer(peerPort);
    ::listen(listener, 64);
    for (auto check : { OwnerCheck::KernelRefusing, OwnerCheck::Kernel }) {
        SCOPED_TRACE(check == OwnerCheck::Kernel ? "the kernel asked" : "the kernel refusing");
        log.clear();
        checked.emplace(environment->env(), ownerCheck(check));
        for (bool socks : { false, true, false }) {
            EXPECT_GT(timedTunnel(peerPort, socks), 0);
            ::close(acceptPeer(listener));
        }
        EXPECT_EQ(log.count("its TCP tables are read instead"), check == OwnerCheck::Kernel && kernelAnswers ? 0 : 1);
        EXPECT_EQ(log.count("web proxy: reset"), 0) << "none of the engine's";
        checked.reset();
    }
    ::close(listener);
}

// A flood that goes on (four processes of another user, each connection reset by its client at
// once) neither fails nor stalls the engine's connections. On two busy cores each opens in
// milliseconds; reading the kernel's tables for each batch had them wait seconds.
TEST_F(HostMappingProxyTest, TheEnginesConnectionsOpenPromptlyDuringAFloodFromAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the flood runs as another user, which takes root to start";
    if (!kernelSaysWhoHoldsSockets())
        GTEST_SKIP() << "this kernel does not say who holds a socket; the proxy reads its tables";
    ChildSockets flood(ChildSockets::User::Nobody);
    if (!flood.started())
        GTEST_SKIP() << "this system has no other user to run the flood as";
    std::uint16_t peerPort = 0;
    int listener = mappedPeer(peerPort);
    ::listen(listener, 64);
    proxy().port();
    ASSERT_TRUE(flood.startFlood(proxy().port(), 4));
    // In full swing before the engine comes.
    auto deadline = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
    while (flood.flooded() < 2000 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    auto before = flood.flooded();
    ASSERT_GE(before, 2000);
    std::vector<double> seconds;
    int failures = 0;
    for (int i = 0; i < 20; ++i) {
        auto taken = timedTunnel(peerPort, i % 2 == 1);
        if (taken < 0)
            ++failures;
        else
            seconds.push_back(taken);
        ::close(acceptPeer(listener));
    }
    EXPECT_GT(flood.stopFlood(), before) << "the flood went on";
    EXPECT_EQ(failures, 0);
    // Generous bounds, for two busy cores.
    EXPECT_LT(median(seconds), 0.25);
    EXPECT_LT(seconds.back(), 4.0) << "the slowest";
    ::close(listener);
}

// Many idle connections of another user, which never come near the proxy, cost the engine's
// connections nothing: the proxy asks about the one socket rather than reading every one.
TEST_F(HostMappingProxyTest, ManyIdleSocketsOfAnotherUserDoNotSlowTheEnginesConnections)
{
    constexpr int idleConnections = 15000;
    if (::geteuid() != 0)
        GTEST_SKIP() << "the sockets are another user's, which takes root to start";
    if (!kernelSaysWhoHoldsSockets())
        GTEST_SKIP() << "this kernel does not say who holds a socket; the proxy reads its tables";
    ChildSockets idle(ChildSockets::User::Nobody, 2 * idleConnections);
    if (!idle.started())
        GTEST_SKIP() << "this system has no other user to hold them as";
    // Each takes a port of 127.0.0.2 for its client end.
    if (auto held = idle.holdIdle(idleConnections); held < idleConnections * 2 / 3)
        GTEST_SKIP() << "only " << held << " idle connections could be opened here";
    std::uint16_t peerPort = 0;
    int listener = mappedPeer(peerPort);
    ::listen(listener, 64);
    std::vector<double> seconds;
    for (int i = 0; i < 15; ++i) {
        auto taken = timedTunnel(peerPort, i % 2 == 1);
        EXPECT_GT(taken, 0);
        seconds.push_back(taken);
        ::close(acceptPeer(listener));
    }
    // Reading 30,000 rows of the tables took about 0.16 s a connection here.
    EXPECT_LT(median(seconds), 0.05);
    ::close(listener);
}

// The engine's own user can only be told apart by the credentials. The bound: an engine's
// connection that has not shown them yet is dropped once maxUnprovenConnections newer ones
// without them have come; one whose SOCKS login was accepted finishes, however many come.
TEST_F(HostMappingProxyTest, AFloodFromTheSameUserDropsOnlyConnectionsThatShowedNoCredentials)
{
    constexpr int bound = Web::HostMappingProxy::maxUnprovenConnections;
    std::uint16_t peerPort = 0;
    int listener = mappedPeer(peerPort);
    ::listen(listener, 64);
    struct Case {
        const char* what;
        EngineStage stage;
        int newer;
        bool opens;
    };
    const Case cases[] {
        { "SOCKS greeting, one short of the bound", EngineStage::SocksGreeted, bound - 1, true },
        { "SOCKS greeting, at the bound", EngineStage::SocksGreeted, bound, false },
        { "head not sent, one short of the bound", EngineStage::HeadNotSent, bound - 1, true },
        { "head not sent, at the bound", EngineStage::HeadNotSent, bound, false },
        { "SOCKS login accepted", EngineStage::SocksLoggedIn, bound * 3, true },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        int fd = engineBegin(item.stage);
        std::vector<int> newer;
        for (int i = 1; i < item.newer; ++i)
            newer.push_back(openTo(proxy().port()));
        // The last of the newer ones; once it is answered, the proxy has taken them all.
        settleAccepts();
        EXPECT_EQ(engineFinish(fd, item.stage, peerPort), item.opens);
        ::close(fd);
        for (int each : newer)
            ::close(each);
        // The proxy has let go of them before the next case.
        settleAccepts();
    }
    ::close(listener);
}

// Connections their clients closed while they waited to be taken are reset unread: they reach
// no server and never count among those without credentials, whose bound would otherwise drop
// the engine's connection that waits for its head.
TEST_F(HostMappingProxyTest, ConnectionsTheirClientsClosedBeforeTheyWereTakenAreResetUnread)
{
    if (!kernelSaysWhoHoldsSockets())
        GTEST_SKIP() << "this kernel does not say who holds a socket, nor that its client closed it";
    TestSupport::LogCapture log(TestSupport::LogCapture::Debug::on);
    std::uint16_t peerPort = 0;
    int listener = mappedPeer(peerPort);
    ::listen(listener, 64);
    int engine = engineBegin(EngineStage::HeadNotSent);
    // The proxy's thread is held as it logs its refusal of an unmapped host: the connections
    // opened and closed meanwhile wait to be taken.
    log.holdAt("web proxy: refused nowhere.test:443");
    int holding = openTo(proxy().port());
    sendAll(holding, authorized("CONNECT nowhere.test:443 HTTP/1.1\r\n\r\n"));
    ASSERT_TRUE(log.waitUntilHeld(TestSupport::realWait())) << "the proxy did not refuse within " << TestSupport::realWait() << " s";
    constexpr int closed = Web::HostMappingProxy::maxUnprovenConnections;
    for (int i = 0; i < closed; ++i) {
        int fd = openTo(proxy().port());
        sendAll(fd, authorized("CONNECT peer.test:" + std::to_string(peerPort) + " HTTP/1.1\r\n\r\n"));
        ::close(fd);
    }
    log.release();
    EXPECT_EQ(statusLine(receive(holding, false)), "HTTP/1.1 403 Forbidden");
    ::close(holding);
    settleAccepts();
    EXPECT_EQ(log.count("web proxy: reset " + std::to_string(closed) + " connections"), 1);
    EXPECT_FALSE(reached(listener)) << "none was read";
    EXPECT_TRUE(engineFinish(engine, EngineStage::HeadNotSent, peerPort)) << "the engine's connection was kept";
    ::close(engine);
    ::close(listener);
}

TEST_F(HostMappingProxyTest, TheEnginesConnectionsPastTheBoundAreTurnedAway)
{
    // A peer that never accepts: its backlog holds the tunnels' server sides.
    std::uint16_t peerPort = 0;
    int listener = mappedPeer(peerPort);
    ::listen(listener, Web::HostMappingProxy::maxConnections + 8);
    std::vector<int> open;
    for (int i = 0; i < Web::HostMappingProxy::maxConnections; ++i)
        open.push_back(tunnel("peer.test", peerPort));
    auto request = authorized("CONNECT peer.test:" + std::to_string(peerPort) + " HTTP/1.1\r\n\r\n");
    EXPECT_EQ(statusLine(exchange(proxy().port(), request)), "HTTP/1.1 503 Service Unavailable");
    // One whose server ends makes room, once its end has reached its caller.
    ::close(acceptPeer(listener));
    std::vector<pollfd> callers;
    for (int each : open)
        callers.push_back({ each, POLLIN, 0 });
    ASSERT_EQ(::poll(callers.data(), callers.size(), 10000), 1);
    int fd = openTo(proxy().port());
    sendAll(fd, request);
    EXPECT_EQ(statusLine(receive(fd, true)), "HTTP/1.1 200 Connection established");
    ::close(fd);
    for (int each : open)
        ::close(each);
    ::close(listener);
}

// A head not shown in time closes its connection, on the run loop's clock; an open tunnel,
// however idle, stays.
TEST_F(HostMappingProxyTest, AHeadNotCompletedInTimeClosesItsConnection)
{
    std::uint16_t peerPort = 0;
    int listener = mappedPeer(peerPort);
    int open = tunnel("peer.test", peerPort);
    int peer = acceptPeer(listener);
    int idle = openTo(proxy().port());
    int slow = openTo(proxy().port());
    sendAll(slow, authorized("CONNECT peer.test:" + std::to_string(peerPort) + " HTTP/1.1\r\n"));
    settleAccepts();
    loop().advance(Web::HostMappingProxy::headSeconds / 2);
    int later = openTo(proxy().port());
    sendAll(later, "C");
    settleAccepts();

    loop().advance(Web::HostMappingProxy::headSeconds / 2);
    EXPECT_TRUE(closedByPeer(idle));
    EXPECT_TRUE(closedByPeer(slow));
    // The sweep that closed them has passed the one opened later, whose time is not up.
    char byte = 0;
    EXPECT_EQ(::recv(later, &byte, 1, MSG_DONTWAIT), -1);
    EXPECT_EQ(errno, EAGAIN);
    settleAccepts();
    loop().advance(Web::HostMappingProxy::headSeconds / 2);
    EXPECT_TRUE(closedByPeer(later));

    sendAll(open, "still open");
    char text[10] {};
    EXPECT_EQ(::recv(peer, text, sizeof text, MSG_WAITALL), 10);
    EXPECT_EQ(std::string_view(text, sizeof text), "still open");
    for (int fd : { open, peer, idle, slow, later, listener })
        ::close(fd);
}

TEST_F(HostMappingProxyTest, EachSideEndingReachesTheOtherThroughTheTunnel)
{
    std::uint16_t peerPort = 0;
    int listener = mappedPeer(peerPort);
    int client = tunnel("peer.test", peerPort);
    int peer = acceptPeer(listener);

    // The client is done sending: the peer reads what it sent, then the end.
    sendAll(client, "request");
    ::shutdown(client, SHUT_WR);
    EXPECT_EQ(receive(peer, false), "request");
    char byte = 0;
    EXPECT_EQ(::recv(peer, &byte, 1, 0), 0) << "an end, not a read that gave up";
    // The peer answers and closes: the client reads the answer, then the end.
    sendAll(peer, "answer");
    ::close(peer);
    EXPECT_EQ(receive(client, false), "answer");
    EXPECT_EQ(::recv(client, &byte, 1, 0), 0) << "an end, not a read that gave up";
    ::close(client);
    ::close(listener);
}

// A client may send its first bytes with the head, in one write: they go on to the server.
TEST_F(HostMappingProxyTest, BytesSentWithTheHeadGoOnToTheServer)
{
    std::uint16_t peerPort = 0;
    int listener = mappedPeer(peerPort);
    int client = openTo(proxy().port());
    sendAll(client, authorized("CONNECT peer.test:" + std::to_string(peerPort) + " HTTP/1.1\r\n\r\n") + "early");
    ASSERT_EQ(receive(client, true), "HTTP/1.1 200 Connection established\r\n\r\n");
    int peer = acceptPeer(listener);
    char text[5] {};
    EXPECT_EQ(::recv(peer, text, sizeof text, MSG_WAITALL), 5);
    EXPECT_EQ(std::string_view(text, sizeof text), "early");
    for (int fd : { client, peer, listener })
        ::close(fd);
}

TEST_F(HostMappingProxyTest, StopsWithTheEnvironmentClosingOpenConnections)
{
    // A peer of the test's own, which never ends the tunnel by itself.
    std::uint16_t peerPort = 0;
    int listener = mappedPeer(peerPort);

    auto port = proxy().port();
    int open = tunnel("peer.test", peerPort);
    int peer = acceptPeer(listener);
    int halfHead = openTo(port);
    sendAll(halfHead, "CONNECT api.sandbox.test:");
    int idle = openTo(port);
    // Once a refusal is answered the proxy has taken in all of the above and waits.
    int refused = openTo(port);
    sendAll(refused, authorized("GET / HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(statusLine(receive(refused, false)), "HTTP/1.1 400 Bad Request");
    environment.reset();
    for (int fd : { open, halfHead, idle, refused, peer }) {
        char byte = 0;
        auto got = ::recv(fd, &byte, 1, 0);
        EXPECT_TRUE(got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) << got;
        ::close(fd);
    }
    EXPECT_EQ(openTo(port), -1);
    ::close(listener);
}

}

/*
 * Carries one proxied client connection through its stages without blocking: it reads the request
 * head or SOCKS handshake, waits for addresses, connects, then relays bytes both ways until the
 * server's side ends. The owner polls for clientEvents() and upstreamEvents(), passes the results
 * to onClient() and onUpstream(), and at Resolving has to call connectTo() or refuse(), since no
 * event is asked for there. Two buffers link the sides, each with a count of what is already sent;
 * m_toUpstream also collects the head and, in Refusing, takes the bytes to discard.
 */
#include "platform/web/ProxyConnection.h"

#include "platform/foundation/Log.h"

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Web {

namespace {

    // What a refused client may still send is read and dropped up to this, so that closing
    // does not reset the connection before the client reads the answer.
    constexpr std::size_t drainBytes = 1024 * 1024;

    const char* reasonPhrase(int status)
    {
        switch (status) {
        case 400:
            return "Bad Request";
        case 403:
            return "Forbidden";
        case 407:
            return "Proxy Authentication Required";
        case 431:
            return "Request Header Fields Too Large";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
        }
    }

    // Reads errno, so it has to be asked straight after the failed call. An interrupted call
    // counts too: the next poll() reports the socket again.
    bool wouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

    std::string proxyAnswer(int status)
    {
        std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n";
        if (status == 407)
            text += "Proxy-Authenticate: Basic realm=\"web\"\r\n";
        return text + "Content-Length: 0\r\nConnection: close\r\n\r\n";
    }

}

ProxyConnection::ProxyConnection(int clientFd, std::size_t maxHeadBytes, std::string credentials, double deadline)
    : m_client(clientFd)
    , m_maxHeadBytes(maxHeadBytes)
    , m_credentials(std::move(credentials))
    , m_deadline(deadline)
{
}

ProxyConnection::~ProxyConnection()
{
    if (m_client >= 0)
        ::close(m_client);
    if (m_upstream >= 0)
        ::close(m_upstream);
}

short ProxyConnection::clientEvents() const
{
    switch (m_stage) {
    case Stage::ReadingHead:
        return POLLIN;
    case Stage::Relaying: {
        short events = 0;
        // No reading once bufferBytes wait unsent, so a slow server holds the client back instead
        // of growing the buffer; after the client's end, POLLIN would fire in each turn for
        // nothing.
        if (!m_clientEnded && m_toUpstream.size() - m_toUpstreamSent < bufferBytes)
            events |= POLLIN;
        if (m_toClientSent < m_toClient.size())
            events |= POLLOUT;
        return events;
    }
    case Stage::Refusing:
        return m_toClientSent < m_toClient.size() ? POLLOUT : POLLIN;
    default:
        return 0;
    }
}

short ProxyConnection::upstreamEvents() const
{
    switch (m_stage) {
    case Stage::Connecting:
        return POLLOUT;
    case Stage::Relaying: {
        short events = 0;
        if (!m_upstreamEnded && m_toClient.size() - m_toClientSent < bufferBytes)
            events |= POLLIN;
        if (m_toUpstreamSent < m_toUpstream.size())
            events |= POLLOUT;
        return events;
    }
    default:
        return 0;
    }
}

void ProxyConnection::onClient(short revents)
{
    switch (m_stage) {
    case Stage::ReadingHead:
        readHead();
        return;
    case Stage::Relaying:
        // poll() reports POLLHUP and POLLERR even when not asked for, so clientEvents() is checked
        // again to respect the end flag and the full buffer.
        if ((revents & (POLLIN | POLLHUP | POLLERR)) && (clientEvents() & POLLIN))
            relayIn(m_client, m_toUpstream, m_clientEnded);
        if (m_stage == Stage::Relaying && (revents & (POLLOUT | POLLERR)))
            relayOut(m_client, m_toClient, m_toClientSent);
        settle();
        return;
    case Stage::Refusing:
        if (m_toClientSent < m_toClient.size()) {
            relayOut(m_client, m_toClient, m_toClientSent);
            // relayOut() zeroes both sizes when all is sent, so they are equal here. Closing only
            // the sending half shows the client the end while later turns drain its remaining
            // bytes.
            if (m_stage == Stage::Refusing && m_toClientSent == m_toClient.size())
                ::shutdown(m_client, SHUT_WR);
            return;
        }
        relayIn(m_client, m_toUpstream, m_clientEnded);
        m_drained += m_toUpstream.size();
        m_toUpstream.clear();
        if (m_clientEnded || m_drained > drainBytes)
            m_stage = Stage::Done;
        return;
    default:
        return;
    }
}

void ProxyConnection::onUpstream(short revents)
{
    if (m_stage == Stage::Connecting) {
        int error = 0;
        socklen_t length = sizeof error;
        // A non-blocking connect reports its outcome in SO_ERROR: 0 is a made connection, anything
        // else moves on to the next address.
        if (::getsockopt(m_upstream, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            ::close(m_upstream);
            m_upstream = -1;
            connectNext();
            return;
        }
        connected();
        return;
    }
    if (m_stage != Stage::Relaying)
        return;
    if ((revents & (POLLIN | POLLHUP | POLLERR)) && (upstreamEvents() & POLLIN))
        relayIn(m_upstream, m_toClient, m_upstreamEnded);
    if (m_stage == Stage::Relaying && (revents & (POLLOUT | POLLERR)))
        relayOut(m_upstream, m_toUpstream, m_toUpstreamSent);
    settle();
}

void ProxyConnection::readHead()
{
    // Never past the limit: a head that ends within it is whole here, what follows it waits.
    char chunk[4096];
    // With a limit of 16384 and 14000 bytes held, 2384 are asked for; a buffer that fills up
    // without an end of head is refused below.
    auto wanted = std::min(sizeof chunk, m_maxHeadBytes - m_toUpstream.size());
    auto received = ::recv(m_client, chunk, wanted, 0);
    if (received < 0 && wouldBlock())
        return;
    if (received <= 0) {
        m_stage = Stage::Done;
        return;
    }
    // The blank line may straddle two reads: with 100 bytes held ending in "\r\n\r", the search
    // starts at 97 and finds it once "\n" arrives.
    auto searchFrom = m_toUpstream.size() < 3 ? 0 : m_toUpstream.size() - 3;
    m_toUpstream.append(chunk, static_cast<std::size_t>(received));
    // A SOCKS 5 greeting starts with its version; no HTTP method does.
    if (m_socks || m_toUpstream.front() == '\x05') {
        readSocks();
        return;
    }
    auto end = m_toUpstream.find("\r\n\r\n", searchFrom);
    if (end == std::string::npos) {
        if (m_toUpstream.size() >= m_maxHeadBytes) {
            Fnd::logWarning("web proxy: refused a request head past " + std::to_string(m_maxHeadBytes) + " bytes");
            refuse(431);
        }
        return;
    }
    m_request = ProxyRequestHead::parse(std::string_view(m_toUpstream).substr(0, end + 4), m_credentials);
    if (m_request.kind == ProxyRequestHead::Kind::Refused) {
        // The engine's first request of a run comes without credentials and is asked for them
        // (407): that is no fault worth the terminal.
        Fnd::Log::write(m_request.authorized ? Fnd::LogLevel::warning : Fnd::LogLevel::info,
            "web proxy: refused a request (" + m_request.refusal + ")");
        // A caller with credentials gets its answer through poll() in Refusing; one without is
        // answered and finished in this call, so it takes no further turns.
        if (m_request.authorized)
            refuse(m_request.refusalStatus);
        else
            closeWith(proxyAnswer(m_request.refusalStatus));
        return;
    }
    // Whatever came after the head goes on to the server.
    std::string rest = m_toUpstream.substr(end + 4);
    // A forwarded request gets forwardHead in place of the client's head; a tunnel drops the head,
    // which was meant for the proxy alone.
    m_toUpstream = m_request.kind == ProxyRequestHead::Kind::Forward ? m_request.forwardHead + rest : rest;
    m_stage = Stage::Resolving;
}

void ProxyConnection::readSocks()
{
    // Once set, it brings later reads here whatever their first byte is, and makes connected() and
    // refuse() answer in SOCKS form.
    if (!m_socks)
        m_socks.emplace(m_credentials);
    // One read may hold several steps of the handshake, so it goes on until more bytes are needed
    // or the stage changes.
    for (;;) {
        auto outcome = m_socks->feed(m_toUpstream);
        switch (outcome.step) {
        case SocksHandshake::Step::NeedMore:
            return;
        case SocksHandshake::Step::Answer: {
            auto sent = ::send(m_client, outcome.answer.data(), outcome.answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            // Answers here bypass m_toClient, as ReadingHead polls for input only; the rest of a
            // partial one would not be sent later, so the connection ends.
            if (sent != static_cast<ssize_t>(outcome.answer.size())) {
                m_stage = Stage::Done;
                return;
            }
            continue;
        }
        case SocksHandshake::Step::Refuse:
            Fnd::logWarning("web proxy: refused a SOCKS handshake");
            closeWith(outcome.answer);
            return;
        case SocksHandshake::Step::Connect:
            // What the client sent after its request stays in m_toUpstream, for the server.
            m_request.kind = ProxyRequestHead::Kind::Tunnel;
            m_request.host = outcome.host;
            m_request.port = outcome.port;
            m_request.authorized = true;
            m_stage = Stage::Resolving;
            return;
        }
    }
}

void ProxyConnection::connectTo(std::vector<ProxyResolver::Address> addresses)
{
    if (m_stage != Stage::Resolving)
        return;
    m_addresses = std::move(addresses);
    m_nextAddress = 0;
    connectNext();
}

// m_nextAddress moves before the attempt, so a call after a failed connect goes on with the
// following address; with none left, or an empty list, the client is refused with 502.
void ProxyConnection::connectNext()
{
    while (m_nextAddress < m_addresses.size()) {
        const auto& address = m_addresses[m_nextAddress++];
        int fd = ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            continue;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0) {
            m_upstream = fd;
            connected();
            return;
        }
        if (errno == EINPROGRESS) {
            m_upstream = fd;
            m_stage = Stage::Connecting;
            return;
        }
        ::close(fd);
    }
    Fnd::logWarning("web proxy: cannot reach " + m_request.host + ":" + std::to_string(m_request.port));
    refuse(502);
}

void ProxyConnection::connected()
{
    m_stage = Stage::Relaying;
    // m_toClient is filled before any server byte is read, so the success reply goes first. A
    // forwarded request gets none: the server's response is its answer.
    if (m_socks)
        m_toClient = SocksHandshake::reply(0);
    else if (m_request.kind == ProxyRequestHead::Kind::Tunnel)
        m_toClient = "HTTP/1.1 200 Connection established\r\n\r\n";
    settle();
}

void ProxyConnection::refuse(int status)
{
    if (m_upstream >= 0) {
        ::close(m_upstream);
        m_upstream = -1;
    }
    m_toUpstream.clear();
    m_toUpstreamSent = 0;
    m_toClient = m_socks ? SocksHandshake::reply(SocksHandshake::failureFor(status)) : proxyAnswer(status);
    m_toClientSent = 0;
    m_clientEnded = false;
    m_stage = Stage::Refusing;
}

void ProxyConnection::closeWith(const std::string& text)
{
    // The answer fits the empty send buffer; what the client sent already is read, so that
    // closing does not reset the connection before the answer is read.
    [[maybe_unused]] auto sent = ::send(m_client, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(m_client, SHUT_WR);
    char chunk[4096];
    // The bound keeps a client that goes on sending from holding the thread that serves the other
    // connections.
    for (std::size_t drained = 0; drained < drainBytes;) {
        auto received = ::recv(m_client, chunk, sizeof chunk, MSG_DONTWAIT);
        if (received <= 0)
            break;
        drained += static_cast<std::size_t>(received);
    }
    m_stage = Stage::Done;
}

// Makes one recv() per call, which while relaying may take the unsent bytes up to 16383 past
// bufferBytes; poll() reports what is left. An end of input sets only `ended`, as the other
// direction may still have data.
void ProxyConnection::relayIn(int fd, std::string& into, bool& ended)
{
    char chunk[16384];
    auto received = ::recv(fd, chunk, sizeof chunk, 0);
    if (received < 0 && wouldBlock())
        return;
    if (received < 0) {
        m_stage = Stage::Done;
        return;
    }
    if (received == 0) {
        ended = true;
        return;
    }
    into.append(chunk, static_cast<std::size_t>(received));
}

void ProxyConnection::relayOut(int fd, std::string& from, std::size_t& sent)
{
    if (sent >= from.size())
        return;
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE. If 6000 of
    // 10000 bytes go out, `sent` is 6000 and the next call goes on from there.
    auto written = ::send(fd, from.data() + sent, from.size() - sent, MSG_NOSIGNAL);
    if (written < 0 && wouldBlock())
        return;
    if (written < 0) {
        m_stage = Stage::Done;
        return;
    }
    sent += static_cast<std::size_t>(written);
    if (sent == from.size()) {
        from.clear();
        sent = 0;
    }
}

void ProxyConnection::settle()
{
    if (m_stage != Stage::Relaying)
        return;
    // The client's end is passed on only after its last bytes, and once; the server can still
    // answer over the half-closed connection.
    if (m_clientEnded && m_toUpstream.empty() && !m_upstreamShut) {
        ::shutdown(m_upstream, SHUT_WR);
        m_upstreamShut = true;
    }
    // The server's side ended and all it sent was passed on: the connection is over.
    if (m_upstreamEnded && m_toClient.empty())
        m_stage = Stage::Done;
}

}

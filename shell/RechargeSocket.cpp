// The recharge socket's life cycle. It and the other RechargeSocket*.cpp files are the only files
// that wrap Boost.Beast's WebSocket over OpenSSL; they include no UI header (OpenSSL declares a
// global `UI` type).
#include "shell/RechargeSocket.h"

#include "shell/RechargeSocketImpl.h"

#include "shell/RechargeSocketDelegate.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <chrono>

namespace {

RechargeSocketEndpoint rechargeSocketParse(const std::string& url)
{
    RechargeSocketEndpoint endpoint;
    const std::string scheme = "wss://";
    if (url.compare(0, scheme.size(), scheme) != 0)
        return endpoint;
    auto rest = url.substr(scheme.size());
    auto slash = rest.find('/');
    auto authority = rest.substr(0, slash);
    if (slash != std::string::npos)
        endpoint.target = rest.substr(slash);
    auto colon = authority.rfind(':');
    if (colon != std::string::npos) {
        endpoint.port = authority.substr(colon + 1);
        authority = authority.substr(0, colon);
    }
    endpoint.host = authority;
    endpoint.valid = !endpoint.host.empty() && !endpoint.port.empty();
    return endpoint;
}

}

// Carries an event from the worker to the main loop. The close is checked twice: closeRequested
// stops events raised after the worker saw the request, and m_closedByClient stops those already
// queued on the main loop when close() was called. The socket is held weakly, so a queued event
// does not prolong its life.
void RechargeSocket::Impl::deliver(Event event, std::string text, int code)
{
    if (closeRequested)
        return;
    loop.dispatchAsync([weakOwner = owner, event, text = std::move(text), code] {
        auto socket = weakOwner.lock();
        if (!socket || socket->m_closedByClient)
            return;
        auto delegate = socket->delegate();
        if (!delegate)
            return;
        switch (event) {
        case Event::Open:
            delegate->webSocketDidOpen(*socket);
            break;
        case Event::Fail:
            delegate->webSocketDidFail(*socket, text);
            break;
        case Event::Close:
            // The wasClean argument is derived from the code: 0 reports an unclean close, any
            // other value a clean one.
            delegate->webSocketDidClose(*socket, code, text, code != 0);
            break;
        case Event::Pong:
            delegate->webSocketDidReceivePong(*socket);
            break;
        case Event::Message:
            delegate->webSocketDidReceiveMessage(*socket, text);
            break;
        }
    });
}

// Only the first failure is reported. Setting finished before closing the stream matters, because
// closing aborts pending operations and their errors may come back here.
void RechargeSocket::Impl::fail(const std::string& what, rsBeast::error_code error)
{
    if (finished)
        return;
    finished = true;
    state = RechargeSocket::State::Closed;
    deliver(Event::Fail, what + ": " + error.message());
    if (stream)
        rsBeast::get_lowest_layer(*stream).close();
}

void RechargeSocket::Impl::start(const std::string& caFile, const std::vector<std::string>& resolveOverrides)
{
    tls.set_verify_mode(rsAsio::ssl::verify_peer);
    rsBeast::error_code error;
    if (caFile.empty())
        tls.set_default_verify_paths(error);
    else
        tls.load_verify_file(caFile, error);
    // An unusable CA file is only logged and the connection still goes ahead. verify_peer stays
    // set, so the handshake depends on whichever roots were loaded.
    if (error)
        Fnd::log("WebSocket: CA file not usable: " + error.message());
    stream.emplace(*io, tls);
    resolver.emplace(*io);
    state = RechargeSocket::State::Connecting;

    auto self = shared_from_this();
    std::string address;
    // An entry counts when it begins with exactly "host:port:", and what follows is the address.
    // For host "h" and port "443" the prefix "h:443:" is cut off, so colons inside an IPv6 address
    // do no harm. The loop does not stop at a match, so the last matching entry wins.
    for (auto& entry : resolveOverrides) {
        auto prefix = endpoint.host + ":" + endpoint.port + ":";
        if (entry.compare(0, prefix.size(), prefix) == 0)
            address = entry.substr(prefix.size());
    }
    if (!address.empty()) {
        // Posted rather than called here, so that connect() and fail() run on the worker thread,
        // as they do after a DNS lookup.
        rsAsio::post(*io, [self, address] {
            rsBeast::error_code parseError;
            auto ip = rsAsio::ip::make_address(address, parseError);
            if (parseError)
                return self->fail("resolve", parseError);
            std::uint16_t port = static_cast<std::uint16_t>(std::stoi(self->endpoint.port));
            std::vector<rsTcp::endpoint> endpoints { rsTcp::endpoint(ip, port) };
            self->connect(endpoints);
        });
    } else {
        resolver->async_resolve(endpoint.host, endpoint.port, [self](rsBeast::error_code error, rsTcp::resolver::results_type results) {
            if (error)
                return self->fail("resolve", error);
            std::vector<rsTcp::endpoint> endpoints;
            for (auto& result : results)
                endpoints.push_back(result.endpoint());
            self->connect(endpoints);
        });
    }
    // The thread starts last because io->run() returns as soon as there is no work; the post or
    // the lookup above must already be pending. The done flag is set under the mutex so that
    // shutdown() cannot miss it.
    thread = std::thread([self] {
        self->io->run();
        std::lock_guard lock(self->doneMutex);
        self->done = true;
        self->doneCondition.notify_all();
    });
}

// Runs on the worker thread, posted by close() or the destructor. Setting finished before the
// cancel and the close keeps the aborted operations from being reported as failures. An open
// connection is handed to writeNext() instead, so queued messages can go out first.
void RechargeSocket::Impl::requestClose()
{
    closeRequested = true;
    if (!isOpen) {
        // Still connecting: give up the connection.
        finished = true;
        state = RechargeSocket::State::Closed;
        if (resolver)
            resolver->cancel();
        if (stream)
            rsBeast::get_lowest_layer(*stream).close();
        return;
    }
    writeNext();
}

// Gives the worker up to 2 s to run out of work by itself, then stops the io_context and joins. No
// thread exists when the URL was invalid, hence the joinable() check. The predicate also covers a
// worker that was done before the wait began.
void RechargeSocket::Impl::shutdown()
{
    if (!thread.joinable())
        return;
    {
        std::unique_lock lock(doneMutex);
        doneCondition.wait_for(lock, std::chrono::seconds(2), [this] { return done; });
    }
    io->stop();
    thread.join();
}

// Call only after shutdown() has joined the worker, since these objects are reset without a lock.
void RechargeSocket::Impl::teardown()
{
    // The stream and resolver first: closing them moves their pending operations onto the
    // io_context's queue. Destroying the io_context then destroys every handler still queued
    // (the ones posted after the worker ran out of work included), and the references to this
    // Impl that they hold with them.
    stream.reset();
    resolver.reset();
    io.reset();
}

std::shared_ptr<RechargeSocket> RechargeSocket::make(std::string url)
{
    // The constructor is private, so std::make_shared cannot reach it.
    auto socket = std::shared_ptr<RechargeSocket>(new RechargeSocket(std::move(url)));
    auto& config = Fnd::Environment::current().get<Fnd::Config>();
    socket->m_caFile = config.text("net.caFile");
    socket->m_resolve = config.textList("net.resolve");
    return socket;
}

RechargeSocket::RechargeSocket(std::string url)
    : m_url(std::move(url))
{
}

// Blocks the calling thread while the worker winds down. The local copy keeps the Impl alive
// through teardown(), which releases the queued handlers that refer to it.
RechargeSocket::~RechargeSocket()
{
    if (!m_impl)
        return;
    auto impl = m_impl;
    rsAsio::post(*impl->io, [impl] { impl->requestClose(); });
    impl->shutdown();
    impl->teardown();
}

RechargeSocket::State RechargeSocket::state() const
{
    return m_impl ? m_impl->state.load() : State::Idle;
}

void RechargeSocket::open()
{
    // A socket connects once: m_impl is never reset, so a second open() does nothing, even after a
    // failure. Reconnecting takes a new RechargeSocket.
    if (m_impl)
        return;
    m_impl = std::make_shared<Impl>(weak_from_this(), Fnd::RunLoop::main());
    m_impl->endpoint = rechargeSocketParse(m_url);
    if (!m_impl->endpoint.valid) {
        m_impl->state = State::Closed;
        // Reported in a later turn of the main loop, so the delegate is not called from inside
        // open(), just as with connection failures.
        Fnd::RunLoop::main().dispatchAsync([weakSelf = weak_from_this()] {
            auto self = weakSelf.lock();
            if (self && !self->m_closedByClient) {
                if (auto delegate = self->delegate())
                    delegate->webSocketDidFail(*self, "invalid URL " + self->m_url);
            }
        });
        return;
    }
    m_impl->start(m_caFile, m_resolve);
}

void RechargeSocket::send(std::string text)
{
    if (!m_impl)
        return;
    auto impl = m_impl;
    // The queue is touched on the worker thread, which is why the text is moved into a posted
    // handler. The first field tells the kinds apart: false for a text, true for a ping.
    rsAsio::post(*impl->io, [impl, text = std::move(text)]() mutable { impl->enqueue({ false, std::move(text) }); });
}

void RechargeSocket::sendPing()
{
    if (!m_impl)
        return;
    auto impl = m_impl;
    rsAsio::post(*impl->io, [impl] { impl->enqueue({ true, {} }); });
}

void RechargeSocket::close()
{
    // Set at once on the calling thread, ahead of the posted request, so events already waiting on
    // the main loop are dropped too.
    m_closedByClient = true;
    if (!m_impl)
        return;
    auto impl = m_impl;
    rsAsio::post(*impl->io, [impl] { impl->requestClose(); });
}

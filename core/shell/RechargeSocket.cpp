// The one file that wraps Boost.Beast's WebSocket over OpenSSL; it includes no UI header
// (OpenSSL declares a global `UI` type).
#include "core/shell/RechargeSocket.h"

#include "core/shell/RechargeSocketDelegate.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace {

namespace rsBeast = boost::beast;
namespace rsAsio = boost::asio;
using rsTcp = boost::asio::ip::tcp;
using rsStream = boost::beast::websocket::stream<boost::beast::ssl_stream<boost::beast::tcp_stream>>;

// Parts of a wss URL. The defaults stand when the URL names no port or path; valid stays false
// until a host and port are found.
struct RechargeSocketEndpoint {
    bool valid { false };
    std::string host;
    std::string port { "443" };
    std::string target { "/" };
};

RechargeSocketEndpoint rechargeSocketParse(const std::string& url)
{
    RechargeSocketEndpoint endpoint;
    const std::string scheme = "wss://";
    // Only the exact lower-case wss prefix is accepted; anything else returns with valid still
    // false.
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

// The connection itself, kept apart from RechargeSocket so that pending handlers can hold it
// without keeping the public object alive. Once start() has launched the thread, the queue, the
// flags and the stream are worked on by handlers running there, which is why they have no lock.
// Other threads must post to io and not touch them directly.
struct RechargeSocket::Impl : std::enable_shared_from_this<RechargeSocket::Impl> {
    enum class Event { Open, Fail, Close, Pong, Message };
    struct Outgoing {
        bool ping { false };
        std::string text;
    };

    Impl(std::weak_ptr<RechargeSocket> owner, Fnd::RunLoop& loop)
        : owner(std::move(owner))
        , loop(loop)
    {
    }

    // Weak, because RechargeSocket owns this object and a strong pointer back would form a cycle.
    std::weak_ptr<RechargeSocket> owner;
    Fnd::RunLoop& loop;
    rsAsio::io_context io;
    rsAsio::ssl::context tls { rsAsio::ssl::context::tls_client };
    std::optional<rsTcp::resolver> resolver;
    std::optional<rsStream> stream;
    rsBeast::flat_buffer buffer;
    RechargeSocketEndpoint endpoint;
    // Texts and pings waiting their turn, in the order they were posted. Items may gather here
    // before the connection is open.
    std::deque<Outgoing> queue;
    bool writing { false };
    bool isOpen { false };
    // Set by requestClose(); from then on deliver() is silent, and writeNext() closes the stream
    // when the queue runs empty.
    bool closeRequested { false };
    // True once the close handshake has begun. No further write may start, and the read loop
    // leaves the outcome to the close handler.
    bool closing { false };
    // Marks the end of the connection, so that only the first failure or close is reported.
    bool finished { false };
    // Atomic because RechargeSocket::state() reads it from the caller's thread while handlers
    // change it.
    std::atomic<RechargeSocket::State> state { RechargeSocket::State::Idle };
    std::thread thread;
    std::mutex doneMutex;
    std::condition_variable doneCondition;
    // Guarded by doneMutex; tells shutdown() that io.run() has returned.
    bool done { false };

    // Carries an event from the I/O thread to the run loop, where the delegate is called. The
    // lambda captures only a weak owner, so a queued event neither prolongs the socket's life nor
    // reaches a destroyed one.
    void deliver(Event event, std::string text = {}, int code = 0)
    {
        if (closeRequested)
            return;
        loop.dispatchAsync([weakOwner = owner, event, text = std::move(text), code] {
            auto socket = weakOwner.lock();
            // Tested again here because close() may have been called after the event was queued.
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
                // The last argument is true when a close code came with the frame: 1000 gives
                // true, 0 gives false.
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

    // Ends the connection on an error. Closing the lowest layer makes other pending operations
    // complete with errors of their own, and their calls to this method return at the finished
    // test.
    void fail(const std::string& what, rsBeast::error_code error)
    {
        if (finished)
            return;
        finished = true;
        state = RechargeSocket::State::Closed;
        deliver(Event::Fail, what + ": " + error.message());
        if (stream)
            rsBeast::get_lowest_layer(*stream).close();
    }

    // Prepares TLS, queues the first step and then starts the thread. The endpoint must already be
    // filled in, since both the override lookup and the resolver read it.
    void start(const std::string& caFile, const std::vector<std::string>& resolveOverrides)
    {
        tls.set_verify_mode(rsAsio::ssl::verify_peer);
        rsBeast::error_code error;
        if (caFile.empty())
            tls.set_default_verify_paths(error);
        else
            tls.load_verify_file(caFile, error);
        // An unusable CA file is only logged here; peer verification stays on, so the handshake
        // decides whether the connection can go ahead.
        if (error)
            Fnd::log("WebSocket: CA file not usable: " + error.message());
        stream.emplace(io, tls);
        resolver.emplace(io);
        state = RechargeSocket::State::Connecting;

        auto self = shared_from_this();
        std::string address;
        // An override reads host:port:address. For host "h" and port "443" the prefix is "h:443:"
        // and whatever follows is the address; if several entries match, the last one wins.
        for (auto& entry : resolveOverrides) {
            auto prefix = endpoint.host + ":" + endpoint.port + ":";
            if (entry.compare(0, prefix.size(), prefix) == 0)
                address = entry.substr(prefix.size());
        }
        // An override replaces only the name lookup. The TLS name check and the Host header still
        // use endpoint.host.
        if (!address.empty()) {
            // Posted and not run directly, so that a failure or the connect happens on the I/O
            // thread, as it does after a real lookup.
            rsAsio::post(io, [self, address] {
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
        // Started last because run() returns as soon as there is no work; one of the branches
        // above has already queued some. The thread's own self keeps this object alive until run()
        // ends.
        thread = std::thread([self] {
            self->io.run();
            std::lock_guard lock(self->doneMutex);
            self->done = true;
            self->doneCondition.notify_all();
        });
    }

    // Tries the endpoints, then does the TLS handshake, then passes on to handshake(). Each step
    // begins in the handler of the one before it, and an error at any step ends in fail().
    void connect(const std::vector<rsTcp::endpoint>& endpoints)
    {
        // A close may have arrived while the lookup result was already waiting to be handled, too
        // late to cancel it.
        if (closeRequested) {
            finished = true;
            state = RechargeSocket::State::Closed;
            return;
        }
        auto self = shared_from_this();
        // One 30-second limit spans both the TCP connect and the TLS handshake, as it is not
        // lifted until handshake().
        rsBeast::get_lowest_layer(*stream).expires_after(std::chrono::seconds(30));
        rsBeast::get_lowest_layer(*stream).async_connect(endpoints, [self](rsBeast::error_code error, const rsTcp::endpoint&) {
            if (error)
                return self->fail("connect", error);
            auto& ssl = self->stream->next_layer();
            // The server name travels in the first TLS message, so it has to be set before
            // async_handshake; servers with several certificates choose by it.
            if (!SSL_set_tlsext_host_name(ssl.native_handle(), self->endpoint.host.c_str()))
                return self->fail("SNI", rsBeast::error_code(static_cast<int>(::ERR_get_error()), rsAsio::error::get_ssl_category()));
            // Verifying the peer checks the certificate chain; this callback adds the check that
            // the certificate belongs to the host asked for.
            ssl.set_verify_callback(rsAsio::ssl::host_name_verification(self->endpoint.host));
            ssl.async_handshake(rsAsio::ssl::stream_base::client, [self](rsBeast::error_code error) {
                if (error)
                    return self->fail("TLS handshake", error);
                self->handshake();
            });
        });
    }

    // Upgrades the TLS stream to a WebSocket and, on success, starts the read loop and releases
    // the queued writes.
    void handshake()
    {
        auto self = shared_from_this();
        // The WebSocket stream brings its own timers, and the TCP limit has to be off or it would
        // cut a healthy connection after 30 seconds.
        rsBeast::get_lowest_layer(*stream).expires_never();
        stream->set_option(rsBeast::websocket::stream_base::timeout::suggested(rsBeast::role_type::client));
        // The stream stores this callback and is itself a member here, so a shared self would be a
        // cycle. Beast calls it while a read is in progress, which the read loop provides.
        stream->control_callback([weak = weak_from_this()](rsBeast::websocket::frame_type kind, rsBeast::string_view) {
            if (kind != rsBeast::websocket::frame_type::pong)
                return;
            if (auto self = weak.lock())
                self->deliver(Event::Pong);
        });
        // The port is named only when it is not the default: "h" for 443, "h:8443" for 8443.
        std::string host = endpoint.host + (endpoint.port == "443" ? "" : ":" + endpoint.port);
        stream->async_handshake(host, endpoint.target, [self](rsBeast::error_code error) {
            if (error)
                return self->fail("WebSocket handshake", error);
            self->isOpen = true;
            self->state = RechargeSocket::State::Open;
            self->deliver(Event::Open);
            self->read();
            // Sends what was queued while connecting, or begins the close if one was requested and
            // nothing waits.
            self->writeNext();
        });
    }

    // Keeps one read pending at a time: each handler starts the next read after it has passed its
    // message on.
    void read()
    {
        auto self = shared_from_this();
        stream->async_read(buffer, [self](rsBeast::error_code error, std::size_t) {
            if (error) {
                // Either the end was already recorded, or our own close is under way and its
                // handler will set the final state.
                if (self->finished || self->closing)
                    return;
                self->finished = true;
                self->state = RechargeSocket::State::Closed;
                // The peer closed with a proper close frame, so its code and reason are reported;
                // any other error counts as a failure.
                if (error == rsBeast::websocket::error::closed) {
                    auto& reason = self->stream->reason();
                    self->deliver(Event::Close, std::string(reason.reason.c_str()), static_cast<int>(reason.code));
                } else {
                    self->deliver(Event::Fail, "read: " + error.message());
                    rsBeast::get_lowest_layer(*self->stream).close();
                }
                return;
            }
            self->deliver(Event::Message, rsBeast::buffers_to_string(self->buffer.data()));
            // async_read appends to the buffer, so without this the next message would arrive with
            // the previous one in front of it.
            self->buffer.consume(self->buffer.size());
            self->read();
        });
    }

    void enqueue(Outgoing item)
    {
        queue.push_back(std::move(item));
        writeNext();
    }

    // Starts the next write if none is running, since Beast allows only one at a time. With "a"
    // and "b" queued, "a" goes out first, and its handler clears writing and calls back here for
    // "b".
    void writeNext()
    {
        if (!isOpen || writing || finished || closing)
            return;
        auto self = shared_from_this();
        if (queue.empty()) {
            // The close waits for an empty queue, so texts sent before close() still go out ahead
            // of the close frame.
            if (!closeRequested)
                return;
            closing = true;
            state = RechargeSocket::State::Closing;
            stream->async_close(rsBeast::websocket::close_code::normal, [self](rsBeast::error_code) {
                self->finished = true;
                self->state = RechargeSocket::State::Closed;
            });
            return;
        }
        writing = true;
        // Asio does not copy the bytes, so the item is shared with the completion handler and
        // lives until the write has ended.
        auto item = std::make_shared<Outgoing>(std::move(queue.front()));
        queue.pop_front();
        auto done = [self, item](rsBeast::error_code error, auto&&...) {
            self->writing = false;
            if (error)
                return self->fail("write", error);
            self->writeNext();
        };
        if (item->ping) {
            stream->async_ping({}, [done](rsBeast::error_code error) { done(error); });
        } else {
            stream->text(true);
            stream->async_write(rsAsio::buffer(item->text), [done](rsBeast::error_code error, std::size_t) { done(error); });
        }
    }

    // Runs on the I/O thread. An open connection is closed through the queue; one still connecting
    // is cut off, and finished is set first so that the aborted steps report nothing.
    void requestClose()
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

    // Called from the owner's destructor. Waits up to two seconds for the connection to wind down
    // by itself, then stops whatever is left, such as a close the peer never answers, and joins.
    // The thread is not joinable if the URL was invalid and start() never ran.
    void shutdown()
    {
        if (!thread.joinable())
            return;
        {
            std::unique_lock lock(doneMutex);
            doneCondition.wait_for(lock, std::chrono::seconds(2), [this] { return done; });
        }
        io.stop();
        thread.join();
    }
};

// Reads the CA file and the address overrides once, here, so later configuration changes do not
// affect this socket.
std::shared_ptr<RechargeSocket> RechargeSocket::make(std::string url)
{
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

// Blocks until the I/O thread has ended, which can include the two-second wait. The local pointer
// keeps the connection object in place throughout.
RechargeSocket::~RechargeSocket()
{
    if (!m_impl)
        return;
    auto impl = m_impl;
    rsAsio::post(impl->io, [impl] { impl->requestClose(); });
    impl->shutdown();
}

RechargeSocket::State RechargeSocket::state() const
{
    return m_impl ? m_impl->state.load() : State::Idle;
}

// Works once per socket: m_impl is not cleared by close(), so connecting again takes a new object.
// The socket must be held by a shared_ptr, or the weak pointers taken here would be empty.
void RechargeSocket::open()
{
    if (m_impl)
        return;
    m_impl = std::make_shared<Impl>(weak_from_this(), Fnd::RunLoop::main());
    m_impl->endpoint = rechargeSocketParse(m_url);
    if (!m_impl->endpoint.valid) {
        m_impl->state = State::Closed;
        // Dispatched and not called directly, so the delegate hears of a bad URL after open() has
        // returned, as with other failures.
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

// Dropped if open() has not been called. After that the text is handed to the I/O thread, where it
// waits in the queue until the handshake is done.
void RechargeSocket::send(std::string text)
{
    if (!m_impl)
        return;
    auto impl = m_impl;
    rsAsio::post(impl->io, [impl, text = std::move(text)]() mutable { impl->enqueue({ false, std::move(text) }); });
}

void RechargeSocket::sendPing()
{
    if (!m_impl)
        return;
    auto impl = m_impl;
    rsAsio::post(impl->io, [impl] { impl->enqueue({ true, {} }); });
}

void RechargeSocket::close()
{
    // Set before anything is posted, so events already waiting on the run loop are dropped too.
    // The delegate therefore gets no webSocketDidClose for a close it asked for.
    m_closedByClient = true;
    if (!m_impl)
        return;
    auto impl = m_impl;
    rsAsio::post(impl->io, [impl] { impl->requestClose(); });
}

#pragma once

// The state of an open recharge socket, shared by RechargeSocket's own .cpp files and included by
// nothing else: it includes Boost.Beast and OpenSSL (so no UI header may come with it). The
// WebSocket operations are compiled in files of their own (RechargeSocketConnect.cpp,
// RechargeSocketHandshake.cpp, RechargeSocketRead.cpp, RechargeSocketWrite.cpp,
// RechargeSocketClose.cpp), so that no file instantiates all of Beast.

#include "shell/RechargeSocket.h"

#include "platform/foundation/Forward.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace rsBeast = boost::beast;
namespace rsAsio = boost::asio;
using rsTcp = boost::asio::ip::tcp;
using rsStream = boost::beast::websocket::stream<boost::beast::ssl_stream<boost::beast::tcp_stream>>;

struct RechargeSocketEndpoint {
    bool valid { false };
    std::string host;
    std::string port { "443" };
    std::string target { "/" };
};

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

    std::weak_ptr<RechargeSocket> owner;
    Fnd::RunLoop& loop;
    // Made with the Impl, destroyed by teardown() once the worker has stopped.
    std::optional<rsAsio::io_context> io { std::in_place };
    rsAsio::ssl::context tls { rsAsio::ssl::context::tls_client };
    std::optional<rsTcp::resolver> resolver;
    std::optional<rsStream> stream;
    rsBeast::flat_buffer buffer;
    RechargeSocketEndpoint endpoint;
    std::deque<Outgoing> queue;
    bool writing { false };
    bool isOpen { false };
    bool closeRequested { false };
    bool closing { false };
    bool finished { false };
    std::atomic<RechargeSocket::State> state { RechargeSocket::State::Idle };
    std::thread thread;
    std::mutex doneMutex;
    std::condition_variable doneCondition;
    bool done { false };

    void deliver(Event event, std::string text = {}, int code = 0);
    void fail(const std::string& what, rsBeast::error_code error);
    void start(const std::string& caFile, const std::vector<std::string>& resolveOverrides);
    void connect(const std::vector<rsTcp::endpoint>& endpoints);
    void handshake();
    void read();
    void enqueue(Outgoing item);
    void writeNext();
    void sendClose();
    void requestClose();
    void shutdown();
    void teardown();
};

#pragma once

// The state of a running server, shared by the server's own .cpp files (Server*.cpp) only.

#include "sandbox/ProtocolKeys.h"
#include "sandbox/Reply.h"
#include "sandbox/Server.h"
#include "sandbox/ServerNet.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

namespace Sandbox {

struct Server::Impl {
    struct Outcome {
        bool refuse { false };
        bool hold { false };
        bool close { false }; // after the reply
        Reply reply;
    };

    Options options;
    std::filesystem::path folder;
    std::optional<ProtocolKeys> keys;
    std::string paymentNoticeKey;
    HandlerRegistry* handlers { nullptr };
    std::unique_ptr<ServerNet::asio::ssl::context> tlsContext;
    std::unique_ptr<Database> database;
    const Clock* clock { nullptr };
    std::filesystem::path workDir;
    Ports ports;
    std::atomic<bool> running { false };

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<RecordedRequest> records; // the last options.recordLimit, within options.recordByteLimit
    size_t recordBytes { 0 }; // what `records` takes
    size_t recordCount { 0 }; // every request recorded since the last clearRequests
    std::vector<std::string> unimplementedActions;
    std::vector<std::string> standInActions;
    std::vector<FaultRule> faults;
    size_t heldTotal { 0 };
    std::vector<std::pair<ServerNet::WebSocketPeer*, int>> subscriptions;
    std::deque<std::string> socketMessages; // the last options.recordLimit, within options.recordByteLimit
    size_t socketMessageBytes { 0 };

    // Server thread only.
    // The latest session key of each client address, the most recent last; a report without a
    // key token is opened with its sender's only.
    std::vector<std::pair<std::string, std::string>> sessionKeys;
    static constexpr size_t sessionKeyClients = 256;
    size_t openConnections { 0 };
    std::vector<ServerNet::asio::steady_timer*> heldTimers;
    std::vector<std::weak_ptr<ServerNet::WebSocketPeer>> peers;
    // Connections waiting for a request, the longest waiting first; `close` ends one.
    struct Waiting {
        bool idle { true }; // no byte of the request yet
        bool closing { false };
        std::function<void()> close;
    };
    std::list<Waiting> waiting;
    size_t waitingLimit { 1 }; // options.waitingConnectionLimit within the descriptors

    std::unique_ptr<ServerNet::asio::io_context> io;
    std::thread thread;


    template<class Predicate>
    bool waitFor(std::chrono::milliseconds timeout, Predicate predicate) const
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, predicate);
    }

    std::optional<FaultRule> takeFault(const RecordedRequest& record);
    // The body is let go once its fields are taken from it.
    void decodeApi(ServerNet::HttpRequest& request, RecordedRequest& record, const std::string& client);
    Reply dispatch(RecordedRequest& record);
    // A form post to the web or h5 host: its fields are kept on the record; the route answers.
    Reply webPost(const ServerNet::HttpRequest& request, RecordedRequest& record);
    // A payment company's notice of a paid order (PaymentNotices), from the loopback address only;
    // a recharge it pays is announced on the recharge WebSocket.
    Reply paymentNotice(const ServerNet::HttpRequest& request, RecordedRequest& record, const std::string& client);
    // The host a request names, in lower case and without its port; its path, without the query.
    static std::string hostOf(const ServerNet::HttpRequest& request);
    static std::string pathOf(const ServerNet::HttpRequest& request);
    // What the body of a request may hold, told from its header (see Options::bodyLimit).
    size_t bodyLimitFor(const ServerNet::HttpRequest& request) const;
    // `client`: the sender's address.
    Outcome process(ServerNet::HttpRequest& request, bool tls, const std::string& client);
    // Keeps a request in the bounded record (summarising large bodies); under `mutex`.
    void keepRecord(RecordedRequest record);
    // Adds an action word to a report of them (its first 256 bytes): any word while the report
    // holds fewer than options.recordLimit, then only words it lacks, up to twice as many.
    void noteAction(std::vector<std::string>& words, const std::string& action) const;
    // A text as kept in the record: whole up to `whole` bytes, else its first bytes.
    std::string summary(std::string text, size_t whole) const;
    std::string summary(std::string text) const { return summary(std::move(text), options.recordBodyLimit); }
    // Cuts the texts of a record larger than `whole` bytes to their first bytes.
    void summarise(RecordedRequest& record, size_t whole) const;
    // The bytes a record takes in memory.
    static size_t recordCost(const RecordedRequest& record);
    // 413 when a form's fields or an upload's parts are past options.fieldLimit; counted from
    // their separators, before any is kept.
    std::optional<Reply> fieldBoundRefusal(const ServerNet::HttpRequest& request, const std::string& contentType) const;
    // Connections opened and closed, for the memory given back when the last one closes.
    void connectionOpened() { ++openConnections; }
    void connectionClosed();
    // A connection starts waiting for a request: past waitingLimit, the oldest idle one (else the
    // oldest waiting one) is closed first. stopWaiting when the head is complete or the
    // connection ends.
    std::list<Waiting>::iterator startWaiting(bool idle, std::function<void()> close);
    void stopWaiting(std::list<Waiting>::iterator entry) { waiting.erase(entry); }
    // Closes the oldest idle waiting connection, else the oldest waiting one; false when none is.
    bool shedWaiting();
    void addPeer(const std::shared_ptr<ServerNet::WebSocketPeer>& peer) { peers.push_back(peer); }
    void removePeer(ServerNet::WebSocketPeer* peer);
    // The client's texts: {"api":1,"who":"<uid>"} subscribes, {"api":-1,"who":"<uid>"} ends it.
    void onSocketText(ServerNet::WebSocketPeer& peer, const std::string& text);
    std::string locateCatalogue();
    // {"msg":order,"from":"server"}: a paid recharge order as the recharge WebSocket tells it.
    static std::string rechargeAnnouncement(std::string_view order);
};

// A connection's place among those waiting for a request, from its start until its head is
// complete or it ends.
class WaitingConnection {
public:
    WaitingConnection(Server::Impl& impl, bool idle, std::function<void()> close)
        : m_impl(impl)
        , m_entry(impl.startWaiting(idle, std::move(close)))
    {
    }
    ~WaitingConnection() { end(); }
    WaitingConnection(const WaitingConnection&) = delete;
    WaitingConnection& operator=(const WaitingConnection&) = delete;

    // The first bytes of the head have come: no longer idle.
    void headStarted() { m_entry->idle = false; }
    void end()
    {
        if (m_waiting)
            m_impl.stopWaiting(m_entry);
        m_waiting = false;
    }

private:
    Server::Impl& m_impl;
    std::list<Server::Impl::Waiting>::iterator m_entry;
    bool m_waiting { true };
};

namespace ServerNet {
// A whole file as text; throws std::runtime_error.
}

}

#pragma once

#include "platform/foundation/Forward.h"
#include "sandbox/Fault.h"
#include "sandbox/Forward.h"
#include "sandbox/RecordedRequest.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Sandbox {

// The local platform server of the tests and the demo: HTTPS, HTTP and the recharge
// WebSocket on one thread. Every method may be called from any thread.
class Server {
public:
    struct Options {
        std::string address { "127.0.0.1" };
        std::uint16_t tlsPort { 0 }; // 0: any free port
        std::uint16_t httpPort { 0 };
        // The sandbox/ folder (testdata/ and data/ inside); found from the working folder,
        // the executable's folder or $ZENTHO_SANDBOX_DIR when empty.
        std::filesystem::path folder {};
        // A database file to copy instead of the seeded catalogue.
        std::filesystem::path templateDatabase {};
        // When set, the database the server uses and keeps: made from the catalogue (or the
        // template) when the file does not exist yet or was made from another catalogue (the
        // file "<databaseFile>.catalogue" names it). Otherwise each start uses a fresh copy.
        std::filesystem::path databaseFile {};
        // Where catalogue templates are kept between runs; empty: a per-user folder in the
        // temporary folder. Used only when it is a directory of this user's, closed to others
        // (0700); otherwise the templates are made in the instance's own folder.
        std::filesystem::path templateCache {};

        // Deadlines of a connection: the first byte of a request (an idle keep-alive
        // connection included), the rest of its header (and a TLS handshake), its body.
        // None applies to a held reply or an open WebSocket.
        std::chrono::milliseconds idleTimeout { 60'000 };
        std::chrono::milliseconds headerTimeout { 10'000 };
        std::chrono::milliseconds bodyTimeout { 30'000 };
        // Request line and headers together (431 past it), and a body (413 past it, told from
        // the header before the body is read): an API request's or upload's up to `bodyLimit`,
        // a payment notice's up to `noticeBodyLimit`, any other (a page's form) up to
        // `formBodyLimit`.
        size_t headerLimit { 16 * 1024 };
        size_t bodyLimit { 32 * 1024 * 1024 };
        size_t noticeBodyLimit { 4 * 1024 };
        size_t formBodyLimit { 16 * 1024 };
        // The fields of a form, the parts of an upload (413 past it, counted before any is kept)
        // and the fields of a signed query (refused past it).
        size_t fieldLimit { 1000 };
        // The record: the last `recordLimit` requests and WebSocket texts; an uploaded file, a
        // reply body or a decoded field's value larger than `recordBodyLimit` is kept as its size
        // and first bytes; a longer WebSocket text, field name or signed query as its first bytes.
        // The requests kept take `recordByteLimit` bytes at most: the oldest go first, and a
        // request larger on its own keeps only the first bytes of each of its texts.
        size_t recordLimit { 1000 };
        size_t recordBodyLimit { 64 * 1024 };
        size_t recordByteLimit { 8 * 1024 * 1024 };
        // Connections waiting for a request (idle, or with its head not yet complete, a TLS
        // handshake included): past this many, the oldest idle one is closed, else the oldest
        // waiting one. Lowered to half the descriptors the process may open.
        size_t waitingConnectionLimit { 512 };
    };
    struct Ports {
        std::uint16_t tls { 0 };
        std::uint16_t http { 0 };
    };

    // Declares the built-in actions (registerBuiltinHandlers); throws std::logic_error naming a
    // word that two groups declare.
    Server();
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds, starts the server thread and returns the ports; throws std::runtime_error.
    Ports start(Options options);
    Ports start() { return start(Options()); }
    // Closes every connection, drops held replies and joins the thread. Safe to repeat.
    void stop();
    bool isRunning() const;
    Ports ports() const;

    // The test data the client is configured with.
    static std::filesystem::path findFolder();
    std::filesystem::path caFile() const; // the test CA certificate (PEM)
    std::string publicKeyBase64() const; // the request public key, one line
    std::string salt() const;
    // The key the payment companies' notices of paid orders carry; new on each start.
    std::string paymentNoticeKey() const;
    // The settings that point a client process at this running instance (its --config file:
    // `zentho-sandbox --client-settings FILE` writes them for scripts/run): endpoints, backup
    // hosts and words, host names resolved to loopback, the CA, key and salt.
    Fnd::Json clientSettings() const;

    // Actions answered by this instance; starts with the built-in ones.
    HandlerRegistry& handlers();
    // The handlers' "now": the real clock unless set or given a source.
    Clock& clock();
    // Runs `work` on the server thread with this instance's catalogue and waits for it.
    void withDatabase(const std::function<void(Database&)>& work);

    std::vector<RecordedRequest> requests() const;
    // Action words that reached no handler, in arrival order (their first 256 bytes; past
    // Options::recordLimit words, only words not yet listed, up to twice as many).
    std::vector<std::string> unimplemented() const;
    // Action words answered by a stand-in (HandlerTable::addStandIn, or a test's
    // HandlerRegistry::addStandIn), in arrival order, kept alike.
    std::vector<std::string> standIns() const;
    // Forgets the requests, unimplemented actions and stand-ins reached so far.
    void clearRequests();
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;

    void setFault(FaultRule rule);
    void clearFaults();
    size_t heldCount() const;
    bool waitForHeld(size_t count, std::chrono::milliseconds timeout) const;
    // Sends every held reply.
    void releaseHeld();

    // Uids subscribed on the recharge WebSocket (one entry per open subscription).
    std::vector<int> subscribers() const;
    // Waits until exactly `count` subscriptions are open.
    bool waitForSubscribers(size_t count, std::chrono::milliseconds timeout) const;
    // Texts received on the WebSocket, in arrival order.
    std::vector<std::string> webSocketMessages() const;
    // Tells every socket subscribed for `uid` that `order` is paid: {"msg":order,"from":"server"}.
    // Returns how many sockets it was sent to.
    size_t announceRecharge(int uid, std::string_view order);
    // Sends any text to the sockets subscribed for `uid`.
    size_t sendToSubscribers(int uid, std::string text);

    struct Impl; // opaque; public only for the server's own helpers

private:
    std::unique_ptr<Impl> m_impl;
    std::unique_ptr<HandlerRegistry> m_handlers;
    std::unique_ptr<Clock> m_clock;
};

}

#pragma once

#include <memory>
#include <string>
#include <vector>

class RechargeSocketDelegate;

// A TLS WebSocket client ("wss://host[:port]/path") on a worker thread of its own. The server
// certificate is verified against the configured CA file ("net.caFile"; empty: the system's
// store) with the host name checked and SNI sent; "net.resolve" entries ("host:port:address")
// map host names without DNS. Events reach the delegate on the main run loop. Texts and pings
// sent before the socket opened wait for it; close() sends what is queued first, then the
// close frame. Made and used on the main thread. Destroying it closes the connection, waits for
// the worker (2 s at most) and frees whatever the connection still held, queued handlers included.
class RechargeSocket : public std::enable_shared_from_this<RechargeSocket> {
public:
    enum class State { Idle, Connecting, Open, Closing, Closed };

    // The configured CA file and resolver overrides are read here.
    static std::shared_ptr<RechargeSocket> make(std::string url);
    ~RechargeSocket();
    RechargeSocket(const RechargeSocket&) = delete;
    RechargeSocket& operator=(const RechargeSocket&) = delete;

    State state() const;

    void setDelegate(std::weak_ptr<RechargeSocketDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<RechargeSocketDelegate> delegate() const { return m_delegate.lock(); }

    // Replace the configured values before open().
    void setCaFile(std::string path) { m_caFile = std::move(path); }
    void setResolveOverrides(std::vector<std::string> entries) { m_resolve = std::move(entries); }

    void open();
    void send(std::string text);
    void sendPing();
    // Sends what is queued, then closes; the delegate hears nothing more.
    void close();

    // The connection's state, watched by tests to see it freed with the socket (empty before open()).
    std::weak_ptr<const void> implementation() const { return m_impl; }

    struct Impl; // opaque; public only for the wrapper's own helpers

private:
    explicit RechargeSocket(std::string url);

    std::string m_url;
    std::string m_caFile;
    std::vector<std::string> m_resolve;
    std::weak_ptr<RechargeSocketDelegate> m_delegate;
    bool m_closedByClient { false };
    std::shared_ptr<Impl> m_impl;
};

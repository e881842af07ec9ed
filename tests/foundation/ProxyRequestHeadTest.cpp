/*
 * Feeds raw proxy request heads to the parser and compares the target and the rewritten head it
 * returns, byte for byte. Requests with an absolute http address are to be forwarded; a CONNECT is
 * to become a tunnel.
 */
#include "platform/foundation/ProxyRequestHead.h"

#include <gtest/gtest.h>

namespace {

TEST(ProxyRequestHeadTest, ForwardedHeadsAreInOriginFormWithoutHopByHopHeaders)
{
    struct Case {
        std::string head;
        std::string host;
        std::uint16_t port;
        std::string forwarded;
    };
    // The target comes from the address, not from the client's Host: "other" gives way to a.test,
    // with port 80 left out and 8080 kept. An empty path becomes "/", and x-private is dropped
    // because Connection names it, in whatever case.
    const Case cases[] {
        { "GET http://a.test/x?q=1#frag HTTP/1.1\r\nHost: other\r\nAccept: */*\r\n\r\n", "a.test", 80,
            "GET /x?q=1 HTTP/1.1\r\nHost: a.test\r\nAccept: */*\r\nConnection: close\r\n\r\n" },
        { "POST http://a.test:8080?q HTTP/1.0\r\nProxy-Connection: keep-alive\r\nKeep-Alive: 5\r\n"
          "Proxy-Authorization: Basic x\r\nContent-Length: 3\r\n\r\n",
            "a.test", 8080, "POST /?q HTTP/1.0\r\nHost: a.test:8080\r\nContent-Length: 3\r\nConnection: close\r\n\r\n" },
        { "GET http://[::1]:81/ HTTP/1.1\r\nConnection: keep-alive, X-Private\r\nx-private: 1\r\nTE: trailers\r\n"
          "Upgrade: websocket\r\nCookie: c=1\r\n\r\n",
            "::1", 81, "GET / HTTP/1.1\r\nHost: [::1]:81\r\nCookie: c=1\r\nConnection: close\r\n\r\n" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.head);
        auto parsed = Fnd::ProxyRequestHead::parse(item.head);
        EXPECT_EQ(parsed.kind, Fnd::ProxyRequestHead::Kind::Forward) << parsed.refusal;
        EXPECT_EQ(parsed.host, item.host);
        EXPECT_EQ(parsed.port, item.port);
        EXPECT_EQ(parsed.forwardHead, item.forwarded);
    }
    auto tunnel = Fnd::ProxyRequestHead::parse("CONNECT [::1]:443 HTTP/1.1\r\n\r\n");
    EXPECT_EQ(tunnel.kind, Fnd::ProxyRequestHead::Kind::Tunnel);
    EXPECT_EQ(tunnel.host, "::1");
    EXPECT_EQ(tunnel.port, 443);
}

}

/*
 * Checks how a proxy request head is parsed: what is forwarded or tunnelled, to which host and
 * port, and which heads are refused. Each test builds heads as text around one shared credentials
 * value and compares the parsed fields exactly, so header order and line ends in the expected text
 * matter.
 */
#include "platform/web/ProxyRequestHead.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* credentials = "d2OwUmOtN0QjwD==";
// Carries its own line end, so it can be joined between other headers or doubled as it is.
const std::string authorization = std::string("Proxy-Authorization: Basic ") + credentials + "\r\n";

TEST(ProxyRequestHeadTest, ForwardedHeadsAreInOriginFormWithoutHopByHopHeaders)
{
    struct Case {
        std::string head;
        std::string host;
        std::uint16_t port;
        std::string forwarded;
    };
    // The Host header is rebuilt from the target: "other" gives way to a.test, port 80 is left out
    // and 8080 is kept. A target without a path gets "/", so "?q" becomes "/?q", and the fragment
    // is dropped. In the last case Connection names X-Private, so x-private goes too, whatever its
    // letter case.
    const Case cases[] {
        { "GET http://a.test/x?q=1#frag HTTP/1.1\r\nHost: other\r\n" + authorization + "Accept: */*\r\n\r\n", "a.test", 80,
            "GET /x?q=1 HTTP/1.1\r\nHost: a.test\r\nAccept: */*\r\nConnection: close\r\n\r\n" },
        { "POST http://a.test:8080?q HTTP/1.0\r\nProxy-Connection: keep-alive\r\nKeep-Alive: 5\r\n"
          + authorization + "Content-Length: 3\r\n\r\n",
            "a.test", 8080, "POST /?q HTTP/1.0\r\nHost: a.test:8080\r\nContent-Length: 3\r\nConnection: close\r\n\r\n" },
        { "GET http://[::1]:81/ HTTP/1.1\r\nConnection: keep-alive, X-Private\r\nx-private: 1\r\nTE: trailers\r\n" + authorization +
          "Upgrade: websocket\r\nCookie: c=1\r\n\r\n",
            "::1", 81, "GET / HTTP/1.1\r\nHost: [::1]:81\r\nCookie: c=1\r\nConnection: close\r\n\r\n" },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.head);
        auto parsed = Web::ProxyRequestHead::parse(item.head, credentials);
        EXPECT_EQ(parsed.kind, Web::ProxyRequestHead::Kind::Forward) << parsed.refusal;
        EXPECT_EQ(parsed.host, item.host);
        EXPECT_EQ(parsed.port, item.port);
        EXPECT_EQ(parsed.forwardHead, item.forwarded);
    }
    // The brackets belong to the target's syntax only; the parsed host is the bare address.
    auto tunnel = Web::ProxyRequestHead::parse("CONNECT [::1]:443 HTTP/1.1\r\n" + authorization + "\r\n", credentials);
    EXPECT_EQ(tunnel.kind, Web::ProxyRequestHead::Kind::Tunnel);
    EXPECT_EQ(tunnel.host, "::1");
    EXPECT_EQ(tunnel.port, 443);
}

TEST(ProxyRequestHeadTest, OnlyAHeadWithTheCredentialsIsServed)
{
    const std::string request = "CONNECT a.test:443 HTTP/1.1\r\n";
    struct Case {
        std::string headers;
        bool authorized;
    };
    // Scheme and header name match in any letter case and spaces around the value are ignored, but
    // the value itself must match exactly. Two such headers are refused even when both are right.
    const Case cases[] {
        { authorization, true },
        { "proxy-authorization:   basic   d2OwUmOtN0QjwD==  \r\n", true },
        { "Proxy-Authorization:Basic d2OwUmOtN0QjwD==\r\n", true },
        { "", false },
        { "Proxy-Authorization: Basic d2ViOnNlY3JldB==\r\n", false },
        { "Proxy-Authorization: Basic d2ViOnNlY3JldA\r\n", false },
        { "Proxy-Authorization: Basic d2OwUmOtN0QjwD==x\r\n", false },
        { "Proxy-Authorization: Bearer d2OwUmOtN0QjwD==\r\n", false },
        { "Proxy-Authorization: d2OwUmOtN0QjwD==\r\n", false },
        { "Authorization: Basic d2OwUmOtN0QjwD==\r\n", false },
        { authorization + authorization, false },
        { "Proxy-Authorization: Basic x\r\n" + authorization, false },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.headers);
        auto parsed = Web::ProxyRequestHead::parse(request + item.headers + "\r\n", credentials);
        EXPECT_EQ(parsed.authorized, item.authorized);
        EXPECT_EQ(
            parsed.kind, item.authorized ? Web::ProxyRequestHead::Kind::Tunnel : Web::ProxyRequestHead::Kind::Refused);
        // The status reads 400 for an accepted head too, so it means something only together with
        // the kind.
        EXPECT_EQ(parsed.refusalStatus, item.authorized ? 400 : 407);
    }
    // Without credentials to match, nothing passes; a malformed head with them is the engine's.
    EXPECT_FALSE(Web::ProxyRequestHead::parse(request + "Proxy-Authorization: Basic \r\n\r\n", "").authorized);
    // A target without a host is malformed for a proxy; with the right credentials that gives 400,
    // not 407.
    auto malformed = Web::ProxyRequestHead::parse("GET / HTTP/1.1\r\n" + authorization + "\r\n", credentials);
    EXPECT_TRUE(malformed.authorized);
    EXPECT_EQ(malformed.refusalStatus, 400);
}

}

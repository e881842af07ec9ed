/*
 * Drives the server side of a SOCKS5 handshake without sockets. The helpers build the client's
 * messages: greeting, login, then connect request. Tests put them in a buffer and call feed(),
 * which takes a finished message off its front and says whether to answer, wait for more, refuse
 * or connect. One test feeds single bytes to cover split messages, the other a whole conversation
 * at once.
 */
#include "platform/foundation/Base64.h"
#include "platform/web/SocksHandshake.h"

#include <gtest/gtest.h>

namespace {

using Web::SocksHandshake;

// Appends value by value because the messages contain zero bytes, which would end a plain C
// string.
std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int value : values)
        text += static_cast<char>(value);
    return text;
}

// Version 5 with two methods offered: 0 for no login and 2 for user name and password.
const std::string greeting = bytes({ 5, 2, 0, 2 });
// Each length is sent as one byte, so user and password can be at most 255 bytes long.
std::string login(const std::string& user, const std::string& password)
{
    return bytes({ 1, static_cast<int>(user.size()) }) + user + bytes({ static_cast<int>(password.size()) }) + password;
}
const std::string goodLogin = login("web", "secret");
// Address type 3 is a host name with its length in front. The port goes high byte first: 443
// becomes 1, 187.
std::string connectTo(const std::string& host, int port)
{
    return bytes({ 5, 1, 0, 3, static_cast<int>(host.size()) }) + host + bytes({ port >> 8, port & 0xFF });
}

struct Run {
    std::string answers;
    SocksHandshake::Outcome last;
    std::string left;
};

// Feeds `input` a byte at a time, as a slow client would send it.
Run feedSlowly(const std::string& input)
{
    SocksHandshake handshake(Fnd::Base64::encode("web:secret"));
    Run run;
    std::string buffer;
    for (char byte : input) {
        buffer += byte;
        // After an answer the buffer is fed again without a new byte, since it may already hold
        // the next message; any other step ends the loop.
        for (;;) {
            auto outcome = handshake.feed(buffer);
            run.answers += outcome.answer;
            // NeedMore is not kept, so last holds the latest step that decided something.
            if (outcome.step != SocksHandshake::Step::NeedMore)
                run.last = outcome;
            if (outcome.step != SocksHandshake::Step::Answer)
                break;
        }
        if (run.last.step == SocksHandshake::Step::Refuse || run.last.step == SocksHandshake::Step::Connect)
            break;
    }
    run.left = buffer;
    return run;
}

TEST(SocksHandshakeTest, OnlyTheRunsLoginOpensOneConnect)
{
    using Step = SocksHandshake::Step;
    struct Case {
        const char* what;
        std::string input;
        std::string answers;
        Step step;
        std::string host;
        int port;
    };
    // The two answers before a connect: 5, 2 picks the password method and 1, 0 accepts the login.
    const std::string accepted = bytes({ 5, 2, 1, 0 });
    // A successful connect adds no answer of its own, so those rows expect just the accepted
    // bytes. A bad login is refused after the method was picked, hence 5, 2 and then 1, 1. Ports
    // given as raw bytes read high byte first: 0x1F, 0x90 is 8080.
    const Case cases[] {
        { "a host name", greeting + goodLogin + connectTo("api.sandbox.test", 443), accepted, Step::Connect, "api.sandbox.test", 443 },
        { "an IPv4 address", greeting + goodLogin + bytes({ 5, 1, 0, 1, 127, 0, 0, 2, 0x1F, 0x90 }), accepted, Step::Connect,
            "127.0.0.2", 8080 },
        { "an IPv6 address", greeting + goodLogin + bytes({ 5, 1, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 80 }),
            accepted, Step::Connect, "::1", 80 },
        { "no login offered", bytes({ 5, 1, 0 }), bytes({ 5, 0xFF }), Step::Refuse, "", 0 },
        { "another version", bytes({ 4, 1, 2 }), bytes({ 5, 0xFF }), Step::Refuse, "", 0 },
        { "a wrong password", greeting + login("web", "secreT"), bytes({ 5, 2, 1, 1 }), Step::Refuse, "", 0 },
        { "a wrong user", greeting + login("wet", "secret"), bytes({ 5, 2, 1, 1 }), Step::Refuse, "", 0 },
        { "a password with more", greeting + login("web", "secret0"), bytes({ 5, 2, 1, 1 }), Step::Refuse, "", 0 },
        { "another login version", greeting + bytes({ 2, 3 }) + "web" + bytes({ 6 }) + "secret", bytes({ 5, 2, 1, 1 }), Step::Refuse, "", 0 },
        { "a BIND", greeting + goodLogin + bytes({ 5, 2, 0, 3, 1, 'a', 0, 80 }), accepted + SocksHandshake::reply(7), Step::Refuse, "", 0 },
        { "an unknown address type", greeting + goodLogin + bytes({ 5, 1, 0, 9, 0 }), accepted + SocksHandshake::reply(8), Step::Refuse, "", 0 },
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        auto run = feedSlowly(item.input);
        EXPECT_EQ(run.answers, item.answers);
        EXPECT_EQ(run.last.step, item.step);
        EXPECT_EQ(run.last.host, item.host);
        EXPECT_EQ(run.last.port, item.port);
    }
}

TEST(SocksHandshakeTest, WhatFollowsTheConnectIsLeftForTheServer)
{
    SocksHandshake handshake(Fnd::Base64::encode("web:secret"));
    // All three messages arrive in one buffer, yet each feed() takes just one, so three calls are
    // needed and the HTTP text behind them stays untouched.
    std::string input = greeting + goodLogin + connectTo("a.test", 80) + "GET / HTTP/1.1\r\n";
    EXPECT_EQ(handshake.feed(input).step, SocksHandshake::Step::Answer);
    EXPECT_EQ(handshake.feed(input).step, SocksHandshake::Step::Answer);
    EXPECT_EQ(handshake.feed(input).step, SocksHandshake::Step::Connect);
    EXPECT_EQ(input, "GET / HTTP/1.1\r\n");
    // Without credentials to match, no login passes.
    SocksHandshake none("");
    // The refusal comes at the greeting already, although it offers the password method.
    std::string again = greeting;
    EXPECT_EQ(none.feed(again).step, SocksHandshake::Step::Refuse);
}

}

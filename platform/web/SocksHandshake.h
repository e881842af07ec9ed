#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Web {

// The SOCKS 5 opening of a connection to HostMappingProxy (the engine's plain-HTTP route):
// the user name and password method only, checked against the run's credentials, then one
// CONNECT to a host name or address and port. Fed the bytes the client has sent so far, it
// says what to answer; an answer that ends the handshake early refuses it.
class SocksHandshake {
public:
    enum class Step { NeedMore, Answer, Refuse, Connect };
    struct Outcome {
        Step step { Step::NeedMore };
        std::string answer; // Answer, Refuse: the bytes to send
        std::string host; // Connect: without brackets
        std::uint16_t port { 0 };
    };

    // `credentials`: the Base64 of "user:password" that the client must present.
    explicit SocksHandshake(std::string credentials);

    // Takes what it reads from the front of `input`: one step at a time.
    Outcome feed(std::string& input);
    // Whether the client has shown the run's credentials (its login was accepted).
    bool loggedIn() const { return m_stage == Stage::Request || m_stage == Stage::Done; }

    // The answer to a CONNECT: 0 succeeded, else the SOCKS failure code.
    static std::string reply(int code);
    // The SOCKS failure code for an HTTP refusal status.
    static int failureFor(int status);

private:
    enum class Stage { Greeting, Login, Request, Done };

    std::string m_credentials;
    Stage m_stage { Stage::Greeting };
};

}

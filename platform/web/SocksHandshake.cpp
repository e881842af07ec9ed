/*
 * Runs the server side of a SOCKS 5 handshake over a buffer that the caller fills as bytes arrive.
 * A call to feed handles at most one message: greeting, login, then request. It leaves an
 * incomplete message in place and erases a complete one, so bytes of the next message may remain
 * and need another call. The caller sends the answers and makes the connection.
 */
#include "platform/web/SocksHandshake.h"

#include "platform/foundation/Base64.h"

#include <arpa/inet.h>

namespace Web {

namespace {

    constexpr char socksVersion = 5;
    constexpr char socksLoginVersion = 1;
    constexpr char socksUserPassword = 2;
    constexpr char socksConnect = 1;

    // A plain char may be signed: a length byte of 200 would read as -56 without this cast.
    std::uint8_t byteAt(std::string_view text, std::size_t index) { return static_cast<std::uint8_t>(text[index]); }

    // Compares in a time that does not depend on where the texts differ.
    bool sameSocksSecret(std::string_view a, std::string_view b)
    {
        // Bits are only ever added, so the 1 set for unequal lengths survives the loop over the
        // shorter text.
        unsigned char difference = a.size() == b.size() ? 0 : 1;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            difference |= static_cast<unsigned char>(a[i] ^ b[i]);
        return difference == 0;
    }

    SocksHandshake::Outcome socksOutcome(SocksHandshake::Step step, std::string answer = {})
    {
        SocksHandshake::Outcome outcome;
        outcome.step = step;
        outcome.answer = std::move(answer);
        return outcome;
    }

}

SocksHandshake::SocksHandshake(std::string credentials)
    : m_credentials(std::move(credentials))
{
}

SocksHandshake::Outcome SocksHandshake::feed(std::string& input)
{
    switch (m_stage) {
    case Stage::Greeting: {
        if (input.size() < 2 || input.size() < 2u + byteAt(input, 1))
            return socksOutcome(Step::NeedMore);
        auto methods = std::string_view(input).substr(2, byteAt(input, 1));
        bool offered = input[0] == socksVersion && methods.find(socksUserPassword) != std::string_view::npos;
        // methods is a view into input: its size is read before the erase, and it must not be used
        // afterwards.
        input.erase(0, 2 + methods.size());
        if (!offered || m_credentials.empty())
            return socksOutcome(Step::Refuse, std::string { socksVersion, '\xFF' });
        m_stage = Stage::Login;
        return socksOutcome(Step::Answer, std::string { socksVersion, socksUserPassword });
    }
    case Stage::Login: {
        // The password length follows the user name, so it must have arrived before it is read.
        // With a 2-byte name it is at index 4, and 5 bytes are needed.
        if (input.size() < 2 || input.size() < 3u + byteAt(input, 1))
            return socksOutcome(Step::NeedMore);
        std::size_t userLength = byteAt(input, 1);
        std::size_t passwordLength = byteAt(input, 2 + userLength);
        if (input.size() < 3 + userLength + passwordLength)
            return socksOutcome(Step::NeedMore);
        auto user = input.substr(2, userLength);
        auto password = input.substr(3 + userLength, passwordLength);
        // Joined and encoded as in HTTP Basic, so one stored text serves both protocols.
        bool valid = input[0] == socksLoginVersion
            && sameSocksSecret(Fnd::Base64::encode(user + ":" + password), m_credentials);
        input.erase(0, 3 + userLength + passwordLength);
        if (!valid)
            return socksOutcome(Step::Refuse, std::string { socksLoginVersion, '\x01' });
        m_stage = Stage::Request;
        return socksOutcome(Step::Answer, std::string { socksLoginVersion, '\x00' });
    }
    case Stage::Request: {
        // Four fixed bytes plus the first address byte, which for a host name is its length.
        if (input.size() < 5)
            return socksOutcome(Step::NeedMore);
        std::size_t addressLength = 0;
        switch (input[3]) {
        case 1:
            addressLength = 4;
            break;
        case 3:
            // The length byte counts too: "example.com" gives 1 + 11 = 12, puts the port at index
            // 16 and makes the message 18 bytes long.
            addressLength = 1 + byteAt(input, 4);
            break;
        case 4:
            addressLength = 16;
            break;
        default:
            // Without a known address type the message's end cannot be found, so the whole buffer
            // goes.
            input.clear();
            return socksOutcome(Step::Refuse, reply(8));
        }
        if (input.size() < 4 + addressLength + 2)
            return socksOutcome(Step::NeedMore);
        Outcome outcome;
        if (input[3] == 3) {
            outcome.host = input.substr(5, addressLength - 1);
        } else {
            char text[INET6_ADDRSTRLEN] {};
            ::inet_ntop(input[3] == 1 ? AF_INET : AF_INET6, input.data() + 4, text, sizeof text);
            outcome.host = text;
        }
        // High byte first: 0x01 and 0xBB give 256 + 187 = 443.
        outcome.port = static_cast<std::uint16_t>(byteAt(input, 4 + addressLength) << 8 | byteAt(input, 5 + addressLength));
        bool connect = input[0] == socksVersion && input[1] == socksConnect;
        input.erase(0, 4 + addressLength + 2);
        if (!connect)
            return socksOutcome(Step::Refuse, reply(7));
        // No answer is set here, as the result of connecting is not known yet. Bytes after the
        // request stay in input.
        m_stage = Stage::Done;
        outcome.step = Step::Connect;
        return outcome;
    }
    case Stage::Done:
        break;
    }
    return socksOutcome(Step::NeedMore);
}

// The initializer list keeps the zero bytes, at which a string literal would end.
std::string SocksHandshake::reply(int code)
{
    // Version, code, reserved, an IPv4 address 0.0.0.0 and port 0.
    return std::string { socksVersion, static_cast<char>(code), 0, 1, 0, 0, 0, 0, 0, 0 };
}

// Lets an HTTP refusal status serve SOCKS clients too; 504, for example, becomes 1.
int SocksHandshake::failureFor(int status)
{
    switch (status) {
    case 403:
        return 2; // not allowed by the rules
    case 502:
        return 5; // refused
    default:
        return 1; // general failure
    }
}

}

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Web {

// The head of a request to HostMappingProxy, read. It must carry the run's credentials
// ("Proxy-Authorization: Basic <credentials>"), else it is refused 407 whatever it asks. Then
// "CONNECT host:port" opens a tunnel; a request for an absolute "http://" address is forwarded
// in origin form, with the address's authority as its Host, the hop-by-hop headers (the
// credentials too) dropped and "Connection: close". Anything else is refused with a status for
// the reply.
class ProxyRequestHead {
public:
    enum class Kind { Refused, Tunnel, Forward };

    // `head` is the request line and headers through the blank line that ends them;
    // `credentials` the Base64 of "user:password" that the caller must present.
    static ProxyRequestHead parse(std::string_view head, std::string_view credentials);

    Kind kind { Kind::Refused };
    // Whether the head carried the credentials (a refused one may have).
    bool authorized { false };
    int refusalStatus { 400 };
    std::string refusal; // why, for the log (names no header value)
    std::string host; // without brackets
    std::uint16_t port { 0 };
    std::string forwardHead; // Forward: the head to send to the server

private:
    static ProxyRequestHead refused(std::string why, int status = 400);
    static ProxyRequestHead parseRequest(const std::vector<std::string_view>& lines);
};

}

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <sys/socket.h>

namespace Fnd {

// Host name look-ups for HostMappingProxy that do not hold up its thread (glibc's
// getaddrinfo_a). A finished look-up makes fd() readable; take() hands back the finished
// ones. Look-ups still running when the resolver goes away are cancelled or, when they
// cannot be, freed by their own completion.
class ProxyResolver {
public:
    struct Address {
        sockaddr_storage storage {};
        socklen_t length { 0 };
    };
    struct Result {
        std::uint64_t id { 0 };
        std::vector<Address> addresses; // empty: the name did not resolve
    };

    ProxyResolver();
    ~ProxyResolver();
    ProxyResolver(const ProxyResolver&) = delete;
    ProxyResolver& operator=(const ProxyResolver&) = delete;

    // -1 when the resolver could not be made.
    int fd() const;
    // False when the look-up could not start.
    bool start(std::uint64_t id, const std::string& host, std::uint16_t port);
    std::vector<Result> take();

    // Numeric addresses only, without asking DNS; empty when `address` is not one.
    static std::vector<Address> numeric(const std::string& address, std::uint16_t port);

    struct State;
    struct Lookup;

private:
    std::shared_ptr<State> m_state;
};

}

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/socket.h>

namespace Web {

// The socket addresses HostMappingProxy connects to: numeric ones only, never a look-up.
class ProxyResolver {
public:
    struct Address {
        sockaddr_storage storage {};
        socklen_t length { 0 };
    };

    // Empty when `address` is not a numeric address.
    static std::vector<Address> numeric(const std::string& address, std::uint16_t port);
    // Whether `address` is one of this host's own (loopback or unspecified), which reach the
    // proxy itself on its port.
    static bool isLocal(const Address& address);
};

}

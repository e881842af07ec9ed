/*
 * Converts numeric address texts into socket addresses and recognises those that lead back to this
 * machine. Both functions are free of shared state.
 */
#include "platform/web/ProxyResolver.h"

#include <cstring>

#include <netdb.h>
#include <netinet/in.h>

namespace Web {

std::vector<ProxyResolver::Address> ProxyResolver::numeric(const std::string& address, std::uint16_t port)
{
    addrinfo hints {};
    // Either IP family is accepted. AI_NUMERICHOST makes a host name fail instead of starting a
    // look-up, and the fixed socket type avoids one duplicate entry per type.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* list = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &list) != 0)
        return {};
    std::vector<Address> addresses;
    for (auto* info = list; info; info = info->ai_next) {
        if (info->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        Address item;
        std::memcpy(&item.storage, info->ai_addr, info->ai_addrlen);
        item.length = info->ai_addrlen;
        addresses.push_back(item);
    }
    freeaddrinfo(list);
    return addresses;
}

bool ProxyResolver::isLocal(const Address& address)
{
    auto localV4 = [](const in_addr& ip) {
        auto host = ntohl(ip.s_addr);
        return (host >> 24) == 127 || host == INADDR_ANY;
    };
    if (address.storage.ss_family == AF_INET)
        return localV4(reinterpret_cast<const sockaddr_in&>(address.storage).sin_addr);
    if (address.storage.ss_family != AF_INET6)
        return false;
    const auto& ip = reinterpret_cast<const sockaddr_in6&>(address.storage).sin6_addr;
    if (IN6_IS_ADDR_LOOPBACK(&ip) || IN6_IS_ADDR_UNSPECIFIED(&ip))
        return true;
    if (!IN6_IS_ADDR_V4MAPPED(&ip))
        return false;
    in_addr v4 {};
    std::memcpy(&v4, ip.s6_addr + 12, sizeof v4);
    return localV4(v4);
}

}

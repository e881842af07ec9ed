#pragma once

#include <memory>

namespace Web {

class SocketOwnerQuery;

// How HostMappingProxy finds who holds the client socket of each connection it accepts: a
// SocketOwnerQuery on its listening socket, which asks the kernel about TCP. Tests and benchmarks
// hand the proxy one of their own.
class SocketOwnerCheck {
public:
    virtual ~SocketOwnerCheck() = default;

    // The query for the connections accepted on `listenFd`; null: nobody is asked, and no
    // connection's owner is known.
    virtual std::unique_ptr<SocketOwnerQuery> queryFor(int listenFd) const;
};

}

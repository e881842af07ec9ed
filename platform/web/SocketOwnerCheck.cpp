/*
 * Makes a new SocketOwnerQuery for the given listening socket on each call.
 */
#include "platform/web/SocketOwnerCheck.h"

#include "platform/web/SocketOwnerQuery.h"

namespace Web {

std::unique_ptr<SocketOwnerQuery> SocketOwnerCheck::queryFor(int listenFd) const
{
    return std::make_unique<SocketOwnerQuery>(listenFd);
}

}

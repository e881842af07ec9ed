#include "tests/support/KernelRefusingOwnerCheck.h"

#include "platform/web/SocketOwnerQuery.h"

namespace TestSupport {

namespace {

    // One for experiments, which the kernel keeps no socket diagnostics for.
    constexpr int unDiagnosedProtocol = 253;

}

std::unique_ptr<Web::SocketOwnerQuery> KernelRefusingOwnerCheck::queryFor(int listenFd) const
{
    return std::make_unique<Web::SocketOwnerQuery>(listenFd, unDiagnosedProtocol);
}

}

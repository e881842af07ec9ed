#pragma once

#include "platform/web/SocketOwnerCheck.h"

namespace TestSupport {

// A web proxy's owner check that asks the kernel about a protocol it keeps no socket diagnostics
// for: the kernel refuses, and the query reads its tables instead.
class KernelRefusingOwnerCheck : public Web::SocketOwnerCheck {
public:
    std::unique_ptr<Web::SocketOwnerQuery> queryFor(int listenFd) const override;
};

}

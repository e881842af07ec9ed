#pragma once

#include "platform/services/CustomerServiceChat.h"
#include "platform/services/ServiceStandIn.h"

namespace Svc {

// Records each entry into the chat with its parameter record.
class CustomerServiceChatStandIn : public CustomerServiceChat, public ServiceStandIn {
public:
    explicit CustomerServiceChatStandIn(Fnd::Environment&);

    static CustomerServiceChatStandIn& shared();

    void enterChat(const ChatParams& params) override;
};

}

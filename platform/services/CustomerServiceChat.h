#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <string>

namespace Svc {

// The parameter record of the customer-service chat; a nil field is not set.
struct ChatParams {
    Fnd::Str productCode;
    Fnd::Str channelCode;
    Fnd::Str userId;
    Fnd::Str userName;
    Fnd::Str roleId;
    Fnd::Str roleName;
    Fnd::Str roleServer;
    Fnd::Str roleParty;
    Fnd::Str iconUrl;
    Fnd::Str title;
    Fnd::Str vipLevel;

    // The fields that are set, keyed by field name.
    Fnd::Json toJson() const;
};

// The customer-service chat client: given the parameter record, it enters its chat.
class CustomerServiceChat {
public:
    virtual ~CustomerServiceChat() = default;

    static CustomerServiceChat& shared();

    virtual void enterChat(const ChatParams& params) = 0;
};

}

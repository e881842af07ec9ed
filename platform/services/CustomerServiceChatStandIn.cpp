#include "platform/services/CustomerServiceChatStandIn.h"

#include "platform/foundation/Environment.h"

namespace Svc {

Fnd::Json ChatParams::toJson() const
{
    // Json of a nil Str is Missing, which object() leaves out.
    return Fnd::Json::object({
        { "productCode", Fnd::Json(productCode) },
        { "channelCode", Fnd::Json(channelCode) },
        { "userId", Fnd::Json(userId) },
        { "userName", Fnd::Json(userName) },
        { "roleId", Fnd::Json(roleId) },
        { "roleName", Fnd::Json(roleName) },
        { "roleServer", Fnd::Json(roleServer) },
        { "roleParty", Fnd::Json(roleParty) },
        { "iconUrl", Fnd::Json(iconUrl) },
        { "title", Fnd::Json(title) },
        { "vipLevel", Fnd::Json(vipLevel) },
    });
}

CustomerServiceChat& CustomerServiceChat::shared()
{
    return CustomerServiceChatStandIn::shared();
}

CustomerServiceChatStandIn::CustomerServiceChatStandIn(Fnd::Environment& environment)
    : ServiceStandIn(environment, "CustomerServiceChat")
{
}

CustomerServiceChatStandIn& CustomerServiceChatStandIn::shared()
{
    return Fnd::Environment::current().get<CustomerServiceChatStandIn>();
}

void CustomerServiceChatStandIn::enterChat(const ChatParams& params)
{
    // The record is nested under "params", and unset fields are absent from it: with just a title
    // set, the arguments are an object "params" that holds "title" alone.
    record("enterChat", Fnd::Json::object({ { "params", params.toJson() } }));
}

}

/*
 * Logs a reduced copy of a reply: write builds a new two-field object and dumps that, not the
 * reply.
 */
#include "trade/RecycleReplyLog.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

void RecycleReplyLog::write(const Fnd::Json& reply)
{
    const Fnd::Json shown = Fnd::Json::object({ { "state", reply["state"] }, { "msg", reply["msg"] } });
    Fnd::log(Fnd::format("dic %@", shown.dump()));
}

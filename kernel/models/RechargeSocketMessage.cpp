/*
 * Reads finished order numbers out of socket texts and takes them off a stored order list,
 * comparing both sides as text.
 */
#include "kernel/models/RechargeSocketMessage.h"

#include "kernel/util/ToolClass.h"

std::optional<std::string> RechargeSocketMessage::announcedOrder(std::string_view text)
{
    auto message = ToolClass::dictionaryWithJsonString(Fnd::Str(text));
    if (!message.isObject())
        return std::nullopt;
    if (ToolClass::dataChangeString(message["from"]) != "server")
        return std::nullopt;
    return ToolClass::dataChangeString(message["msg"]);
}

RechargeSocketMessage::Match RechargeSocketMessage::removeOrder(const Fnd::Json& orders, const std::string& order)
{
    Match match { Fnd::Json::array(), false };
    if (!orders.isArray())
        return match;
    for (size_t i = 0; i < orders.size(); ++i) {
        // Once found is set, later duplicates are kept: removing "7" from ["7", "8", "7"] leaves
        // ["8", "7"], in the original order.
        if (!match.found && ToolClass::dataChangeString(orders[i]) == order) {
            match.found = true;
            continue;
        }
        match.remaining.push_back(orders[i]);
    }
    return match;
}

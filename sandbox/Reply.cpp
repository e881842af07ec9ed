/*
 * Builds JSON replies; ordered_json keeps the members in the order they are set.
 */
#include "sandbox/Reply.h"

#include <nlohmann/json.hpp>

namespace Sandbox {

Reply Reply::json(std::string body)
{
    Reply reply;
    reply.body = std::move(body);
    return reply;
}

Reply Reply::envelope(std::string_view state, std::string_view msg, std::string_view dataJson)
{
    nlohmann::ordered_json object;
    object["state"] = std::string(state);
    object["msg"] = std::string(msg);
    // The text must be valid JSON, as parse throws otherwise.
    if (!dataJson.empty())
        object["data"] = nlohmann::ordered_json::parse(dataJson);
    // Bytes that are not UTF-8 become U+FFFD; the default handler would throw.
    return json(object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}

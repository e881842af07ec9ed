#pragma once

#include "platform/foundation/Json.h"

#include <optional>
#include <string>
#include <string_view>

// A text that the recharge WebSocket's server sends: a JSON object with "msg" and "from"; when
// "from" is "server", "msg" is a finished order number. Values are read in their text form, so
// numbers and texts compare alike. Pure: no socket, no user defaults.
class RechargeSocketMessage {
public:
    RechargeSocketMessage() = delete;

    // The order number the text announces; none for a text that is not a JSON object or whose
    // "from" is not "server".
    static std::optional<std::string> announcedOrder(std::string_view text);

    struct Match {
        Fnd::Json remaining; // the list without the matched number (an array, empty for a non-list)
        bool found { false };
    };
    // Removes the first number of the stored order list equal to `order`.
    static Match removeOrder(const Fnd::Json& orders, const std::string& order);
};

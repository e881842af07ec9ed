#pragma once

#include "platform/foundation/Str.h"

#include <functional>
#include <optional>
#include <string>

// A claim ("getcard") or a shared-code draw ("randcard") of a gift pack and the reply cases
// every claiming screen shares: "ok" hands the code to `received` (nothing when "data" is no
// dictionary; an empty code when it has no "card"); "no_login" runs `login`; a refusal whose
// "msg" is "no_idcard" opens the real-name verification through the router, any other shows
// "msg"; a transport failure is logged. Each call sends its own request.
class GiftClaim {
public:
    GiftClaim() = delete;

    enum class Kind { Claim, Draw };

    static void send(Kind kind, const Fnd::Str& cardid, std::function<void(const std::string& code)> received,
        std::function<void()> login);
};

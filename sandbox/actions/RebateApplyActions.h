#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <string>

namespace Sandbox {

// The user's own rebate applications (rebate_applications of data/74-rebates.sql): their
// detail, the withdrawal reasons (data/82-rebate-reasons.sql), the withdrawal and the records.
// The helpers run on the server thread through Server::withDatabase.
class RebateApplyActions {
public:
    RebateApplyActions() = delete;

    struct Application {
        std::int64_t uid { 0 };
        std::int64_t rechargeId { 0 }; // a row of game_recharges of that user
        std::string servername;
        std::string roleName;
        std::string roleId;
        std::string userBeizhu;
        std::string propBeizhu;
        std::int64_t addtime { 0 };
    };

    // Files an application for the whole recharge day as the form's submission does (status 1);
    // its apply id, 0 when the recharge is not that user's.
    static std::int64_t file(Server&, const Application&);
    // The test switch standing for the service's handling: moves application `applyId` to 2
    // (being handled), 10 (accepted) or -2 (refused, with `remark`). False for any other status
    // or an unknown application.
    static bool setStatus(Server&, std::int64_t applyId, int status, const std::string& remark = {});
};

}

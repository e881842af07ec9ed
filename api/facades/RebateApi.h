#pragma once

#include "api/facades/FacadeCall.h"

#include <cstdint>

// The facade of rebate applications. Every method sends the user fields, uses the login
// transport with the busy indicator shown and hands the caller a cleaned reply.
class RebateApi {
public:
    using Success = FacadeCall::Success;
    using Login = FacadeCall::Login;
    using Failure = FacadeCall::Failure;
    using Str = Fnd::Str;

    RebateApi() = delete;

    static void getCanApplyPrzieGame(std::int32_t gameType, Success, Login, Failure);
    static void getRebateGameList(std::int32_t page, std::int32_t pageCount, Success, Login, Failure);
    static void getServerHistory(const Str& xhUsername, const Str& gameid, Success, Login, Failure);
    static void applyPrize(const Str& sid, const Str& xhUsername, const Str& applyId, const Str& servername, const Str& roleName,
        const Str& roleId, const Str& userBeizhu, const Str& propBeizhu, const Str& applyAmount, Success, Login, Failure);
    static void getApplyRecord(std::int32_t gameType, Success, Login, Failure);
    static void getApplyDetail(const Str& applyId, Success, Login, Failure);
    static void getCancelApplyReasonList(Success, Login, Failure);
    static void userCancelApply(const Str& applyId, const Str& rmkId, Success, Login, Failure);
    static void submitCheckApplyPrize(const Str& id, const Str& fankuiShuoming, const Str& fankuiEmail, std::int32_t gameType, Success,
        Login, Failure);
    // The first argument is not sent.
    static void getApplyPrizeDetail(const Str& unused, std::int32_t gameType, Success, Login, Failure);
    static void getCanApplyPrzieGameTip(std::int32_t gameType, Success, Login, Failure);

private:
    static FacadeCall call(const char* action);
};

/*
 * Sends the rebate requests, from listing games to filing, viewing and revoking an application.
 * The methods start from one private builder, which sets the user fields, the busy indicator and
 * the cleaned reply, then add their keys and finish with postWithLogin. A change in that builder
 * therefore reaches the whole class. Ids link the steps: the apply id goes into the detail and
 * revoke requests as well as into the application itself.
 */
#include "api/facades/RebateApi.h"

#include <utility>

// Prepares the shared settings and returns the builder by value, so a caller can go on chaining
// keys. Nothing is posted here; a method that forgets postWithLogin would send no request.
FacadeCall RebateApi::call(const char* action)
{
    // The local variable hides the method name inside this body, so call below means the builder.
    FacadeCall call(action);
    call.withUser().shown().wrap(FacadeCall::Wrapper::Cleaned);
    return call;
}

void RebateApi::getCanApplyPrzieGame(std::int32_t gameType, Success success, Login login, Failure failure)
{
    call("rebate_gamelist").key("game_type", gameType).postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// Calls a separate "_v2" action that is paged, while getCanApplyPrzieGame filters by game type and
// has no page.
void RebateApi::getRebateGameList(std::int32_t page, std::int32_t pageCount, Success success, Login login, Failure failure)
{
    call("rebate_gamelist_v2")
        .key("page", page)
        .key("pagecount", pageCount)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void RebateApi::getServerHistory(const Str& xhUsername, const Str& gameid, Success success, Login login, Failure failure)
{
    call("rebate_server_history")
        .key("xh_username", xhUsername)
        .key("gameid", gameid)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// Nine texts of the same type stand in a row, and sid comes before xhUsername here but after it in
// the keys. A swapped pair compiles and is sent under the wrong key. The amount is text as well,
// so it is passed on without conversion or rounding.
void RebateApi::applyPrize(const Str& sid, const Str& xhUsername, const Str& applyId, const Str& servername, const Str& roleName,
    const Str& roleId, const Str& userBeizhu, const Str& propBeizhu, const Str& applyAmount, Success success, Login login, Failure failure)
{
    call("rebate_apply")
        .key("xh_username", xhUsername)
        .key("sid", sid)
        .key("apply_id", applyId)
        .key("servername", servername)
        .key("role_name", roleName)
        .key("role_id", roleId)
        .key("user_beizhu", userBeizhu)
        .key("prop_beizhu", propBeizhu)
        .key("apply_amount", applyAmount)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void RebateApi::getApplyRecord(std::int32_t gameType, Success success, Login login, Failure failure)
{
    call("rebate_apply_record").key("game_type", gameType).postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void RebateApi::getApplyDetail(const Str& applyId, Success success, Login login, Failure failure)
{
    call("rebate_apply_info").key("apply_id", applyId).postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void RebateApi::getCancelApplyReasonList(Success success, Login login, Failure failure)
{
    call("rebate_revoke_remark").postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// The two ids name the application and the chosen remark; getCancelApplyReasonList requests the
// remarks, so a caller fetches that list first.
void RebateApi::userCancelApply(const Str& applyId, const Str& rmkId, Success success, Login login, Failure failure)
{
    call("rebate_apply_revoke")
        .key("apply_id", applyId)
        .key("rmk_id", rmkId)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// Sends its id under "id", not "apply_id" as the detail and revoke requests do.
void RebateApi::submitCheckApplyPrize(const Str& id, const Str& fankuiShuoming, const Str& fankuiEmail, std::int32_t gameType,
    Success success, Login login, Failure failure)
{
    call("jianglishenqing_fankuitijiao")
        .key("fankui_email", fankuiEmail)
        .key("fankui_shuoming", fankuiShuoming)
        .key("game_type", gameType)
        .key("id", id)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// The unnamed first parameter stays out of the request, so calls with different values for it but
// the same game type ask for the same thing.
void RebateApi::getApplyPrizeDetail(const Str&, std::int32_t gameType, Success success, Login login, Failure failure)
{
    call("jianglishenqing_list").key("game_type", gameType).postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void RebateApi::getCanApplyPrzieGameTip(std::int32_t gameType, Success success, Login login, Failure failure)
{
    call("shenqingfanlitishi").key("game_type", gameType).postWithLogin(std::move(success), std::move(login), std::move(failure));
}

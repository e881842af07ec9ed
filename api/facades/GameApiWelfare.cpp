/*
 * Sends the requests for vouchers, the community exchange and game transfers, one server action
 * per method. A method names its action, adds its own keys and the user fields, asks for the busy
 * indicator, picks how the reply is wrapped and ends with postWithLogin, which takes over the
 * three callbacks. The methods share no state and return nothing; the outcome reaches the caller
 * through the callbacks. They differ in the action, the keys and the wrapper: Cleaned hands over a
 * cleaned reply, Forward the reply as it arrived.
 */
#include "api/facades/GameApi.h"

#include <utility>

// Page and page size go out as given, without a range check, so the caller owns the paging rules.
// Both are integers next to each other, so swapping them still compiles.
void GameApi::getMyVouchersList(const Str& listType, const Str& needCount, std::int32_t page, std::int32_t pagecount, Success success,
    Login login, Failure failure)
{
    FacadeCall("coupon_record")
        .key("need_count", needCount)
        .key("page", page)
        .key("pagecount", pagecount)
        .key("list_type", listType)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// The code is sent exactly as typed, with no trimming, unlike the feedback text in MsgApi.
void GameApi::codeExchangeVouchers(const Str& code, Success success, Login login, Failure failure)
{
    FacadeCall("coupon_code_activate")
        .key("code", code)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// Uses Forward, so the callback has to read the reply in the form the server gave it, not the
// cleaned form getMyVouchersList receives.
void GameApi::getGameVoucherList(const Str& gameid, Success success, Login login, Failure failure)
{
    FacadeCall("coupon_list")
        .key("gameid", gameid)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Forward)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// Takes one coupon by number; id 12 goes out as the text "12". getGameAllVoucher calls the same
// action with a JSON value instead.
void GameApi::getGameVoucher(std::int32_t couponId, Success success, Login login, Failure failure)
{
    FacadeCall("get_coupon")
        .key("coupon_id", couponId)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Forward)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void GameApi::getGameAllVoucher(const Fnd::Json& couponId, Success success, Login login, Failure failure)
{
    // Same action and key as getGameVoucher, but the id arrives as a JSON value, so keyAsText is
    // needed to put it into the request as text. A change to the "get_coupon" request has to be
    // made in both methods.
    FacadeCall("get_coupon")
        .keyAsText("coupon_id", couponId)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Forward)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// The goods are named by the pair of type and id, so both keys travel together.
void GameApi::getCommunityIntegralExchange(const Str& goodType, std::int32_t goodId, Success success, Login login, Failure failure)
{
    FacadeCall("community_integral_exchange")
        .key("good_type", goodType)
        .key("good_id", goodId)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Forward)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void GameApi::getMoveGameList(Success success, Login login, Failure failure)
{
    FacadeCall("transfer_gamelist")
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// The index id is the one link between this request and submitMoveGameApply, which sends the same
// key along with the role data.
void GameApi::moveGameSubmitInfo(const Str& indexId, Success success, Login login, Failure failure)
{
    FacadeCall("transfer_apply_reward")
        .key("index_id", indexId)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// The five texts share one type, so arguments in the wrong order compile and end up under the
// wrong keys. The keys are added in another order than the parameters; match them by name when
// editing.
void GameApi::submitMoveGameApply(const Str& indexId, const Str& servername, const Str& rolename, const Str& roleId, const Str& xhUsername,
    Success success, Login login, Failure failure)
{
    FacadeCall("transfer_apply_do")
        .key("index_id", indexId)
        .key("role_id", roleId)
        .key("rolename", rolename)
        .key("servername", servername)
        .key("xh_username", xhUsername)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// Sends the page without a page size, unlike getMyVouchersList, so the caller has no say here in
// how many rows a page holds.
void GameApi::moveGamePointRecord(std::int32_t page, Success success, Login login, Failure failure)
{
    FacadeCall("transfer_points_record")
        .key("page", page)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void GameApi::moveGameDetail(const Str& gameid, Success success, Login login, Failure failure)
{
    FacadeCall("transfer_gameinfo")
        .key("gameid", gameid)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Forward)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

// Looks up by index id, whereas moveGameDetail looks up by game id; both forward the reply as it
// arrived.
void GameApi::applyMoveGameRecordDetail(const Str& indexId, Success success, Login login, Failure failure)
{
    FacadeCall("transfer_apply_info")
        .key("index_id", indexId)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Forward)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

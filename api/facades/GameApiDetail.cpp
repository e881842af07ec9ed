/*
 * Sends the requests for one game's details, gift cards, favourites, sharing, the user's own lists
 * and the activity lists. The calls tied to a user add the user fields, ask for a cleaned reply
 * and go through postWithLogin, which carries a third block for the login outcome. The activity
 * and announcement lists need neither user nor login and are posted silently with a forwarding
 * wrapper. Methods share no state, so they may be called in any order.
 */
#include "api/facades/GameApi.h"

#include "platform/foundation/Log.h"

#include <utility>

void GameApi::getGameInfo(const Str& gameid, Success success, Login login, Failure failure)
{
    // Cleaned is reduced to Forward inside postWithLogin, whose replies are cleaned during
    // parsing, so the success block gets a cleaned reply without a second pass.
    FacadeCall("gameinfo")
        .key("gameid", gameid)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void GameApi::getGift(const Str& cardid, Success success, Login login, Failure failure)
{
    FacadeCall("getcard")
        .key("cardid", cardid)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .beforeSending([](const std::string& text) { Fnd::logDebug([&] { return "str " + text; }); })
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void GameApi::getGiftByTaohao(const Str& cardid, Success success, Login login, Failure failure)
{
    // Takes the same "cardid" key, user fields and wrapper as getGift; the action name is what
    // selects the other server operation.
    FacadeCall("randcard")
        .key("cardid", cardid)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void GameApi::userCollectGame(const Str& gameid, std::int32_t type, Success success, Login login, Failure failure)
{
    // The type is an integer and is therefore sent even when it is 0. Adding and cancelling a
    // favourite both run silently, unlike the other user calls here, which show the busy
    // indicator.
    FacadeCall("game_favorite")
        .key("gameid", gameid)
        .key("type", type)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void GameApi::userCancelCollectGame(const Str& gameid, Success success, Login login, Failure failure)
{
    // Cancelling is an action of its own rather than a value of "type", so only the game id goes
    // with it.
    FacadeCall("game_favorite_cancel")
        .key("gameid", gameid)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void GameApi::getShareData(std::int32_t inviteType, Success success, Login login, Failure failure)
{
    FacadeCall("invite_data")
        .key("invite_type", inviteType)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void GameApi::shareGameSuccess(const Str& gameid, std::int32_t type, Success success, Login login, Failure failure)
{
    FacadeCall("add_invite")
        .key("gameid", gameid)
        .key("type", type)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void GameApi::getMyGameList(std::int32_t page, Success success, Login login, Failure failure)
{
    // The page goes out exactly as given and nothing here remembers it, so the caller keeps the
    // page counter. The user fields are what tie the list to a user, as no user id is among the
    // arguments.
    FacadeCall("user_game")
        .key("page", page)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void GameApi::getAllGift(std::int32_t page, Success success, Login login, Failure failure)
{
    FacadeCall("user_card")
        .key("page", page)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void GameApi::getActList(std::int32_t page, Success success, Failure failure)
{
    // Forward does not mean a raw reply here: the post transport has cleaned it before the block
    // runs.
    FacadeCall("huodong_piclist").key("page", page).silent().wrap(FacadeCall::Wrapper::Forward).post(std::move(success), std::move(failure));
}

void GameApi::getActAnnouncement(std::int32_t page, Success success, Failure failure)
{
    FacadeCall("gonggao_list").key("page", page).silent().wrap(FacadeCall::Wrapper::Forward).post(std::move(success), std::move(failure));
}

void GameApi::searchActAnnouncement(const Str& kw, std::int32_t page, Success success, Failure failure)
{
    // Uses the same action as getActAnnouncement. A nil kw is left out, which makes the request
    // identical to that method's: "api" and "page" only. A non-nil kw is sent as given.
    FacadeCall("gonggao_list")
        .key("kw", kw)
        .key("page", page)
        .silent()
        .wrap(FacadeCall::Wrapper::Forward)
        .post(std::move(success), std::move(failure));
}

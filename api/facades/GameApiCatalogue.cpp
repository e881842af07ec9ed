/*
 * Sends the requests for genres, game lists, searches, ranking, servers, reservations and
 * collections. Each method is one FacadeCall chain that names the action, sets its keys, picks the
 * indicator and wrapper and ends by posting; no state is kept between calls. Reserving a game goes
 * through postWithLogin, while the other methods use post and take no login block. Three methods
 * share the action "gamelist" and differ in their keys and in whether the user fields are added.
 */
#include "api/facades/GameApi.h"

#include <utility>

void GameApi::getGameGenre(std::int32_t type, Success success, Failure failure)
{
    FacadeCall("game_genre").key("type", type).silent().wrap(FacadeCall::Wrapper::Forward).post(std::move(success), std::move(failure));
}

void GameApi::getGameListForGameCenter(const Str& kw, const Str& order, const Str& genreId, std::int32_t gameType, std::int32_t page,
    const Str& hasHd, Success success, Failure failure)
{
    // The four texts are optional filters. With gameType 1, page 2, an order and the other texts
    // nil, the dictionary holds only "api", "game_type" = "1", "page" = "2" and "order". The other
    // two "gamelist" calls add the user fields; this one does not.
    FacadeCall("gamelist")
        .key("game_type", gameType)
        .key("genre_id", genreId)
        .key("kw", kw)
        .key("order", order)
        .key("page", page)
        .key("has_hd", hasHd)
        .silent()
        .wrap(FacadeCall::Wrapper::Forward)
        .post(std::move(success), std::move(failure));
}

void GameApi::gameSearch(const Str& kw, std::int32_t page, Success success, Failure failure)
{
    FacadeCall("gamelist")
        .key("kw", kw)
        .key("page", page)
        .key("more", "1")
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Forward)
        .post(std::move(success), std::move(failure));
}

void GameApi::getGameListUnableCoupon(Success success, Failure failure)
{
    FacadeCall("gamelist")
        .key("unable_coupon", "1")
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Forward)
        .post(std::move(success), std::move(failure));
}

void GameApi::gameSearchAll(const Str& kw, const Str& searchType, std::int32_t page, Success success, Failure failure)
{
    FacadeCall("search_all")
        .key("kw", kw)
        .key("search_type", searchType)
        .key("page", page)
        .key("more", "1")
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Forward)
        .post(std::move(success), std::move(failure));
}

void GameApi::getRanking(Success success, Failure failure)
{
    // FacadeCall::post reduces Cleaned to Forward because its replies arrive cleaned already, so
    // this behaves the same as the Forward calls around it.
    FacadeCall("ranking").shown().wrap(FacadeCall::Wrapper::Cleaned).post(std::move(success), std::move(failure));
}

void GameApi::getServerList(const Str& dt, std::int32_t page, std::int32_t gameType, Success success, Failure failure)
{
    // The network state follows the caller's blocks: "1" after success, "0" after failure. A
    // caller that passes an empty block for one outcome also gets no notification for that
    // outcome.
    FacadeCall("serverlist")
        .key("game_type", gameType)
        .key("page", page)
        .key("dt", dt)
        .shown()
        .wrap(FacadeCall::Wrapper::NetworkState)
        .post(std::move(success), std::move(failure));
}

void GameApi::getNewGameList(const Str& userReserve, std::int32_t page, Success success, Failure failure)
{
    // With page 1 and a nil userReserve the dictionary is just "api" and "page" = "1", to which
    // the builder adds the user fields. A non-nil text adds "user_reserve" unchanged.
    FacadeCall("reserve_gamelist_v2")
        .key("page", page)
        .key("user_reserve", userReserve)
        .withUser()
        .silent()
        .wrap(FacadeCall::Wrapper::Forward)
        .post(std::move(success), std::move(failure));
}

void GameApi::getFirstGameList(std::int32_t page, Success success, Failure failure)
{
    FacadeCall("gamelist_first").key("page", page).withUser().silent().wrap(FacadeCall::Wrapper::Forward).post(std::move(success), std::move(failure));
}

void GameApi::newGameReserve(const Str& gameid, Success success, Login login, Failure failure)
{
    // The login block is handed to the transport as it is, without the check for emptiness that
    // the success and failure wrappers make.
    FacadeCall("reserve")
        .key("gameid", gameid)
        .withUser()
        .shown()
        .wrap(FacadeCall::Wrapper::Cleaned)
        .postWithLogin(std::move(success), std::move(login), std::move(failure));
}

void GameApi::getCollectGame(const Str& containerId, Success success, Failure failure)
{
    FacadeCall("game_container").key("container_id", containerId).shown().wrap(FacadeCall::Wrapper::Forward).post(std::move(success), std::move(failure));
}

void GameApi::getExtendGameList(const Str& eid, Success success, Failure failure)
{
    FacadeCall("get_extend_game_list").key("eid", eid).shown().wrap(FacadeCall::Wrapper::Forward).post(std::move(success), std::move(failure));
}

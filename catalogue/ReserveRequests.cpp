/*
 * Keeps a game's id in a set while its request runs: send inserts the id, and the three callbacks
 * for reply, ended session and transport failure take it out again.
 */
#include "catalogue/ReserveRequests.h"

#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "platform/foundation/Str.h"

bool ReserveRequests::send(const std::string& gameid, std::function<void(const Fnd::Json&)> reply, std::function<void()> login)
{
    if (!m_ids->insert(gameid).second)
        return false;
    // The callbacks can outlive the page; the weak pointer then finds no set and the erase is
    // skipped.
    std::weak_ptr<std::set<std::string>> ids = m_ids;
    auto done = [ids, gameid] {
        if (auto held = ids.lock())
            held->erase(gameid);
    };
    GameApi::newGameReserve(
        Fnd::Str(gameid),
        [done, reply = std::move(reply)](const Fnd::Json& answer) {
            // The id goes first, so that the block may send again for the same game.
            done();
            if (reply)
                reply(answer);
        },
        [done, login = std::move(login)](const Fnd::Json&) {
            done();
            if (login)
                login();
        },
        [done](const HTTPError&) { done(); });
    return true;
}

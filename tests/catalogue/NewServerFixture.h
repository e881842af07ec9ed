#pragma once

#include "sandbox/Clock.h"
#include "sandbox/Database.h"
#include "sandbox/actions/OpenServers.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/TurnUntil.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace NewServerTests {

// The channel pages' fixture with the sandbox's servers by its own open-time rule.
class NewServerFixture : public ChannelPagesTests::ChannelPagesFixture {
protected:
    static constexpr std::int64_t day = 86400;

    // The servers of a game type opening on a day relative to the sandbox's today (0 today,
    // 1 tomorrow, -1 every day before, newest first), as "servername@begintime".
    std::vector<std::string> sandboxServers(int gameType, int dayFromToday)
    {
        std::vector<std::string> servers;
        peer.server.withDatabase([&](Sandbox::Database& database) {
            const std::int64_t today = Sandbox::Clock::dayStart(peer.server.clock().now());
            const std::string open = Sandbox::OpenServers::openTimeSql(peer.server.clock());
            const std::int64_t from = dayFromToday < 0 ? INT64_MIN : today + dayFromToday * day;
            const std::int64_t to = dayFromToday < 0 ? today : from + day;
            for (const auto& row : database.query("SELECT servername, CAST(" + open
                         + " AS TEXT) AS t FROM game_servers JOIN games USING (gameid) WHERE game_type = ? AND " + open
                         + " >= ? AND " + open + " < ? ORDER BY " + open + (dayFromToday < 0 ? " DESC" : "") + ", game_servers.id",
                     { static_cast<std::int64_t>(gameType), from, to }))
                servers.push_back(Sandbox::Database::text(row, "servername") + "@" + Sandbox::Database::text(row, "t"));
        });
        return servers;
    }
    static std::vector<std::string> firstOf(std::vector<std::string> servers, std::size_t count)
    {
        if (servers.size() > count)
            servers.resize(count);
        return servers;
    }
    // "dt page game_type" of each "serverlist" request, in order.
    std::vector<std::string> serverRequests() const
    {
        std::vector<std::string> asked;
        for (const auto& request : peer.server.requests()) {
            if (request.decoded && request.decoded->action == "serverlist")
                asked.push_back(request.decoded->value("dt") + " " + request.decoded->value("page") + " "
                    + request.decoded->value("game_type"));
        }
        return asked;
    }
    // Runs the loop until `done` (a settle would wait for a held reply too).
    bool runUntil(const std::function<bool()>& done, std::string_view what = "the server list's reply")
    {
        return TestSupport::turnUntil(done, what);
    }
};

}

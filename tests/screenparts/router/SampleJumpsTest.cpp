#include "screenparts/router/JumpToAppointVC.h"
#include "platform/foundation/Json.h"
#include "sandbox/Database.h"
#include "tests/screenparts/router/RouterFixture.h"

#include <set>
#include <string>
#include <vector>

namespace RouterTests {

namespace {

// One jump of the sandbox's sample data: where it stands, its type and parameters.
struct SampleJump {
    std::string where;
    std::string type;
    Fnd::Json param;
};

// Every JSON object with a text "page_type" and a "param", at any depth.
void collectJumps(const Fnd::Json& value, const std::string& where, std::vector<SampleJump>& jumps)
{
    if (value.isObject()) {
        if (value["page_type"].isText() && value.contains("param"))
            jumps.push_back({ where, value["page_type"].text(), value["param"] });
        for (const auto& [key, item] : value.entries())
            collectJumps(item, where + "." + key, jumps);
    } else if (value.isArray()) {
        for (const auto& item : value.items())
            collectJumps(item, where, jumps);
    }
}

// The router jumps of every table: the rows of tables with "page_type" and "param" columns
// (param holds JSON), and the jumps inside every JSON text of any row (messages' "jump",
// configuration replies, lists kept as JSON).
std::vector<SampleJump> sampleJumps(Sandbox::Server& server)
{
    std::vector<SampleJump> jumps;
    server.withDatabase([&](Sandbox::Database& database) {
        for (const auto& table : database.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")) {
            const std::string name = Sandbox::Database::text(table, "name");
            int row = 0;
            for (const auto& record : database.query("SELECT * FROM \"" + name + "\"")) {
                const std::string where = name + " row " + std::to_string(++row);
                if (record.count("page_type") && record.count("param"))
                    jumps.push_back({ where, Sandbox::Database::text(record, "page_type"), Fnd::Json::parse(Sandbox::Database::text(record, "param")) });
                for (const auto& [column, value] : record) {
                    const auto* text = std::get_if<std::string>(&value);
                    if (!text || text->empty() || (text->front() != '{' && text->front() != '['))
                        continue;
                    collectJumps(Fnd::Json::parse(*text), where + " " + column, jumps);
                }
            }
        }
    });
    return jumps;
}

}

class SampleJumps : public RouterFixture { };

// Every banner, card, pop-up, notice and search entry of the sample data that the router
// handles opens a screen. Rows with no jump ("", "no_jump") open nothing by design; the channel
// pages open their collection rows ("game_container") and the notice strip its voucher notice
// ("coupon_record") themselves.
TEST_F(SampleJumps, EveryRouterRowOfTheSampleDataOpensAScreen)
{
    logIn();
    const auto jumps = sampleJumps(peer.server);
    ASSERT_GT(jumps.size(), 40u);
    std::set<std::string> tried;
    std::set<std::string> tables;
    for (const auto& jump : jumps) {
        if (jump.type.empty() || jump.type == "no_jump" || jump.type == "game_container" || jump.type == "coupon_record")
            continue;
        tables.insert(jump.where.substr(0, jump.where.find(' ')));
        if (!tried.insert(jump.type + " " + jump.param.dump()).second)
            continue;
        SCOPED_TRACE(jump.where + ": " + jump.type + " " + jump.param.dump());
        makeRoot();
        JumpToAppointVC::jumpToAppointVC(Fnd::Str(jump.type), jump.param, Fnd::Str(""));
        // The web screen keeps loading.
        if (jump.type != "url")
            settle();
        EXPECT_TRUE(pushed() || presentedRoot()) << "nothing opened";
    }
    // The search screen's cards and picture are among them.
    EXPECT_TRUE(tables.count("search_hot") && tables.count("search_hot_pic"));
}

}

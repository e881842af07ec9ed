/*
 * Checks the sandbox server's sample content from three sides: the replies of logged-out start-up
 * actions, the rows of the catalogue database, and the helper that turns host placeholders into
 * addresses. The fixture starts a server and hands its public key and salt to the request writer,
 * so the server must run before a request is built. Replies are walked text by text, while the
 * database tests read the tables through withDatabase. Files that addresses name are looked up in
 * the source tree's web folder, not fetched.
 */
#include "platform/foundation/Json.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "sandbox/Server.h"
#include "sandbox/actions/CatalogueJson.h"
#include "tests/sandbox/ProtocolWriter.h"
#include "tests/sandbox/SandboxClient.h"
#include "tests/support/RealFlow.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ContentCatalogueTests {

// Every text inside a JSON value, depth first.
void collectTexts(const Fnd::Json& value, std::vector<std::string>& texts)
{
    // Only values are collected, not the keys of an object, since the second loop passes on
    // entry.second alone. The array ["a", {"k": "b"}] gives a, then b.
    if (value.isText())
        texts.push_back(value.text());
    for (const auto& item : value.items())
        collectTexts(item, texts);
    for (const auto& entry : value.entries())
        collectTexts(entry.second, texts);
}

class ContentCatalogue : public testing::Test {
protected:
    void SetUp() override
    {
        Sandbox::Server::Options options;
        options.folder = TestSupport::sourceDir() / "sandbox";
        // The order matters: start() yields the ports, setTlsPort then stores the TLS port in the
        // database so that expanded addresses carry it, and the writer takes the running server's
        // key and salt.
        m_ports = m_server.start(options);
        m_server.withDatabase(
            [&](Sandbox::Database& database) { Sandbox::CatalogueJson::setTlsPort(database, m_ports.tls); });
        m_writer.publicKeyBase64 = m_server.publicKeyBase64();
        m_writer.salt = m_server.salt();
    }

    // The reply of a logged-out request for the action, parsed.
    Fnd::Json ask(const std::string& action)
    {
        auto result = SandboxTesting::httpPost({ m_ports.tls, Sandbox::Hosts::api, true },
            std::string(Sandbox::Hosts::apiPath) + "?api_version=40",
            "application/x-www-form-urlencoded; charset=utf-8", m_writer.form(SandboxTesting::commonQuery(action)),
            m_server.caFile());
        // Non-fatal, because gtest's ASSERT macros need a function that returns void. After a
        // failed request the body is still parsed and handed to the caller.
        EXPECT_FALSE(result.failed) << result.error;
        EXPECT_EQ(result.status, 200);
        return Fnd::Json::parse(result.body);
    }

    std::string webRoot() const
    {
        return "https://" + std::string(Sandbox::Hosts::web) + ":" + std::to_string(m_ports.tls);
    }
    static std::filesystem::path webFolder() { return TestSupport::sourceDir() / "sandbox" / "data" / "web"; }

    Sandbox::Server m_server;
    Sandbox::Server::Ports m_ports;
    SandboxTesting::ProtocolWriter m_writer;
};

TEST_F(ContentCatalogue, StartUpActionsAnswerWithSampleContentOnThisServersHosts)
{
    struct Case {
        const char* action;
        std::function<void(const Fnd::Json& data)> check;
    };
    const Case cases[] = {
        { "splash_screen",
            [](const Fnd::Json& data) {
                EXPECT_TRUE(data["pic"].isText());
                EXPECT_EQ(data["page_type"].text(), "gameinfo");
                EXPECT_TRUE(data["param"].isObject());
                EXPECT_EQ(data["param"]["game_type"].intValue(), 2);
            } },
        { "app_pop_v2",
            [](const Fnd::Json& data) {
                // A failed ASSERT in a lambda leaves just the lambda, so the address checks in the
                // loop below still run for this action.
                ASSERT_EQ(data["list"].size(), 3u);
                for (const auto& entry : data["list"].items()) {
                    EXPECT_TRUE(entry["pic"].isText());
                    EXPECT_GT(entry["width_v"].doubleValue(), 10);
                    EXPECT_TRUE(entry["param"].isObject());
                }
            } },
        { "app_pop", [](const Fnd::Json& data) { EXPECT_EQ(data["pop_force"].intValue(), 2); } },
        { "get_version",
            [](const Fnd::Json& data) {
                EXPECT_GT(data["vercode"].intValue(), 0);
                EXPECT_GE(data["updateContent"].text().find('|'), 1u);
                EXPECT_TRUE(data["appdir"].isText());
            } },
        { "app_init", [](const Fnd::Json& data) { EXPECT_TRUE(data.isObject()); } },
        { "game_icon_best",
            [](const Fnd::Json& data) {
                EXPECT_TRUE(data["icon_best"].isObject());
                EXPECT_TRUE(data["sign"].isNumber());
            } },
        { "game_s_best", [](const Fnd::Json& data) { EXPECT_FALSE(data["s_best_title_show"].text().empty()); } },
        { "init",
            [](const Fnd::Json& data) {
                ASSERT_TRUE(data["frame"].isArray());
                EXPECT_EQ(data["frame"][0].text(), "1234");
                EXPECT_TRUE(data["theme"]["interstitial"]["pic"].isText());
                EXPECT_TRUE(data["theme"]["game_button_color"]["btn_color"].isText());
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        Fnd::Json reply = ask(c.action);
        // Fatal from here to the check for an empty object: a bad reply stops the whole test,
        // later actions included.
        ASSERT_EQ(reply["state"].text(), "ok") << reply.dump();
        ASSERT_TRUE(reply["data"].isObject()) << reply.dump();
        ASSERT_FALSE(reply["data"].empty());
        c.check(reply["data"]);

        // Every address points at this server, and every picture or page it names is served.
        std::vector<std::string> texts;
        collectTexts(reply["data"], texts);
        for (const auto& text : texts) {
            // A brace left in a reply means a placeholder such as {web} was not expanded. It also
            // bars a plain brace from these texts.
            EXPECT_EQ(text.find('{'), std::string::npos) << text;
            if (text.rfind("https://", 0) != 0)
                continue;
            // With TLS port 4431 the text must contain ".sandbox.test:4431/"; an address without
            // the port fails.
            EXPECT_NE(text.find(".sandbox.test:" + std::to_string(m_ports.tls) + "/"), std::string::npos) << text;
            if (text.rfind(webRoot() + "/", 0) == 0) {
                // The cut removes webRoot() and its slash, so webRoot() + "/a.png" becomes "a.png"
                // under webFolder(). Addresses on other hosts are checked for host and port alone.
                EXPECT_TRUE(std::filesystem::is_regular_file(webFolder() / text.substr(webRoot().size() + 1))) << text;
            }
        }
    }
    TestSupport::expectRealFlow(m_server);
}

TEST_F(ContentCatalogue, HoldsAllThreeGameTypesAndServesWhatItNames)
{
    // Filled inside the lambda and judged after it, so that the fatal checks below leave the test
    // itself and not just the lambda.
    std::vector<Sandbox::Database::Row> types;
    std::vector<std::string> addresses;
    m_server.withDatabase([&](Sandbox::Database& database) {
        // Sorted by game_type, which lets the loop below expect type i + 1 at index i.
        types = database.query("SELECT game_type, COUNT(*) AS games FROM games GROUP BY game_type ORDER BY game_type");
        // Every "{web}/..." address in any text column of any table.
        for (const auto& table : database.query("SELECT name FROM sqlite_master WHERE type = 'table'")) {
            std::string name = Sandbox::Database::text(table, "name");
            for (const auto& row : database.query("SELECT * FROM \"" + name + "\"")) {
                for (const auto& [column, value] : row) {
                    // get_if gives null for a column that holds no text; at then starts as npos
                    // and the loop is skipped.
                    auto* text = std::get_if<std::string>(&value);
                    for (size_t at = text ? text->find("{web}/") : std::string::npos; at != std::string::npos;
                         at = text->find("{web}/", at + 1)) {
                        size_t end = text->find_first_of("\"' ", at);
                        // The 6 is the length of "{web}/". In a text that is "{web}/a.png" with
                        // its quotes, at is 1 and end is 12, so 5 characters from position 7 give
                        // a.png. Without a closing quote or space the address runs to the end.
                        addresses.push_back(
                            text->substr(at + 6, end == std::string::npos ? std::string::npos : end - at - 6));
                    }
                }
            }
        }
    });
    ASSERT_EQ(types.size(), 3u);
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(Sandbox::Database::text(types[i], "game_type"), std::to_string(i + 1));
        EXPECT_GE(std::stoi(Sandbox::Database::text(types[i], "games")), 4);
    }

    // Guards the check below: with no address found, missing would be empty and the test would
    // pass without looking at a file.
    ASSERT_FALSE(addresses.empty());
    std::set<std::string> missing;
    for (const auto& address : addresses) {
        // Game packages and videos are not part of the sample files.
        if (address.rfind("dl/", 0) == 0 || address.rfind("video/", 0) == 0)
            continue;
        if (!std::filesystem::is_regular_file(webFolder() / address))
            missing.insert(address);
    }
    // The message is evaluated just when the expectation fails, so begin() is not dereferenced on
    // an empty set. It names the first missing file in sorted order.
    EXPECT_TRUE(missing.empty()) << *missing.begin();
}

// Times are Unix seconds (the dates shown as text aside), every sample row that names a user
// names one of the catalogue's (or 0: everyone), a game shows a discount badge only with a
// discount, and a returning-user gift's headline is no address.
TEST_F(ContentCatalogue, SampleRowsHoldUnixTimesAndKnownUsers)
{
    m_server.withDatabase([&](Sandbox::Database& database) {
        std::set<std::string> users { "0" };
        for (const auto& row : database.query("SELECT uid FROM users"))
            users.insert(Sandbox::Database::text(row, "uid"));
        for (const auto& table :
            database.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")) {
            const std::string name = Sandbox::Database::text(table, "name");
            // The table name can be a bound value here; the SELECT further down has to splice in
            // table and column, since SQL does not bind identifiers.
            for (const auto& info : database.query("SELECT name FROM pragma_table_info(?)", { name })) {
                const std::string column = Sandbox::Database::text(info, "name");
                // Columns are picked by name, so a new column ending in "time" falls under the
                // digits rule unless it is exempted here.
                const bool time
                    = column.ends_with("time") && column != "game_online_time" && column != "game_downline_time";
                const bool user = column == "uid" || column == "to_uid";
                if (!time && !user)
                    continue;
                for (const auto& row : database.query("SELECT \"" + column + "\" AS value FROM \"" + name + "\"")) {
                    const std::string value = Sandbox::Database::text(row, "value");
                    if (time) {
                        // An empty value passes, as it has no character that is not a digit; a
                        // minus sign or a date with dashes fails.
                        EXPECT_EQ(value.find_first_not_of("0123456789"), std::string::npos)
                            << name << "." << column << ": " << value;
                    }
                    if (user) {
                        EXPECT_TRUE(users.count(value)) << name << "." << column << ": " << value;
                    }
                }
            }
        }
        for (const auto& game :
            database.query("SELECT gameid FROM games WHERE game_type > 1 AND hide_discount_label = 0 AND discount = ''"))
            ADD_FAILURE() << "game " << Sandbox::Database::text(game, "gameid") << " shows a badge without a discount";
        // The first pattern catches an address still in placeholder form such as {img}/x.png, the
        // second one already written out.
        for (const auto& gift :
            database.query("SELECT uid FROM user_recall WHERE type_id = '1' AND (content LIKE '{%' OR content LIKE 'http%')"))
            ADD_FAILURE() << "the gift of " << Sandbox::Database::text(gift, "uid") << " has an address for its headline";
    });
}

TEST(ContentCatalogueHosts, PlaceholdersBecomeTheServersAddress)
{
    TestSupport::TestEnvironment environment;
    auto file = environment.root() / "hosts.db";
    Sandbox::Database::createFromScript(file,
        "CREATE TABLE catalogue_info (name TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE app_settings (action TEXT PRIMARY KEY, data TEXT NOT NULL);");
    Sandbox::Database database(file);
    // Covers a placeholder used twice and one at the very end with no path after it.
    const std::string text = "{web}/a.png {h5}/play {web}/b {img}";
    EXPECT_EQ(Sandbox::CatalogueJson::expandHosts(database, text),
        "https://web.sandbox.test/a.png https://h5.sandbox.test/play https://web.sandbox.test/b "
        "https://img.sandbox.test");
    // The port is kept in the database, so the same call with the same text now gives different
    // addresses.
    Sandbox::CatalogueJson::setTlsPort(database, 4431);
    EXPECT_EQ(Sandbox::CatalogueJson::expandHosts(database, text),
        "https://web.sandbox.test:4431/a.png https://h5.sandbox.test:4431/play https://web.sandbox.test:4431/b "
        "https://img.sandbox.test:4431");
    // app_settings has no rows here: an action without a setting reads as an empty text rather
    // than an error.
    EXPECT_EQ(Sandbox::CatalogueJson::setting(database, "init"), "");
}

}

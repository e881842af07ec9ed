#include "platform/foundation/Application.h"
#include "platform/foundation/ApplicationDelegate.h"
#include "platform/foundation/HttpClient.h"
#include "platform/foundation/HttpRequest.h"
#include "platform/foundation/HttpResponse.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/CashierAppStandIn.h"
#include "sandbox/Database.h"
#include "sandbox/Hosts.h"
#include "sandbox/Sessions.h"
#include "tests/support/SandboxPeer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TurnUntil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ServicesTests {
namespace {

class ReturnRecorder : public Fnd::ApplicationDelegate {
public:
    bool openURL(Fnd::Application&, const std::string& url, const Fnd::Str&, const Fnd::Json&) override
    {
        returned.push_back(url);
        return true;
    }
    std::vector<std::string> returned;
};

// The cashier app on the sandbox: H5 game orders of a user with a live session.
class CashierAppStandInTest : public ::testing::Test {
protected:
    // The session is opened directly in the database, without a login request; order() later sends
    // its token together with the same uid, 10001.
    CashierAppStandInTest()
    {
        peer.trust();
        Fnd::Application::shared().setDelegate(recorder);
        server.withDatabase([&](Sandbox::Database& database) { token = Sandbox::Sessions::open(database, 10001, 0).token; });
    }
    // A destructor's body runs before the members are destroyed, so the server stops while the
    // environment and the recorder still exist.
    ~CashierAppStandInTest() override { peer.server.stop(); }

    // A "wx" order of game 301: its pay address.
    std::string order()
    {
        auto request = Fnd::HttpRequest::post(peer.tlsRoot(Sandbox::Hosts::h5) + "/play/301/order");
        request.setFormFields({ { "kind", "wx" }, { "uid", "10001" }, { "token", token } });
        std::string address;
        bool done = false;
        Fnd::HttpClient::shared().start(std::move(request), [&](const Fnd::HttpResponse& response) {
            address = Fnd::Json::parse(response.body)["data"]["wx_url"].text();
            done = true;
        });
        EXPECT_TRUE(TestSupport::waitUntil([&] { return done; }, "the order's reply"));
        return address;
    }
    // Reads the server's own table, so the answer does not depend on the code the app returned. An
    // order without a row counts as unpaid.
    bool paid(const std::string& address)
    {
        // 13 is the length of "out_trade_no=". The number runs from there to the next "&":
        // "out_trade_no=A7&key=x" gives "A7". Without a following "&", find yields npos and substr
        // keeps the rest.
        std::string number = address.substr(address.find("out_trade_no=") + 13);
        number = number.substr(0, number.find('&'));
        bool isPaid = false;
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query("SELECT paid FROM h5_game_player_orders WHERE out_trade_no = ?", { number });
            isPaid = !rows.empty() && Sandbox::Database::text(rows.front(), "paid") == "1";
        });
        return isPaid;
    }
    // Waits for an exact total; the recorder is not cleared between launches, so callers pass the
    // earlier count plus one.
    bool awaitReturn(size_t count)
    {
        return TestSupport::waitUntil([&] { return recorder->returned.size() == count; }, "the cashier's return to the app");
    }

    TestSupport::TestEnvironment environment;
    TestSupport::SandboxPeer peer;
    Sandbox::Server& server { peer.server };
    std::shared_ptr<ReturnRecorder> recorder { std::make_shared<ReturnRecorder>() };
    std::string token;
};

// Installed, the app opens its scheme; its outcome decides the code it returns with, and only
// a success pays the order, on the server, which refuses an address without the order's secret.
TEST_F(CashierAppStandInTest, PaysPerItsOutcomeAndReturnsTheCode)
{
    auto& application = Fnd::Application::shared();
    auto& app = Svc::CashierAppStandIn::shared();
    EXPECT_FALSE(application.canOpenURL("zenthocashier://info+x+vrelgame1"));
    app.install();
    EXPECT_TRUE(application.canOpenURL("ZenthoCashier://info+x+vrelgame1"));

    struct Case {
        const char* name;
        Svc::Outcome outcome;
        bool withKey;
        const char* returned;
        bool paid;
    };
    // The failure's own code 5 does not reach the return address: a failure and a payment refused
    // by the server both come back as -2.
    const Case cases[] = {
        { "cancelled", Svc::Outcome::cancel(), true, "vrelgame1://cashier?code=-1", false },
        { "failed", Svc::Outcome::failure(5), true, "vrelgame1://cashier?code=-2", false },
        { "refused by the server", Svc::Outcome::success(), false, "vrelgame1://cashier?code=-2", false },
        { "paid", Svc::Outcome::success(), true, "vrelgame1://cashier?code=0", true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        app.setOutcome(test.outcome);
        // A new order for each case keeps a payment made in one from showing up in another.
        std::string address = order();
        // Without this check a missing "&key=" would make the cut below keep the whole address,
        // and the refusal case would no longer test a refusal.
        ASSERT_NE(address.find("&key="), std::string::npos) << address;
        std::string opened = test.withKey ? address : address.substr(0, address.find("&key="));
        size_t before = recorder->returned.size();
        EXPECT_TRUE(application.openURL("zenthocashier://info+" + opened + "+vrelgame1"));
        ASSERT_TRUE(awaitReturn(before + 1));
        EXPECT_EQ(recorder->returned.back(), test.returned);
        EXPECT_EQ(paid(address), test.paid);
    }
    EXPECT_EQ(app.callCount("open"), 4);

    // Not a launch address: nothing returns. Uninstalled: the scheme has no app.
    size_t returned = recorder->returned.size();
    EXPECT_TRUE(application.openURL("zenthocashier://pay"));
    // Lets the loop settle first, so that a late return would still be counted.
    Fnd::RunLoop::main().settle(5);
    EXPECT_EQ(recorder->returned.size(), returned);
    app.uninstall();
    EXPECT_FALSE(application.canOpenURL("zenthocashier://info+x+vrelgame1"));
    EXPECT_FALSE(application.openURL("zenthocashier://info+" + order() + "+vrelgame1"));
    EXPECT_EQ(app.callCount("open"), 5);
}

TEST(CashierAppLaunch, PartsOfTheLaunchAddress)
{
    struct Case {
        const char* address;
        const char* order; // null: not a launch address
        const char* returnScheme;
    };
    // The order lies between the first "+" and the last, so it may contain "+" itself or be empty.
    // The return scheme may not be empty, start with a digit or contain a space.
    const Case cases[] = {
        { "zenthocashier://info+https://h5/pay?a=1+b+vrelgame1", "https://h5/pay?a=1+b", "vrelgame1" },
        { "x://info++s", "", "s" },
        { "x://info+https://h5/pay+", nullptr, nullptr },
        { "x://info+https://h5/pay+1bad", nullptr, nullptr },
        { "x://info+https://h5/pay+a b", nullptr, nullptr },
        { "x://pay+https://h5/pay+s", nullptr, nullptr },
        { "x://info+", nullptr, nullptr },
        { "x://info+vrelgame1", nullptr, nullptr }, // no "+" after the order: no return scheme
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.address);
        auto launch = Svc::CashierAppStandIn::parseLaunch(test.address);
        ASSERT_EQ(launch.has_value(), test.order != nullptr);
        if (!launch)
            continue;
        EXPECT_EQ(launch->order, test.order);
        EXPECT_EQ(launch->returnScheme, test.returnScheme);
    }
}

}
}

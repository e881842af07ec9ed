// The sandbox executable under hostile requests: huge pages and another user's uid leave it
// answering, with nothing of the other user served or changed, and SIGTERM still stops it.
#include "platform/foundation/Json.h"
#include "sandbox/Server.h"
#include "tests/sandbox/AccountFixture.h"
#include "tests/sandbox/ProtocolWriter.h"
#include "tests/sandbox/SandboxProcess.h"
#include "tests/support/RealWait.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/resource.h>

namespace {

using SandboxTesting::AccountFields;

// Each test gets its own child process, started by the `sandbox` member before SetUp runs.
// Requests are signed and encrypted here by `writer` and sent over plain HTTP.
class SandboxProcessHostileTest : public testing::Test {
protected:
    void SetUp() override
    {
        Sandbox::Server keys; // not started: reads the test keys of the sandbox folder
        writer.publicKeyBase64 = keys.publicKeyBase64();
        writer.salt = keys.salt();
        ASSERT_NE(sandbox.httpPort(), 0);
    }

    // An empty body is reported as a failure but does not end the test, since EXPECT only records
    // it.
    Fnd::Json ask(const std::string& action, const AccountFields& fields)
    {
        std::string body = sandbox.post(writer.form(SandboxTesting::actionQuery(action, fields)), TestSupport::realWaitDuration());
        EXPECT_FALSE(body.empty()) << action << ": no answer";
        return Fnd::Json::parse(body);
    }
    // Sets uid, token and is_special as a group, because the server refuses requests in which they
    // do not travel together. `fields` is taken by value, so the caller's set stays unchanged.
    Fnd::Json askAs(const std::string& action, AccountFields fields, const std::string& uid, const std::string& token)
    {
        fields["uid"] = uid;
        fields["token"] = token;
        fields["is_special"] = "0";
        return ask(action, fields);
    }
    // Logs in as nobody: uid "0" with an empty token. The reply holds the uid as a number, which
    // is turned into text because request fields are text.
    std::pair<std::string, std::string> login(const std::string& name, const std::string& password)
    {
        auto reply = askAs("login", { { "username", name }, { "password", password } }, "0", "");
        EXPECT_EQ(reply["state"].text(), "ok") << reply.dump();
        return { std::to_string(reply["data"]["uid"].intValue()), reply["data"]["token"].text() };
    }

    SandboxTesting::SandboxProcess sandbox;
    SandboxTesting::ProtocolWriter writer;
};

TEST_F(SandboxProcessHostileTest, HugePagesAndAnotherUsersUidLeaveItServingAndStoppable)
{
    auto [ownUid, ownToken] = login("demo001", "demo123");
    auto [otherUid, otherToken] = login("demo002", "demo456");
    // The record id of this offer goes into the forged requests below, so that they name a record
    // that exists. The offer and the message answer are also the "before" state for the
    // comparison.
    auto offer = askAs("userrecall_vip_mt", { { "mt_v2", "1" } }, otherUid, otherToken);
    const std::string record = offer["data"]["mt_record_id"].text();
    ASSERT_FALSE(record.empty()) << offer.dump();
    const std::string kefu = askAs("msg_kefumsg", { { "id", "0" } }, otherUid, otherToken).dump();

    const AccountFields fields { { "id", "0" }, { "logtime", "0" }, { "mt_v2", "1" }, { "mt_record_id", record } };
    for (const char* action : { "msg_kefumsg", "msg_gamechange", "userrecall_vip_mt", "userrecall_receive" }) {
        SCOPED_TRACE(action);
        auto bare = fields;
        // Each action is tried twice with the other user's uid: once with no token given, once
        // with a token that is valid but belongs to demo001.
        bare["uid"] = otherUid;
        EXPECT_EQ(ask(action, bare)["state"].text(), "no_login");
        EXPECT_EQ(askAs(action, fields, otherUid, ownToken)["state"].text(), "no_login");
    }
    // The rightful owner asks again and must get the same answers, which shows that the refused
    // requests changed nothing that these answers contain.
    EXPECT_EQ(askAs("userrecall_vip_mt", { { "mt_v2", "1" } }, otherUid, otherToken), offer);
    EXPECT_EQ(askAs("msg_kefumsg", { { "id", "0" } }, otherUid, otherToken).dump(), kefu);

    // This is 2 to the power of 62: it fits a signed 64-bit integer, but page times pagecount
    // would be 2 to the power of 124. The next request uses the largest signed 64-bit value, which
    // overflows when multiplied by 12. Both must give an empty list with state "ok".
    const std::string huge = "4611686018427387904";
    auto coupons = askAs("couponlist_v2", { { "page", huge }, { "pagecount", huge } }, ownUid, ownToken);
    EXPECT_EQ(coupons["state"].text(), "ok") << coupons.dump();
    EXPECT_EQ(coupons["data"]["coupon_list_mall"].size(), 0u);
    auto comments = askAs("comment_game_list", { { "gameid", "101" }, { "page", "9223372036854775807" }, { "pagecount", "12" } },
        ownUid, ownToken);
    EXPECT_EQ(comments["state"].text(), "ok") << comments.dump();
    EXPECT_EQ(comments["data"].size(), 0u);

    EXPECT_TRUE(sandbox.answersProbe(TestSupport::realWaitDuration()));
    // True only if SIGTERM alone ended the process in time; a process that had to be killed gives
    // false.
    EXPECT_TRUE(sandbox.stop(TestSupport::realWaitDuration()));
}

// Started with few descriptors, the sandbox takes every one the system allows it, so that a crowd
// of idle connections meets its own bound first.
TEST(SandboxProcessDescriptors, TheSoftLimitIsRaisedToTheHardOne)
{
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    if (saved.rlim_max <= 256)
        GTEST_SKIP() << "the hard limit leaves nothing to raise";
    rlimit lowered = saved;
    // Only the soft limit is lowered. An unprivileged process may raise that again up to the hard
    // limit, but could not undo a lowered hard limit.
    lowered.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    SandboxTesting::SandboxProcess sandbox;
    // The child inherited the low limit when it was spawned and keeps limits of its own, so the
    // test process can restore its limit now.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    ASSERT_NE(sandbox.httpPort(), 0);
    std::ifstream limits("/proc/" + std::to_string(sandbox.pid()) + "/limits");
    std::string line;
    while (std::getline(limits, line) && line.rfind("Max open files", 0) != 0) {
    }
    // After the title the row holds the soft limit, the hard limit and the unit: "Max open files
    // 1024 4096 files" gives "1024" and "4096".
    std::istringstream words(line.substr(std::string("Max open files").size()));
    std::string soft;
    std::string hard;
    words >> soft >> hard;
    EXPECT_EQ(soft, hard) << line;
    EXPECT_EQ(soft, std::to_string(saved.rlim_max));
    EXPECT_TRUE(sandbox.stop(TestSupport::realWaitDuration()));
}

}

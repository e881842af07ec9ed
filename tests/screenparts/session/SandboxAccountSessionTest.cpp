#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "sandbox/actions/AccountActions.h"
#include "tests/screenparts/session/SessionFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace SessionTests {

// The session against the sandbox's own accounts: its name rules, hashed credentials and
// fresh tokens, not a stand-in of the test.
class SandboxAccountSession : public SessionFixture {
protected:
    SandboxAccountSession()
        : SessionFixture(false)
    {
    }
};

TEST_F(SandboxAccountSession, RegisterThenRestartAndTheStoredCredentialLogsInAgain)
{
    auto user = registerAndLogIn("player01");
    ASSERT_TRUE(user);
    auto uid = Sandbox::AccountActions::uidOf(server, "player01");
    ASSERT_TRUE(uid);
    EXPECT_EQ(user->uid, *uid);
    std::string firstToken = user->token.utf8();
    EXPECT_FALSE(firstToken.empty());
    EXPECT_EQ(userRows().at(0)["username"], "player01");

    restartClient();
    EXPECT_FALSE(TempData::getuserdata());
    loadHome();

    ASSERT_EQ(count("auto_login"), 1);
    auto live = TempData::getuserdata();
    ASSERT_TRUE(live);
    EXPECT_EQ(live->uid, *uid);
    EXPECT_EQ(live->username.utf8(), "player01");
    EXPECT_NE(live->token.utf8(), firstToken) << "auto_login issues a fresh token";
    EXPECT_NE(std::find(posted.begin(), posted.end(), "login"), posted.end());
    // The refresh after the re-login is accepted with the fresh session.
    auto refreshes = actionRequests("get_userinfo");
    ASSERT_FALSE(refreshes.empty());
    EXPECT_EQ(refreshes.back().decoded->value("token"), live->token.utf8());
    TestSupport::expectRealFlow(server);

    // Both sessions are live on the server: the first login's and the re-login's.
    EXPECT_EQ(Sandbox::AccountActions::sessionCount(server, *uid), 2);
}

}

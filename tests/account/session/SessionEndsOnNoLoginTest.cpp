/*
 * Checks what happens when a logged-in user's token stops matching the server's: the user is
 * cleared, a login screen is presented and the stored row stays.
 */
#include "account/VerifyRealNameVC.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "platform/ui/NavigationController.h"
#include "tests/screenparts/session/SessionFixture.h"

#include <gtest/gtest.h>

namespace SessionTests {

class SessionEndsOnNoLogin : public SessionFixture { };

// A screen that needs a session meets a token the server no longer knows.
TEST_F(SessionEndsOnNoLogin, ClearsTheUserOpensTheLoginAndKeepsTheRow)
{
    registerAndLogIn("kate");
    auto rows = userRows();
    // Changes the token on the server's side alone, so the app goes on sending the old one.
    accounts.update("kate", [](AccountBook::Account& account) { account.token = "expired-elsewhere"; });
    // Drops what logging in posted.
    posted.clear();

    auto screen = VerifyRealNameVC::make();
    tabScreen->navigationController()->pushViewController(screen, false);
    settle();

    EXPECT_FALSE(TempData::getuserdata());
    std::string login = presentedRootName();
    EXPECT_TRUE(login == "MobileRegisterVC" || login == "LoginVC") << login;
    EXPECT_EQ(userRows(), rows);
    EXPECT_TRUE(posted.empty());
}

}

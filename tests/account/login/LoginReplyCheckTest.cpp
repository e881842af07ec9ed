/*
 * Checks which server replies may log a user in, over four form screens and the silent re-login.
 * For each case reset returns the app to a logged-out home, answer fixes the sandbox's reply for
 * one action, and send makes the client issue that action. The outcome is read from TempData's
 * user, the recorded broadcasts and the toasts. The order matters: the reply must be in place
 * before send, and leftovers of the previous case must be gone before it.
 */
#include "account/LoginVC.h"
#include "account/MobileRegisterVC.h"
#include "screenparts/session/UserHelper.h"
#include "screenparts/session/AccountFormRows.h"
#include "account/register/RegisterVC.h"
#include "account/register/UsernameRegisterVC.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "sandbox/actions/AccountActions.h"
#include "tests/account/login/LoginFlowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LoginFlowTests {

// Every reply that can start a session is checked for a positive uid and a token before it does.
class LoginReplyCheckTest : public LoginFlowFixture {
protected:
    LoginReplyCheckTest()
    {
        // The requests after a login find the session the usable reply gives a live one.
        Sandbox::AccountActions::addSession(server, 10001, "tk");
    }

    // data goes in as raw JSON and state as the text between two quotes, both without escaping, so
    // callers must pass well-formed pieces.
    void answer(const std::string& action, const std::string& data, const std::string& state = "ok")
    {
        std::string body = R"({"state":")" + state + R"(","msg":"reply message","data":)" + data + "}";
        // body is captured by value because the handler runs later, when answer has returned.
        server.handlers().add(action, [body](Sandbox::HandlerContext&) { return Sandbox::Reply::json(body); });
    }

    // Differs from the fixture's present in leaving flag and delegate as the screen's make set
    // them.
    template<class Screen>
    std::shared_ptr<Screen> show()
    {
        auto screen = Screen::make();
        auto navigation = BaseNavVC::make(screen);
        navigation->setModalPresentationStyle(UI::ModalPresentationStyle::FullScreen);
        home->presentViewController(navigation, false);
        settle();
        return screen;
    }

    // Fills the action's screen and sends, or (for "auto_login") re-logs the restored user in.
    void send(const std::string& action)
    {
        // Each form's submit method is called directly after setting the fields and the tick, so
        // no taps or typing are simulated.
        if (action == "login") {
            auto screen = show<LoginVC>();
            screen->accText->setText("player01");
            screen->psdText->setText("secret12");
            AccountFormRows::setTick(*screen->tickBtn, true);
            screen->userLogin();
        } else if (action == "account_register") {
            auto screen = show<UsernameRegisterVC>();
            screen->accText->setText("player01");
            screen->psdText->setText("secret12");
            screen->psdText1->setText("secret12");
            AccountFormRows::setTick(*screen->tickBtn, true);
            screen->userReg();
        } else if (action == "mobile_register") {
            auto screen = show<RegisterVC>();
            screen->phoneText->setText("13912345678");
            screen->codeText->setText("123456");
            screen->psdText->setText("secret12");
            AccountFormRows::setTick(*screen->tickBtn, true);
            screen->userReg();
        } else if (action == "mobile_code_auto_login") {
            auto screen = show<MobileRegisterVC>();
            screen->phoneText->setText("13912345678");
            screen->codeText->setText("123456");
            AccountFormRows::setTick(*screen->tickBtn, true);
            screen->userReg();
        } else {
            // The restored user is stored before reLogin runs; its uid 7 and token "old" differ
            // from the usable reply's 10001 and "tk", so the old user can't pass for a new login.
            auto restored = UserModel::modelWithDict(Fnd::Json::object({ { "uid", 7 }, { "auth", "au" }, { "token", "old" } }));
            restored->username = "player01";
            TempData::setuserdata(restored);
            UserHelper::reLogin();
        }
        settleTransitions();
    }

    void reset()
    {
        TempData::setuserdata(nullptr);
        if (home->presentedViewController())
            home->dismissViewController(false);
        // The dismissal is settled before toasts and posted are cleared, so that whatever it still
        // triggers is not counted in the next case.
        settleTransitions();
        clearToasts();
        posted.clear();
    }
};

TEST_F(LoginReplyCheckTest, AnOkReplyWithoutAPositiveUidOrATokenStartsNoSession)
{
    const std::vector<std::string> actions { "login", "account_register", "mobile_register", "mobile_code_auto_login", "auto_login" };
    // Nine data objects with one flaw each. "12abc" would pass as 12 if parsing stopped at the
    // first non-digit, and the last two have a good uid but a missing or empty token.
    const std::vector<std::string> unusable {
        R"({"username":"player01","token":"tk"})",
        R"({"uid":"","username":"player01","token":"tk"})",
        R"({"uid":0,"username":"player01","token":"tk"})",
        R"({"uid":-3,"username":"player01","token":"tk"})",
        R"({"uid":"abc","username":"player01","token":"tk"})",
        R"({"uid":"12abc","username":"player01","token":"tk"})",
        R"({"uid":null,"username":"player01","token":"tk"})",
        R"({"uid":10001,"username":"player01"})",
        R"({"uid":10001,"username":"player01","token":""})",
    };
    for (const auto& action : actions) {
        for (const auto& data : unusable) {
            SCOPED_TRACE(action + " " + data);
            reset();
            answer(action, data);
            send(action);
            // For "auto_login" this also shows that the restored user was removed, since send had
            // stored one.
            EXPECT_EQ(TempData::getuserdata(), nullptr);
            EXPECT_TRUE(posted.empty());
            // The screens show the reply's message; the silent re-login has no screen.
            if (action != "auto_login") {
                EXPECT_EQ(toasts(), std::vector<std::string> { "reply message" });
            }
        }
        SCOPED_TRACE(action + " with a uid as text");
        reset();
        // A uid sent as a JSON string must count like a number: "10001" ends up as the integer
        // 10001, the uid whose session the constructor added.
        answer(action, R"({"uid":"10001","username":"player01","token":"tk"})");
        send(action);
        auto user = TempData::getuserdata();
        ASSERT_TRUE(user);
        EXPECT_EQ(user->uid, 10001);
        EXPECT_EQ(user->token, "tk");
        EXPECT_EQ(posted, std::vector<std::string> { "login" });
    }
}

// Only "ok" starts a session, even when the reply carries a usable uid and token.
TEST_F(LoginReplyCheckTest, AReplyWhoseStateIsNotOkStartsNoSession)
{
    const std::vector<std::string> actions { "login", "account_register", "mobile_register", "mobile_code_auto_login" };
    for (const auto& action : actions) {
        // "OK" shows that the comparison is case-sensitive, and "" that a blank state is no pass;
        // the data stays usable throughout, so state alone decides.
        for (const std::string state : { "error", "fail", "OK", "" }) {
            SCOPED_TRACE(action + " state \"" + state + "\"");
            reset();
            answer(action, R"({"uid":10001,"username":"player01","token":"tk"})", state);
            send(action);
            EXPECT_EQ(TempData::getuserdata(), nullptr);
            EXPECT_TRUE(posted.empty());
            EXPECT_EQ(toasts(), std::vector<std::string> { "reply message" });
        }
    }
}

}

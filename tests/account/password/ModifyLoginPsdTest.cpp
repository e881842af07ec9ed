/*
 * Checks changing the password of a logged-in user. Each test logs the demo user in before opening
 * the screen, because the screen takes the phone number and the session fields from that user.
 * Success logs the user out, posts a notification and only then calls the opener; a refusal leaves
 * session and form in place. An expired session ends in the login flow instead.
 */
#include "account/password/ModifyLoginPsdVC.h"
#include "account/password/ModifyLoginPsdVCDelegate.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/account/register/RegistrationFixture.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

namespace RegistrationTests {


// Notes, when told, what it saw of the session and the notifications so far.
class RecordingPasswordOpener : public ModifyLoginPsdVCDelegate {
public:
    // Keeps a reference and not a copy, so notifications that arrive after construction are seen.
    // The vector must therefore outlive this object.
    explicit RecordingPasswordOpener(const std::vector<std::string>& seen)
        : posts(seen)
    {
    }
    void modifyLoginPsdSuccess() override
    {
        ++calls;
        loggedOutWhenTold = TempData::getuserdata() == nullptr;
        // Copied at the moment of the call, because the referenced list may still grow. The copy
        // is what proves the order of events.
        postsWhenTold = posts;
    }
    const std::vector<std::string>& posts;
    int calls { 0 };
    bool loggedOutWhenTold { false };
    std::vector<std::string> postsWhenTold;
};

class ModifyPassword : public RegistrationFixture {
protected:
    // Makes a new opener for each screen, with its counter at zero, and attaches it before the
    // push. A test that needs the posts must start watch() itself.
    std::shared_ptr<ModifyLoginPsdVC> open()
    {
        auto screen = ModifyLoginPsdVC::make();
        opener = std::make_shared<RecordingPasswordOpener>(posts);
        screen->delegete = opener;
        push(screen);
        return screen;
    }

    // Declared before opener, so it is destroyed after it, which keeps the opener's reference
    // valid.
    std::vector<std::string> posts;
    std::shared_ptr<RecordingPasswordOpener> opener;
};

TEST_F(ModifyPassword, EmptyFieldsGoToTheServerWithTheStoredNumberAndTheSession)
{
    logInDemo();
    auto screen = open();
    // Only the first three and last four digits are shown, and the field is locked, so the number
    // cannot be edited here.
    EXPECT_EQ(screen->accText->text(), "138****8001");
    EXPECT_FALSE(screen->accText->isEnabled());
    tap(buttonTitled("确定修改"));

    auto requests = sent("get_pwd");
    ASSERT_EQ(requests.size(), 1u);
    // Unlike the forgotten-password form, this one does not check for empty fields itself: both go
    // out empty and the server refuses them. The number sent is the stored one, not the masked
    // text.
    EXPECT_EQ(ownFields(requests[0]),
        (std::map<std::string, std::string> { { "code", "" }, { "password", "" }, { "mobile", demoMobile } }));
    EXPECT_TRUE(hasUserFields(requests[0]));
    EXPECT_EQ(requests[0].value("uid"), "10001");
    // Refused by the server: its message, still logged in, the form kept.
    EXPECT_EQ(toasts(), std::vector<std::string> { "请输入验证码" });
    EXPECT_NE(TempData::getuserdata(), nullptr);
    finishTransitions();
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(opener->calls, 0);
}

TEST_F(ModifyPassword, ChangeLogsOutBeforeTheOpenerIsTold)
{
    logInDemo();
    // Has to be registered before the change is confirmed, or the loginOut post would be missed.
    watch("loginOut", posts);
    auto screen = open();
    tap(screen->codeBtn);

    auto codeRequests = sent("get_code");
    ASSERT_EQ(codeRequests.size(), 1u);
    // The stored number, not the masked text on screen.
    EXPECT_EQ(ownFields(codeRequests[0]), (std::map<std::string, std::string> { { "mobile", demoMobile }, { "is_check", "2" } }));
    EXPECT_EQ(screen->codeBtn->currentTitle(), "发送验证码");
    finishTransitions();

    type(screen->codeText, lastCode(demoMobile));
    type(screen->psdText, "brandnew1");
    EXPECT_TRUE(screen->psdText->isSecureTextEntry());
    tap(buttonTitled("确定修改"));

    EXPECT_EQ(toasts(), std::vector<std::string> { "登录密码修改成功" });
    EXPECT_EQ(TempData::getuserdata(), nullptr);
    EXPECT_EQ(opener->calls, 1);
    // These two checks fix the order: the session was already gone and loginOut already posted
    // when the opener was called.
    EXPECT_TRUE(opener->loggedOutWhenTold);
    EXPECT_EQ(opener->postsWhenTold, std::vector<std::string> { "loginOut" });
    finishTransitions();
    EXPECT_EQ(top(), home);
}

TEST_F(ModifyPassword, AnEndedSessionOpensTheLoginFlow)
{
    auto user = logInDemo();
    // Alters the token of the live session user, so the app still counts as logged in while the
    // server rejects the request.
    user->token = Fnd::Str("expired-token");
    auto screen = open();
    tap(buttonTitled("确定修改"));
    finishTransitions();

    EXPECT_EQ(TempData::getuserdata(), nullptr);
    auto shown = topPresented();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(TestSupport::Driver::isLoginScreen(*shown)) << shown->className();
    // The change did not happen, so the opener hears nothing even though the session has ended.
    EXPECT_EQ(opener->calls, 0);
}

TEST_F(ModifyPassword, RendersItsLabelRows)
{
    logInDemo();
    auto screen = open();
    auto bitmap = driver->render(1);
    EXPECT_TRUE(bitmap.writePng(environment.root() / "modify-password.png"));
    auto row = screen->accText->superview()->convertRectTo(screen->accText->superview()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(row.x(), 35);
    EXPECT_DOUBLE_EQ(row.height(), 40);
    // The row's grey box, left of its caption.
    EXPECT_TRUE(isColour(bitmap.rgba(int(row.x() + 2), int(row.y() + 20)), 0xF2F2F2));
    auto confirm = buttonTitled("确定修改");
    auto frame = confirm->convertRectTo(confirm->bounds(), nullptr);
    // From the top of the first row: three rows of 40, two gaps of 15 between them and 30 above
    // the button, 180 in all.
    EXPECT_DOUBLE_EQ(frame.y(), row.y() + 40 + 15 + 40 + 15 + 40 + 30);
}

}

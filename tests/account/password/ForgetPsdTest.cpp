/*
 * Checks resetting a forgotten password by phone number and code. Tests push the screen over home,
 * fill in number, code and new password, and press the confirm button. They then follow the
 * outcome through toasts, the requests sent and the controller left on top. A refused attempt
 * keeps the form open, while a successful one returns to home without logging anybody in. The code
 * has to be requested before the reset, since the server only accepts one that it issued.
 */
#include "account/password/ForgetPsdVC.h"
#include "api/store/DBHelper.h"
#include "kernel/startup/TempData.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/account/register/RegistrationFixture.h"

#include <gtest/gtest.h>

namespace RegistrationTests {

class ForgetPassword : public RegistrationFixture {
protected:
    std::shared_ptr<ForgetPsdVC> open()
    {
        auto screen = ForgetPsdVC::make();
        push(screen);
        return screen;
    }
    // The first test calls this repeatedly on one screen, so it relies on type() replacing what a
    // field held before.
    void fill(const std::shared_ptr<ForgetPsdVC>& screen, const std::string& mobile, const std::string& code,
        const std::string& password)
    {
        type(screen->accText, mobile);
        type(screen->codeText, code);
        type(screen->psdText, password);
    }
};

TEST_F(ForgetPassword, LocalChecksInTheirOrder)
{
    struct Case {
        const char* mobile;
        const char* code;
        const char* password;
        const char* toast; // nullptr: sent
    };
    // The rows sit on both sides of each limit. The number fails with 10 characters and passes
    // with 11; the password fails with 5 and 19 and passes with 6 and 18.
    const Case cases[] = {
        { "", "123456", "secret1", "请输入绑定的手机号码" },
        { "1380013800", "123456", "secret1", "请输入绑定的手机号码" },
        { "13800138001", "", "secret1", "请输入验证码" },
        { "13800138001", "123456", "", "请输入6-18位登录密码" },
        { "13800138001", "123456", "abcde", "请输入6-18位登录密码" },
        { "13800138001", "123456", "abcdefghijklmnopqrs", "请输入6-18位登录密码" },
        { "13800138001", "123456", "abcdef", nullptr },
        { "13800138001", "123456", "abcdefghijklmnopqr", nullptr },
    };
    auto screen = open();
    // Counts up over the loop because sent() is compared as a total: it stays 0 for the six local
    // refusals, then becomes 1 and 2 for the last two rows.
    std::size_t expectedSent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mobile) + "/" + c.code + "/" + c.password);
        fill(screen, c.mobile, c.code, c.password);
        tap(buttonTitled("确定"));
        if (c.toast) {
            EXPECT_EQ(toasts(), std::vector<std::string> { c.toast });
        } else {
            ++expectedSent;
            // The sandbox refuses the made-up code; its message is shown.
            EXPECT_EQ(toasts(), std::vector<std::string> { "验证码错误" });
        }
        EXPECT_EQ(sent("get_pwd").size(), expectedSent);
        finishTransitions();
    }
    // Neither the local refusals nor the server's closed the form.
    EXPECT_EQ(top(), screen);
}

TEST_F(ForgetPassword, ResetWithTheCodeSentToTheBoundNumber)
{
    auto screen = open();
    type(screen->accText, demoMobile);
    tap(screen->codeBtn);

    auto codeRequests = sent("get_code");
    ASSERT_EQ(codeRequests.size(), 1u);
    // The whole map is compared, so an additional field of the request's own would fail as well as
    // a missing one.
    EXPECT_EQ(ownFields(codeRequests[0]), (std::map<std::string, std::string> { { "mobile", demoMobile }, { "is_check", "2" } }));
    // Counting: a yellow title on light grey; the end: white on yellow.
    EXPECT_EQ(screen->codeBtn->backgroundColor(), Gfx::Color::rgb(0xEAEAEA));
    EXPECT_EQ(screen->codeBtn->currentTitleColor(), Gfx::Color::rgb(0xFFD000));
    finishTransitions();

    // Read from the server side, since the code exists only after the request above.
    const std::string code = lastCode(demoMobile);
    ASSERT_FALSE(code.empty());
    fill(screen, demoMobile, code, "newsecret1");
    tap(buttonTitled("确定"));

    auto requests = sent("get_pwd");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(ownFields(requests[0]),
        (std::map<std::string, std::string> { { "mobile", demoMobile }, { "code", code }, { "password", "newsecret1" } }));
    // Nobody is logged in during a reset, so the request must carry no session fields; the number
    // and the code identify the account.
    EXPECT_FALSE(hasUserFields(requests[0]));
    EXPECT_EQ(toasts(), std::vector<std::string> { "密码修改成功，请重新登录" });
    finishTransitions();
    EXPECT_EQ(top(), home);
    // Changing the password does not start a session: neither TempData nor the database holds a
    // user, and the toast asks for a new login.
    EXPECT_EQ(TempData::getuserdata(), nullptr);
    EXPECT_TRUE(DBHelper().getUser().empty());

    // The countdown lasts 60 seconds and ends even though the screen has left the stack. The
    // test's own pointer keeps it alive for these checks.
    advanceSeconds(60);
    EXPECT_EQ(screen->codeBtn->currentTitle(), "发送验证码");
    EXPECT_EQ(screen->codeBtn->backgroundColor(), Gfx::Color::rgb(0xFFD000));
    EXPECT_EQ(screen->codeBtn->currentTitleColor(), Gfx::Color::whiteColor());
}

TEST_F(ForgetPassword, PasswordStartsMaskedAndTheEyeShowsIt)
{
    auto screen = open();
    EXPECT_TRUE(screen->psdText->isSecureTextEntry());
    tap(screen->showBtn);
    EXPECT_FALSE(screen->psdText->isSecureTextEntry());
}

TEST_F(ForgetPassword, RendersItsRowsAndConfirmButton)
{
    auto screen = open();
    // At scale 1 a point is a pixel, so the coordinates below are used on the bitmap unscaled.
    auto bitmap = driver->render(1);
    EXPECT_TRUE(bitmap.writePng(environment.root() / "forget-password.png"));
    auto code = screen->codeBtn->convertRectTo(screen->codeBtn->bounds(), nullptr);
    auto row = screen->codeBtn->superview()->convertRectTo(screen->codeBtn->superview()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(row.x(), 35);
    // 35 points of margin on each side make the 70.
    EXPECT_DOUBLE_EQ(row.width(), window->bounds().width() - 70);
    // The code button starts 90 points before the row's right edge.
    EXPECT_DOUBLE_EQ(code.x(), row.x() + row.width() - 90);
    // The rows stand 10 apart.
    EXPECT_DOUBLE_EQ(screen->psdText->superview()->frame().minY(), screen->codeText->superview()->frame().maxY() + 10);
    EXPECT_DOUBLE_EQ(screen->codeText->superview()->frame().minY(), screen->accText->superview()->frame().maxY() + 10);
    // Three points inside the left edge, clear of the title. Before any code is requested the
    // button is blue, not the grey or yellow of the countdown.
    EXPECT_TRUE(isColour(bitmap.rgba(int(code.x() + 3), int(code.y() + code.height() / 2)), 0x288DFF));
}

}

namespace RegistrationTests {

TEST_F(ForgetPassword, TheServiceLinkOpensCustomerService)
{
    open();
    auto link = driver->viewWithText("无法找回密码，请联系客服");
    ASSERT_NE(link, nullptr);
    // The transparent button over the label takes the tap.
    auto centre = link->convertPointTo({ link->bounds().width() / 2, link->bounds().height() / 2 }, nullptr);
    // Tapped by position and not through the label, so the hit goes to whatever lies on top there.
    // The cast confirms that a button received it.
    EXPECT_NE(std::dynamic_pointer_cast<UI::Button>(driver->tapAt(centre)), nullptr);
    finishTransitions();
    ASSERT_NE(top(), nullptr);
    EXPECT_STREQ(top()->className(), "ServiceVC");
}

}

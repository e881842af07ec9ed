/*
 * Drives the phone binding screen against the sandbox server, in both its bind and unbind forms. A
 * test logs in, opens the screen with a flag, types and taps as a user would, and then compares
 * the requests sent with the toasts, the opener's callback and the screen left on top. The code
 * typed in is read back from the sandbox, so it has to be requested first, except where a refusal
 * is expected anyway.
 */
#include "account/bind/BindMobVC.h"
#include "account/bind/BindMobVCDelegate.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "sandbox/actions/AccountActions.h"
#include "tests/account/register/RegistrationFixture.h"

#include <gtest/gtest.h>

namespace RegistrationTests {


// Counts callbacks, so a test can tell one success from none or from several.
class RecordingBindOpener : public BindMobVCDelegate {
public:
    void bindSuccess() override { ++calls; }
    int calls { 0 };
};

class BindMobile : public RegistrationFixture {
protected:
    // Each call installs a new opener, so the count belongs to the latest screen only. The fields
    // are set before the push, because the flag decides which form is built.
    std::shared_ptr<BindMobVC> open(Fnd::Str flag)
    {
        auto screen = BindMobVC::make();
        screen->flag = flag;
        opener = std::make_shared<RecordingBindOpener>();
        screen->delegete = opener;
        push(screen);
        return screen;
    }

    std::shared_ptr<RecordingBindOpener> opener;
};

// The values "10" and "-1" are there to catch a check that looks only at the first character or at
// whether the number is non-zero.
TEST_F(BindMobile, OnlyFlagOneGivesTheBindView)
{
    logInDemo();
    struct Case {
        Fnd::Str flag;
        const char* title;
        const char* button;
    };
    const Case cases[] = {
        { Fnd::Str("1"), "绑定手机", "绑定手机" },
        { Fnd::Str("2"), "解绑手机", "确定更换" },
        { Fnd::Str(), "解绑手机", "确定更换" },
        { Fnd::Str("0"), "解绑手机", "确定更换" },
        { Fnd::Str("-1"), "解绑手机", "确定更换" },
        { Fnd::Str("10"), "解绑手机", "确定更换" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto screen = open(c.flag);
        EXPECT_EQ(screen->title(), c.title);
        EXPECT_NE(buttonTitled(c.button), nullptr);
        // The number can be typed only when binding; the other form shows it read-only.
        EXPECT_EQ(screen->mobText->isEnabled(), std::string(c.title) == "绑定手机");
        // Removes the screen before the next case, so buttonTitled cannot find a button left over
        // from this one.
        navigation->popToRootViewController(false);
        finishTransitions();
    }
}

TEST_F(BindMobile, BindingANewNumber)
{
    const std::string mobile = "13700001111";
    // A fresh account is used because the server refuses to bind a number to an account that
    // already has one, as the refusal test below shows.
    logInNewAccount("bindplayer");
    std::vector<std::string> posts;
    // Watching starts before the tap, so the post caused by the binding is caught.
    watch("login", posts);
    auto screen = open(Fnd::Str("1"));
    type(screen->mobText, mobile);
    tap(screen->codeBtn);

    auto codeRequests = sent("get_code");
    ASSERT_EQ(codeRequests.size(), 1u);
    // is_check carries the direction: "1" here, "2" when unbinding. The type field of bound_mobile
    // follows the same pair.
    EXPECT_EQ(ownFields(codeRequests[0]), (std::map<std::string, std::string> { { "mobile", mobile }, { "is_check", "1" } }));

    const std::string code = lastCode(mobile);
    type(screen->codeText, code);
    tap(buttonTitled("绑定手机"));
    finishTransitions();

    auto requests = sent("bound_mobile");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(ownFields(requests[0]),
        (std::map<std::string, std::string> { { "code", code }, { "mobile", mobile }, { "type", "1" } }));
    EXPECT_TRUE(hasUserFields(requests[0]));
    EXPECT_EQ(opener->calls, 1);
    EXPECT_EQ(posts, std::vector<std::string> { "login" });
    EXPECT_EQ(sent("get_userinfo").size(), 2u);
    // The refreshed user follows the server.
    ASSERT_NE(TempData::getuserdata(), nullptr);
    EXPECT_EQ(TempData::getuserdata()->mobile, mobile);
    EXPECT_EQ(top(), home);
}

TEST_F(BindMobile, UnbindingSendsTheStoredNumber)
{
    logInDemo();
    auto screen = open(Fnd::Str("2"));
    // The field shows a masked number, yet both requests below must carry the full one. It
    // therefore has to come from the stored user and not from the text on screen.
    EXPECT_EQ(screen->mobText->text(), "138****8001");
    tap(screen->codeBtn);
    auto codeRequests = sent("get_code");
    ASSERT_EQ(codeRequests.size(), 1u);
    EXPECT_EQ(ownFields(codeRequests[0]), (std::map<std::string, std::string> { { "mobile", demoMobile }, { "is_check", "2" } }));
    finishTransitions();

    const std::string code = lastCode(demoMobile);
    type(screen->codeText, code);
    tap(buttonTitled("确定更换"));

    auto requests = sent("bound_mobile");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(ownFields(requests[0]),
        (std::map<std::string, std::string> { { "code", code }, { "mobile", demoMobile }, { "type", "2" } }));
    EXPECT_EQ(toasts(), std::vector<std::string> { "解绑成功" });
    finishTransitions();
    EXPECT_EQ(opener->calls, 1);
    // Read from the server itself, which shows that the number was really removed and not just
    // hidden in the app.
    auto account = Sandbox::AccountActions::account(server, 10001);
    ASSERT_TRUE(account.has_value());
    EXPECT_EQ(account->mobile, "");
    EXPECT_EQ(top(), home);
}

TEST_F(BindMobile, ARefusalShowsTheServersMessageAndKeepsTheForm)
{
    // A user who already has a number still gets the bind view; the server decides.
    logInDemo();
    auto screen = open(Fnd::Str("1"));
    type(screen->mobText, "13700002222");
    type(screen->codeText, "123456");
    tap(buttonTitled("绑定手机"));

    auto requests = sent("bound_mobile");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].value("type"), "1");
    EXPECT_EQ(toasts(), std::vector<std::string> { "账号已绑定手机号，请先解绑" });
    finishTransitions();
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(screen->mobText->text(), "13700002222");
    EXPECT_EQ(opener->calls, 0);
    // A refusal changes nothing on the server, so the user must not be fetched again.
    EXPECT_TRUE(sent("get_userinfo").empty());
}

TEST_F(BindMobile, RendersTheUnbindNoticeAndRows)
{
    logInDemo();
    auto screen = open(Fnd::Str("2"));
    // At scale 1 a point equals a pixel, so view coordinates can be used directly to sample the
    // bitmap.
    auto bitmap = driver->render(1);
    EXPECT_TRUE(bitmap.writePng(environment.root() / "unbind-mobile.png"));
    // A null target converts to window coordinates, the ones the bitmap uses.
    auto row = screen->mobText->superview()->convertRectTo(screen->mobText->superview()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(row.x(), 35);
    // Margins of 35 on both sides: a 375-wide window leaves 305.
    EXPECT_DOUBLE_EQ(row.width(), window->bounds().width() - 70);
    EXPECT_TRUE(isColour(bitmap.rgba(int(row.x() + 2), int(row.y() + 20)), 0xF2F2F2));
    auto confirm = buttonTitled("确定更换");
    auto frame = confirm->convertRectTo(confirm->bounds(), nullptr);
    // Sampled 5 in from the left edge, at half height, to hit the button's fill and not its
    // centred title.
    EXPECT_TRUE(isColour(bitmap.rgba(int(frame.x() + 5), int(frame.y() + frame.height() / 2)), 0x288DFF));
    // The service link stands 10 under the confirm button.
    auto service = buttonTitled("绑定手机3天后可进行解绑;若无法解绑,请联系客服>");
    ASSERT_TRUE(service);
    EXPECT_DOUBLE_EQ(service->frame().minY(), confirm->frame().maxY() + 10);
}

}

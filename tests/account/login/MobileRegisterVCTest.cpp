/*
 * Exercises the login by phone number and code, from the local checks to a finished registration
 * on the sandbox server. Tests present the screen with a recording delegate, get codes issued
 * through the server and then compare toasts, requests, session, analytics records and remembered
 * names. Two tests cross over to the account login screen, because the screens push each other
 * within one navigation stack and closing or returning acts on that stack. The tick also governs
 * the login button, so its state matters to tests that tap the button.
 */
#include "account/LoginVC.h"
#include "kernel/base/LoginVCDelegate.h"
#include "account/MobileRegisterDelegate.h"
#include "account/MobileRegisterVC.h"
#include "screenparts/session/AccountFormRows.h"
#include "account/login/MorePhoneAccountView.h"
#include "api/store/DBHelper.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Json.h"
#include "platform/render/Bitmap.h"
#include "platform/services/ServiceLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "sandbox/actions/AccountActions.h"
#include "tests/account/login/LoginFlowFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace LoginFlowTests {

// Records the callbacks in order, so an unexpected second call makes the list comparison fail.
class RecordingMobileOpener : public MobileRegisterDelegate {
public:
    void loginSuccess() override { calls.push_back("loginSuccess"); }
    void loginFail() override { calls.push_back("loginFail"); }
    std::vector<std::string> calls;
};

class MobileRegisterVCTest : public LoginFlowFixture {
protected:
    // The opener is a fixture member, so it stays alive and readable after the screen has been
    // dismissed.
    std::shared_ptr<MobileRegisterVC> open(Fnd::Str flag = "1")
    {
        return present<MobileRegisterVC>(flag, opener);
    }
    std::shared_ptr<RecordingMobileOpener> opener { std::make_shared<RecordingMobileOpener>() };
};

TEST_F(MobileRegisterVCTest, BadInputShowsItsToastAndSendsNothing)
{
    struct Case {
        const char* phone;
        const char* code;
        bool tick;
        const char* toast;
    };
    // Each row breaks one thing and keeps the rest valid, so its toast can only come from that
    // check. The second row is one character short of the 11 a number needs.
    const Case cases[] = {
        { "", "123456", true, "请输入11位手机号" },
        { "1380000000", "123456", true, "请输入11位手机号" }, // 10 characters
        { "13800000000", "", true, "请输入验证码" },
        { "13800000000", "123456", false, "查看并同意协议及条款" },
    };
    auto screen = open();
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.phone) + "/" + test.code);
        // Sets the state outright instead of toggling it by a tap, so a row does not depend on
        // what the previous row left.
        AccountFormRows::setTick(*screen->tickBtn, test.tick);
        screen->phoneText->setText(test.phone);
        screen->codeText->setText(test.code);
        clearToasts();
        // Calls the handler directly. The checks are thus reached whatever the button's enabled
        // state, and no time has to pass between rows for the repeated-tap guard.
        screen->userReg();
        settle();
        EXPECT_EQ(toasts(), std::vector<std::string> { test.toast });
    }
    EXPECT_TRUE(actionRequests("mobile_code_auto_login").empty());
}

TEST_F(MobileRegisterVCTest, CodeLoginOfANewNumberRegistersItAndEndsTheFlow)
{
    auto screen = open();
    ASSERT_TRUE(driver->typeText(screen->phoneText, "13912345678"));
    ASSERT_TRUE(driver->tap(screen->codeBtn));
    settle();
    // The code is made by the server when the button is tapped, so the test has to ask for it. The
    // result is optional and is checked before it is dereferenced below.
    auto code = Sandbox::AccountActions::lastCode(server, "13912345678");
    ASSERT_TRUE(code);
    ASSERT_TRUE(driver->typeText(screen->codeText, *code));
    ASSERT_TRUE(driver->tap(screen->tickBtn));
    // Emptied just before the login tap, so the size check below counts only the records that the
    // login itself produces.
    Svc::ServiceLog::shared().clear();
    ASSERT_TRUE(driver->tapText("立即登录"));
    settleTransitions();

    auto sent = actionRequests("mobile_code_auto_login");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("mobile"), "13912345678");
    EXPECT_EQ(sent[0].decoded->value("code"), *code);

    auto user = TempData::getuserdata();
    ASSERT_TRUE(user);
    EXPECT_GT(user->uid, 0);
    auto account = Sandbox::AccountActions::account(server, user->uid);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->mobile, "13912345678");
    EXPECT_EQ(posted, std::vector<std::string> { "login" });

    auto events = Svc::ServiceLog::shared().records("MarketingAnalytics");
    // The number was unknown to the server, so this login is also a registration and is tracked as
    // one, exactly once.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "trackRegistration");
    // The id is sent as a string, so the number is converted before the comparison; a JSON number
    // would not be equal.
    EXPECT_EQ(events[0].arguments["accountId"], Fnd::Json(std::to_string(user->uid)));
    EXPECT_EQ(events[0].arguments["accountType"], Fnd::Json(1));
    EXPECT_EQ(events[0].arguments["accountName"], Fnd::Json(user->username.utf8()));

    EXPECT_EQ(opener->calls, std::vector<std::string> { "loginSuccess" });
    EXPECT_EQ(home->presentedViewController(), nullptr);
    ASSERT_FALSE(accNames().empty());
    // The number typed into the field is what gets remembered, at the front of the list.
    EXPECT_EQ(accNames().front(), "13912345678");
}

TEST_F(MobileRegisterVCTest, WrongCodeShowsTheServersMessageAndKeepsTheScreen)
{
    auto screen = open();
    // A code is issued for this number first, so the refusal is about a wrong code and not about a
    // number that never had one.
    issueCode("13912345679", "3");
    screen->phoneText->setText("13912345679");
    screen->codeText->setText("000000x");
    ASSERT_TRUE(driver->tap(screen->tickBtn));
    clearToasts();
    ASSERT_TRUE(driver->tapText("立即登录"));
    settleTransitions();
    EXPECT_EQ(toasts(), std::vector<std::string> { "验证码错误" });
    EXPECT_EQ(TempData::getuserdata(), nullptr);
    // The refusal is shown to the user but not passed on: unlike the account login screen, this
    // one makes no loginFail call.
    EXPECT_TRUE(opener->calls.empty());
    EXPECT_EQ(driver->topViewController(), screen);
    EXPECT_EQ(screen->codeText->text(), "000000x");
}

TEST_F(MobileRegisterVCTest, OnlyADigitsOnlyNewestNameBecomesTheRememberedNumber)
{
    struct Case {
        std::vector<std::string> names; // oldest first
        std::string field;
        bool arrow;
    };
    // Only the newest name counts. In the second row it is "player01", so the field stays empty
    // although a number was stored just before it. In the third the number is the newest and is
    // used.
    const Case cases[] = {
        { {}, "", false },
        { { "13800000001", "player01" }, "", false },
        { { "player01", "13800000002" }, "13800000002", true },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.field);
        // Inserted oldest first, so the last entry of a row is the newest. Nothing in the loop
        // empties the store, so the rows build on each other.
        for (const auto& name : test.names)
            DBHelper().insertAcc(name);
        auto screen = open();
        EXPECT_EQ(screen->phoneText->text().utf8(), test.field);
        EXPECT_EQ(bool(screen->moreBtn), test.arrow);
        if (test.arrow) {
            // The list holds the newest number alone, although the row before also stored
            // 13800000001.
            EXPECT_EQ(screen->m_phoneList, std::vector<std::string> { test.field });
            // The field was prefilled with this same number. Emptying it first makes the check
            // after the pick meaningful.
            screen->phoneText->setText("");
            ASSERT_TRUE(driver->tap(screen->moreBtn));
            settle();
            auto dropDown = driver->first<MorePhoneAccountView>();
            ASSERT_TRUE(dropDown);
            // One name at 40 plus the title at 40.
            EXPECT_EQ(dropDown->panel()->frame().height(), 80);
            // Tag 100 is the first entry of the list.
            ASSERT_TRUE(driver->tap(driver->viewWithTag(100)));
            settle();
            EXPECT_EQ(screen->phoneText->text().utf8(), test.field);
            EXPECT_FALSE(driver->first<MorePhoneAccountView>());
        }
        screen->back();
        settleTransitions();
    }
}

TEST_F(MobileRegisterVCTest, TickRecoloursTheLoginButton)
{
    auto screen = open();
    EXPECT_FALSE(screen->tickBtn->isSelected());
    // The button starts enabled and blue although the tick is off. It turns grey and disabled only
    // once the tick has been set and taken away again.
    EXPECT_TRUE(screen->regBtn->isEnabled());
    EXPECT_EQ(screen->regBtn->backgroundColor(), Gfx::Color::rgb(0x288DFF));

    ASSERT_TRUE(driver->tap(screen->tickBtn));
    EXPECT_TRUE(screen->tickBtn->isSelected());
    EXPECT_TRUE(screen->regBtn->isEnabled());
    EXPECT_EQ(screen->regBtn->backgroundColor(), Gfx::Color::rgb(0x288DFF));

    driver->advance(1); // the button's repeated-tap guard
    ASSERT_TRUE(driver->tap(screen->tickBtn));
    EXPECT_FALSE(screen->tickBtn->isSelected());
    EXPECT_FALSE(screen->regBtn->isEnabled());
    EXPECT_EQ(screen->regBtn->backgroundColor(), Gfx::Color::rgb(0xCBCBCB));
    // A disabled button takes no taps: nothing is checked or sent.
    screen->phoneText->setText("13800000000");
    screen->codeText->setText("123456");
    // Number and code are filled in, so a tap that got through would raise the agreement toast for
    // the missing tick. An empty toast list therefore shows that the handler never ran.
    clearToasts();
    // The tap's result is left unchecked, because the tap is expected to have no effect.
    driver->tap(screen->regBtn);
    settle();
    EXPECT_TRUE(toasts().empty());
    EXPECT_TRUE(actionRequests("mobile_code_auto_login").empty());
}

TEST_F(MobileRegisterVCTest, ClosingAPushedScreenClosesTheFlowAndMarksOnlyARootWithFlag)
{
    // Starts from empty controller data, so that finding it missing at the end means closing wrote
    // nothing.
    TempData::setcontrollerdata();
    auto screen = open("1");
    ASSERT_TRUE(driver->tapText("账号密码登录"));
    settleTransitions();
    auto login = std::dynamic_pointer_cast<LoginVC>(driver->topViewController());
    ASSERT_TRUE(login);
    // back() on the pushed screen dismisses the whole flow and does not return to the mobile
    // screen below it.
    login->back();
    settleTransitions();
    EXPECT_EQ(home->presentedViewController(), nullptr);
    // The pushed screen has no flag: no marker, and its own (absent) delegate is not the root's.
    EXPECT_TRUE(TempData::getcontrollerdata().isMissing());
    EXPECT_TRUE(opener->calls.empty());
}

TEST_F(MobileRegisterVCTest, RegistrationLinkReturnsToTheAccountLoginWhenNotCnIp)
{
    // Set before the link is tapped, because its value decides where the link leads.
    AppDelegate::shared().is_cn_ip = "0";
    auto login = present<LoginVC>("1", std::shared_ptr<LoginVCDelegate>());
    ASSERT_TRUE(driver->tapText("验证码登录"));
    settleTransitions();
    auto navigation = login->navigationController();
    // The account login is the root and the mobile screen sits on top, so there is something to
    // return to.
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    // A grey pill, its title in the fitted 15-point font.
    std::shared_ptr<UI::Button> link;
    for (const auto& view : driver->viewsWithText("用户名注册 >"))
        if (auto button = std::dynamic_pointer_cast<UI::Button>(view))
            link = button;
    ASSERT_TRUE(link);
    EXPECT_DOUBLE_EQ(link->titleLabel()->font().size, UI::Screen::main().fit(15));
    // A radius of half the height makes the ends full half circles.
    EXPECT_DOUBLE_EQ(link->layer().cornerRadius(), link->frame().height() / 2);
    ASSERT_TRUE(driver->tapText("用户名注册 >"));
    settleTransitions();
    // The link popped back to the account login instead of pushing a registration screen.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(navigation->topViewController(), login);
}

TEST_F(MobileRegisterVCTest, RendersTheScaledRowsAndTheCodeButton)
{
    auto screen = open();
    auto path = environment.root() / "MobileRegisterVC.png";
    ASSERT_TRUE(UI::ScreenRenderer::writePng(*window, path));
    auto& main = UI::Screen::main();
    // The rows are design values scaled to the screen width.
    auto row = screen->view1->frame();
    // Expected values go through the same fit() as the layout, so the test does not depend on the
    // screen's width.
    EXPECT_DOUBLE_EQ(row.x(), main.fit(20));
    EXPECT_DOUBLE_EQ(row.width(), main.fit(335));
    EXPECT_DOUBLE_EQ(row.height(), main.fit(50));

    const double scale = 2;
    auto bitmap = UI::ScreenRenderer::render(*window, scale);
    auto at = [&](double x, double y) { return bitmap.rgba(static_cast<int>(x * scale), static_cast<int>(y * scale)); };
    // The code button is outlined: a blue border on a white inside.
    auto code = screen->codeBtn->convertRectTo(screen->codeBtn->bounds(), nullptr);
    // The border is thin, so the sample is taken 0.1 points inside the top edge. For a top edge at
    // 100 that gives 200.2, cut to pixel row 200, the first one of the button.
    EXPECT_EQ(at(code.x() + code.width() / 2, code.y() + 0.1), (Gfx::Bitmap::Rgba { 0x28, 0x8D, 0xFF, 0xFF }));
    // Eight points in from the left at mid height is past the border.
    EXPECT_EQ(at(code.x() + 8, code.y() + code.height() / 2), (Gfx::Bitmap::Rgba { 0xFF, 0xFF, 0xFF, 0xFF }));
    // The login button is blue.
    auto login = screen->regBtn->frame();
    EXPECT_EQ(at(login.x() + 30, login.y() + 5), (Gfx::Bitmap::Rgba { 0x28, 0x8D, 0xFF, 0xFF }));
}

}

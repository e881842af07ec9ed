/*
 * Walks the account cancellation chain: conditions, agreement, password, confirmation and finish.
 * The helpers each bring the chain one screen further and return the screen reached, so a test
 * starts where its subject begins. Server replies are canned per action and must be set before the
 * step that asks for them. Outcomes are read from the navigation stack, the recorded requests, the
 * toasts, TempData and the stored user row.
 */
#include "account/cancel/CancelAccountAgreementVC.h"
#include "account/cancel/CancelAccountConfirmVC.h"
#include "account/cancel/CancelAccountFinishVC.h"
#include "account/cancel/CancelAccountPasswordVC.h"
#include "account/cancel/CancelAccountVC.h"
#include "kernel/base/NavView.h"
#include "api/store/DBHelper.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "tests/account/realname/AccountScreenFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/ReplyKind.h"

#include <filesystem>
#include <utility>
#include <vector>

namespace AccountScreenTests {

class CancelAccount : public AccountScreenFixture {
protected:
    // Every test starts logged in and with a good user reply, because the conditions screen builds
    // its content only after such a reply. A test may replace the answer before opening the
    // screen.
    CancelAccount()
    {
        logIn("player01");
        answer("get_userinfo", R"({"state":"ok","data":{"uid":4711,"username":"player01"}})");
    }

    // Opens the chain as the personal-information screen does: made by class name, pushed.
    std::shared_ptr<CancelAccountVC> openConditions()
    {
        // Null when the class name is not registered or yields another type; the callers that go
        // on depend on a real screen.
        auto screen = std::dynamic_pointer_cast<CancelAccountVC>(UI::ClassRegistry::shared().make("CancelAccountVC"));
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return nullptr;
        navigation->pushViewController(screen, true);
        settle();
        return screen;
    }

    // Conditions ticked, "下一步": the password screen.
    std::shared_ptr<CancelAccountPasswordVC> openPassword()
    {
        auto conditions = openConditions();
        // The call toggles the tick. On a screen just opened it is off, so one call turns it on,
        // which the next step requires.
        conditions->setChoseState();
        EXPECT_TRUE(driver->tapText("下一步"));
        settle();
        return std::dynamic_pointer_cast<CancelAccountPasswordVC>(navigation->topViewController());
    }

    // Returns null if the top screen is not the confirmation, for example when the password was
    // refused. The "确认" tapped here belongs to the password screen; the confirmation has a button
    // of the same title.
    std::shared_ptr<CancelAccountConfirmVC> confirmWith(const std::shared_ptr<CancelAccountPasswordVC>& screen, const char* password)
    {
        driver->typeText(screen->passwordText, password);
        EXPECT_TRUE(driver->tapText("确认"));
        settle();
        return std::dynamic_pointer_cast<CancelAccountConfirmVC>(navigation->topViewController());
    }

    // The stored row of a user name: autologin, auth, token; autologin -1 when there is none.
    struct Row {
        int autologin { -1 };
        std::string auth;
        std::string token;
    };
    static Row storedRow(const std::string& username)
    {
        DBHelper db;
        // Starts with autologin -1, so a caller can tell a missing row from one whose automatic
        // login is off, which reads 0.
        Row row;
        auto users = db.getUser();
        while (users.next()) {
            if (users.stringForColumn("username") == username)
                row = { users.intForColumn("autologin"), users.stringForColumn("auth").utf8(), users.stringForColumn("token").utf8() };
        }
        db.close();
        return row;
    }
};

// The content must appear only for an ok reply whose data is a dictionary. An empty array, a
// refusal, a server error and a pending reply all leave the page with its title alone; only the
// refusal is checked for a toast.
TEST_F(CancelAccount, TheConditionsScreenWaitsForTheUser)
{
    struct Case {
        const char* name;
        TestSupport::Reply reply;
        bool built;
        const char* toast;
    };
    const Case cases[] = {
        { "ok with data", R"({"state":"ok","data":{"uid":4711}})", true, nullptr },
        { "ok without a dictionary", R"({"state":"ok","data":[]})", false, nullptr },
        { "refused", R"({"state":"error","msg":"账号异常"})", false, "账号异常" },
        { "no reply", TestSupport::ReplyKind::ServerError, false, nullptr },
        { "held", TestSupport::ReplyKind::Held, false, nullptr },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const bool held = test.reply.isHeld();
        TestSupport::putReply(sandbox, "get_userinfo", test.reply);
        std::shared_ptr<CancelAccountVC> screen;
        // The held case does without openConditions and its settle(), since the checks must run
        // while the reply is outstanding. Waiting for one held request ensures that it has really
        // been sent.
        if (held) {
            screen = std::dynamic_pointer_cast<CancelAccountVC>(UI::ClassRegistry::shared().make("CancelAccountVC"));
            ASSERT_TRUE(screen);
            navigation->pushViewController(screen, false);
            ASSERT_TRUE(sandbox.waitForHeld(1, TestSupport::realWaitDuration()));
        } else {
            screen = openConditions();
        }
        EXPECT_EQ(screen->title(), "注销");
        EXPECT_EQ(screen->m_choseStateImg != nullptr, test.built);
        EXPECT_EQ(driver->viewWithText("下一步") != nullptr, test.built);
        if (test.toast) {
            EXPECT_EQ(lastToast(), test.toast);
        }
        // The pending reply is let go before the screen is popped, so it cannot spill into the
        // next case.
        sandbox.releaseHeld();
        settle();
        navigation->popToRootViewController(false);
        settle();
    }
}

TEST_F(CancelAccount, TheAgreementRowTogglesTheTickOrOpensTheAgreement)
{
    auto screen = openConditions();
    auto row = screen->m_choseStateImg->superview();
    // The row's origin in window coordinates, which tapAt takes. The taps below use x offsets of
    // 20, 55 and 100, one inside each of the three zones.
    auto rowOrigin = row->convertPointTo({ 0, 0 }, nullptr);
    double middle = rowOrigin.y + row->frame().height() / 2;
    EXPECT_EQ(screen->m_choseStateImg->image(), UI::Image::named(CancelAccountVC::untickedImage));

    // Within the first 40: the tick. Between 40 and 70: nothing. From 70: the agreement.
    driver->tapAt({ rowOrigin.x + 20, middle });
    settle();
    EXPECT_TRUE(screen->m_choseState);
    EXPECT_EQ(screen->m_choseStateImg->image(), UI::Image::named(CancelAccountVC::tickedImage));
    driver->tapAt({ rowOrigin.x + 55, middle });
    settle();
    EXPECT_TRUE(screen->m_choseState);
    EXPECT_EQ(navigation->topViewController(), screen);
    driver->advance(0.3);
    driver->tapAt({ rowOrigin.x + 20, middle });
    settle();
    EXPECT_FALSE(screen->m_choseState);
    EXPECT_EQ(screen->m_choseStateImg->image(), UI::Image::named(CancelAccountVC::untickedImage));

    driver->tapAt({ rowOrigin.x + 100, middle });
    settle();
    auto agreement = std::dynamic_pointer_cast<CancelAccountAgreementVC>(navigation->topViewController());
    ASSERT_NE(agreement, nullptr);
    EXPECT_EQ(agreement->title(), "Zentho游戏注销协议");
    double lastBottom = 0;
    for (const auto& label : agreement->scrollView->subviews())
        lastBottom = std::max(lastBottom, label->frame().maxY());
    EXPECT_EQ(agreement->scrollView->subviews().size(), 15u);
    // The scrollable height follows the lowest label plus a margin of 40, so changed agreement
    // text cannot be cut off unnoticed.
    EXPECT_DOUBLE_EQ(agreement->scrollView->contentSize().height, lastBottom + 40);

    // Back from the agreement: the tick is as it was.
    navigation->popViewController(false);
    settle();
    EXPECT_FALSE(screen->m_choseState);
}

TEST_F(CancelAccount, NextNeedsTheTick)
{
    auto screen = openConditions();
    ASSERT_TRUE(driver->tapText("下一步"));
    settle();
    EXPECT_EQ(lastToast(), "请先查看并同意注销协议！");
    EXPECT_EQ(navigation->topViewController(), screen);
}

// Tests both sides of each limit: 5 and 19 characters are refused, 6 and 18 accepted. Spaces count
// as characters, and the six Chinese characters show that the input is not confined to ASCII.
TEST_F(CancelAccount, ThePasswordMustHave6To18Characters)
{
    struct Case {
        const char* password;
        bool accepted;
    };
    const Case cases[] = {
        { "", false },
        { "12345", false },
        { "1234567890123456789", false },
        { "123456", true },
        { "123456789012345678", true },
        { "      ", true },
        { "密码密码密码", true },
    };
    auto screen = openPassword();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->passwordText->isSecureTextEntry());
    for (const auto& test : cases) {
        SCOPED_TRACE(test.password);
        // Replaces the whole text, so nothing typed in the previous case adds to the length.
        screen->passwordText->setText(test.password);
        ASSERT_TRUE(driver->tapText("确认"));
        settle();
        auto confirm = std::dynamic_pointer_cast<CancelAccountConfirmVC>(navigation->topViewController());
        if (!test.accepted) {
            EXPECT_EQ(confirm, nullptr);
            EXPECT_EQ(lastToast(), "请输入6-18位登录密码");
        } else {
            ASSERT_NE(confirm, nullptr);
            // The password is handed on unchanged; six spaces must arrive as six spaces,
            // untrimmed.
            EXPECT_EQ(confirm->passwordStr(), test.password);
            navigation->popViewController(false);
            settle();
        }
        driver->advance(0.3);
    }
    // Passing the length check only opens the confirmation. No cancellation request goes out until
    // that screen is confirmed.
    EXPECT_TRUE(sent("user_shield").empty());
}

TEST_F(CancelAccount, ACancellationEndsTheSessionAndShowsTheFinishScreen)
{
    {
        // Stores a user row and a login name first, so the cancellation has something to clear.
        // The block closes the database before the screens use it.
        DBHelper db;
        db.inittables();
        db.loginWithUsername("player01", TempData::getuserdata());
        db.insertAcc("player01");
        db.close();
    }
    // A precondition: without a 1 here, the 0 expected later would not prove a change.
    ASSERT_EQ(storedRow("player01").autologin, 1);
    answer("user_shield", R"({"state":"ok","msg":"注销成功"})");
    // Must be in place before the confirmation, or the post would be missed.
    auto loggedOut = watch("loginOut");

    auto password = openPassword();
    ASSERT_NE(password, nullptr);
    auto confirm = confirmWith(password, "secret-pass");
    ASSERT_NE(confirm, nullptr);
    // The second "确认" of the flow; the first was tapped on the password screen inside confirmWith.
    ASSERT_TRUE(driver->tapText("确认"));
    settle();

    auto requests = sent("user_shield");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].value("pwd"), "secret-pass");
    EXPECT_EQ(requests[0].value("uid"), "4711");

    EXPECT_EQ(TempData::getuserdata(), nullptr);
    EXPECT_EQ(loggedOut->posts, 1);
    auto row = storedRow("player01");
    // A value of 0, not -1, shows that the row is kept with automatic login off. Its auth and
    // token must be emptied, so they cannot restore the session.
    EXPECT_EQ(row.autologin, 0);
    EXPECT_EQ(row.auth, "");
    EXPECT_EQ(row.token, "");
    {
        // The typed login name stays for the login screens.
        DBHelper db;
        auto names = db.getAllAccount();
        bool kept = false;
        // Accumulates over all rows, because the name need not be the last one.
        while (names.next())
            kept = kept || names.stringForColumn("account") == "player01";
        db.close();
        EXPECT_TRUE(kept);
    }

    auto finish = std::dynamic_pointer_cast<CancelAccountFinishVC>(navigation->topViewController());
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_NE(driver->viewWithText("返回首页"), nullptr);
    ASSERT_TRUE(driver->tapText("返回首页"));
    settle();
    EXPECT_EQ(navigation->topViewController(), home);
    // The whole chain must be off the stack, leaving no way back into a cancelled account's
    // screens.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    TestSupport::expectRealFlow(sandbox);
}

TEST_F(CancelAccount, TheFinishBarsBackButtonReturnsToTheFirstScreen)
{
    auto finish = CancelAccountFinishVC::make();
    // Put underneath on purpose: an ordinary back step would land on this screen, while the finish
    // bar has to go straight to the first one.
    navigation->pushViewController(CancelAccountPasswordVC::make(), false);
    navigation->pushViewController(finish, true);
    settle();
    ASSERT_TRUE(finish->navView);
    EXPECT_FALSE(finish->navView->isHidden());
    EXPECT_EQ(finish->navView->frame(), (Gfx::Rect { 0, 0, UI::Screen::main().width(), UI::Screen::main().statusBarHeight() + 44 }))
        << "the bar from the top of the screen";
    ASSERT_TRUE(driver->tap(finish->navView->backBtn()));
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(CancelAccount, ARefusalReturnsToAnEmptiedPasswordField)
{
    answer("user_shield", R"({"state":"error","msg":"密码错误"})");
    auto password = openPassword();
    ASSERT_NE(password, nullptr);
    auto confirm = confirmWith(password, "wrong-pass");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(driver->tapText("确认"));
    settle();
    EXPECT_EQ(sent("user_shield").size(), 1u);
    EXPECT_EQ(lastToast(), "密码错误");
    // Compares with the object opened earlier, so the flow must return to that same screen and not
    // push a new one.
    EXPECT_EQ(navigation->topViewController(), password);
    EXPECT_EQ(password->passwordText->text(), "");
    // A refused cancellation must leave the session as it was.
    ASSERT_NE(TempData::getuserdata(), nullptr);
    EXPECT_EQ(TempData::getuserdata()->username, "player01");
}

// Cancelling skips the password and conditions screens and goes all the way home, without a
// request.
TEST_F(CancelAccount, CancelGoesBackToTheFirstScreen)
{
    auto password = openPassword();
    ASSERT_NE(password, nullptr);
    ASSERT_NE(confirmWith(password, "secret-pass"), nullptr);
    ASSERT_TRUE(driver->tapText("取消"));
    settle();
    EXPECT_EQ(navigation->topViewController(), home);
    EXPECT_TRUE(sent("user_shield").empty());
}

TEST_F(CancelAccount, AnExpiredSessionOpensTheLoginFlowAndLeavesTheStack)
{
    answer("user_shield", R"({"state":"no_login","msg":"请重新登录"})");
    auto password = openPassword();
    ASSERT_NE(password, nullptr);
    auto confirm = confirmWith(password, "secret-pass");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(driver->tapText("确认"));
    settle();
    // The login flow is presented over the stack and not pushed onto it, so the confirmation is
    // still on top and the user can carry on from there.
    EXPECT_EQ(navigation->topViewController(), confirm);
    EXPECT_GT(driver->presentedChain().size(), 1u);
}

// Opens each screen of the chain in turn and checks its texts. The steps are taken through the
// screens' methods and not by button titles, since a title may itself be converted.
TEST_F(CancelAccount, TheTraditionalScriptConvertsEveryScreenOfTheChain)
{
    useTraditionalScript();
    auto conditions = openConditions();
    ASSERT_NE(conditions, nullptr);
    expectTextsInTraditional(*conditions, "注销");

    conditions->showAgreement();
    settle();
    expectTextsInTraditional(*navigation->topViewController(), "Zentho游戏注销协议");
    navigation->popViewController(false);
    settle();

    conditions->setChoseState();
    conditions->submit();
    settle();
    auto password = std::dynamic_pointer_cast<CancelAccountPasswordVC>(navigation->topViewController());
    ASSERT_NE(password, nullptr);
    expectTextsInTraditional(*password, "注销");

    driver->typeText(password->passwordText, "secret-pass");
    password->submit();
    settle();
    auto confirm = navigation->topViewController();
    // Shows that submit() really moved on; otherwise the check below would read the password
    // screen a second time.
    ASSERT_NE(confirm, password);
    expectTextsInTraditional(*confirm, "注销");

    auto finish = CancelAccountFinishVC::make();
    navigation->pushViewController(finish, false);
    settle();
    expectTextsInTraditional(*finish, "注销完成");
}

TEST_F(CancelAccount, TheConditionsScreenRendersItsTick)
{
    auto screen = openConditions();
    auto image = screen->m_choseStateImg;
    auto origin = image->convertPointTo({ 0, 0 }, nullptr);
    // 375-wide screen, s = 1: the row at x 90, the 20-point tick 15 below its top.
    EXPECT_DOUBLE_EQ(origin.x, 90);
    EXPECT_DOUBLE_EQ(image->frame().y(), 15);
    EXPECT_DOUBLE_EQ(image->frame().width(), 20);
    // The agreement's text starts 5 after the tick, in the same row.
    auto agreement = driver->viewWithText("我已阅读并同意《注销协议》");
    ASSERT_NE(agreement, nullptr);
    EXPECT_EQ(agreement->superview(), image->superview());
    EXPECT_DOUBLE_EQ(agreement->frame().x(), image->frame().maxX() + 5);

    // One pixel per point, so the frames measured above can index the bitmap directly.
    auto bitmap = UI::ScreenRenderer::render(*window, 1);
    ASSERT_TRUE(bitmap.writePng(environment.root() / "cancel-account.png"));
    auto next = driver->viewWithText("下一步");
    ASSERT_NE(next, nullptr);
    auto nextOrigin = next->convertPointTo({ 0, 0 }, nullptr);
    // Taken near the button's top left corner, 10 in and 4 down, clear of the centred title.
    auto blue = bitmap.rgba(static_cast<int>(nextOrigin.x + 10), static_cast<int>(nextOrigin.y + 4));
    EXPECT_EQ(blue, (Gfx::Bitmap::Rgba { 0x28, 0x8D, 0xFF, 0xFF }));
    // The tick image is drawn: many of its pixels differ from the page background.
    int drawn = 0;
    // Counts the pixels in the 20 by 20 square that are not the page's background colour. More
    // than 40 of the 400 must differ, so a missing or fully transparent image fails.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            drawn += bitmap.rgba(static_cast<int>(origin.x) + x, static_cast<int>(origin.y) + y) == Gfx::Bitmap::Rgba { 0xF2, 0xF2, 0xF2, 0xFF } ? 0 : 1;
    }
    EXPECT_GT(drawn, 40);
}

// Counts the printed lines in the rendered pixels, since a correct frame alone would not show that
// the second line is drawn in full.
TEST_F(CancelAccount, TheHeadingShowsBothItsLines)
{
    openConditions();
    auto heading = std::dynamic_pointer_cast<UI::Label>(
        driver->viewWithText("为保证您的账号安全，在您提交的注销申请生效前，须满足以下条件："));
    ASSERT_NE(heading, nullptr);
    // 375-wide screen, s = 1: bold 14 over 343 points, 40 high; two CJK lines of 1.4 em fit.
    EXPECT_DOUBLE_EQ(heading->frame().height(), 40);

    // Twice the resolution makes the gap between the lines easier to measure; all point values
    // below are multiplied by it.
    constexpr int scale = 2;
    auto bitmap = UI::ScreenRenderer::render(*window, scale);
    auto origin = heading->convertPointTo({ 0, 0 }, nullptr);
    // The text's lines are the bands of pixel rows with dark pixels, apart by blank rows.
    int left = static_cast<int>(origin.x * scale), right = static_cast<int>(heading->frame().maxX() * scale);
    int top = static_cast<int>(origin.y * scale), bottom = static_cast<int>((origin.y + 40) * scale);
    std::vector<std::pair<int, int>> bands;
    int blankRows = 0;
    // Scans 10 pixel rows beyond the frame on both sides, so text that spills out is found and
    // fails the limits checked below.
    for (int y = top - 10; y < bottom + 10; ++y) {
        bool ink = false;
        for (int x = left; x < right && !ink; ++x) {
            auto pixel = bitmap.rgba(x, y);
            // A pixel counts as ink only if all three channels are dark, which leaves out the
            // light background and faint edge smoothing.
            ink = pixel.r < 0x90 && pixel.g < 0x90 && pixel.b < 0x90;
        }
        // A new band needs more than three blank rows before it. Ink ending at row 40 and resuming
        // at 44 has three between and stays one band, so gaps between strokes do not split a line;
        // resuming at 45 starts another.
        if (ink && (bands.empty() || blankRows > 3))
            bands.push_back({ y, y });
        if (ink) {
            bands.back().second = y;
            blankRows = 0;
        } else
            ++blankRows;
    }
    ASSERT_EQ(bands.size(), 2u);
    for (auto [first, last] : bands) {
        EXPECT_GE(first, top);
        EXPECT_LT(last, bottom);
        // More than 20 pixel rows, which is 10 points at this scale.
        EXPECT_GT(last - first, 10 * scale); // whole ideographs, not a cut strip
    }
}

}

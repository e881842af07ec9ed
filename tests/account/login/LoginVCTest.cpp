/*
 * Drives the account login screen the way a user would and checks what it shows, sends and leaves
 * behind. A test presents the screen over the fixture's home controller, fills its fields, taps
 * through the driver and lets transitions settle before it reads results. Results are read from
 * toasts, recorded requests, the opener's calls, the session in TempData and the names kept
 * through DBHelper. Some tests set state in shared singletons or the store first, and that has to
 * happen before the step that reads it. The last test samples pixels of the rendered window.
 */
#include "account/LoginVC.h"
#include "kernel/base/LoginVCDelegate.h"
#include "account/MobileRegisterVC.h"
#include "screenparts/session/AccountFormRows.h"
#include "account/login/MoreAccountView.h"
#include "account/register/UsernameRegisterVC.h"
#include "api/store/DBHelper.h"
#include "kernel/models/UserModel.h"
#include "screenparts/web/QJWebVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Json.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/account/login/LoginFlowFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace LoginFlowTests {

// Keeps the callbacks in order in one list, so comparing it with a one-element vector also catches
// a second call or a call of the wrong kind.
class RecordingLoginOpener : public LoginVCDelegate {
public:
    void loginSuccess() override { calls.push_back("loginSuccess"); }
    void loginFail() override { calls.push_back("loginFail"); }
    std::vector<std::string> calls;
};

class LoginVCTest : public LoginFlowFixture {
protected:
    // The fixture member opener goes in as the delegate, so it outlives the screen's use of it and
    // can be read after the flow has closed.
    std::shared_ptr<LoginVC> open(Fnd::Str flag = "1")
    {
        return present<LoginVC>(flag, opener);
    }
    // With tick set this taps the tick button, which toggles it, so the caller must start from an
    // unticked screen. With tick false the button is left as it is, not cleared. The ASSERT leaves
    // only this helper; the calling test carries on after it.
    void fill(const std::shared_ptr<LoginVC>& screen, const std::string& name, const std::string& password, bool tick)
    {
        screen->accText->setText(name);
        screen->psdText->setText(password);
        if (tick) {
            ASSERT_TRUE(driver->tap(screen->tickBtn));
        }
    }
    std::shared_ptr<RecordingLoginOpener> opener { std::make_shared<RecordingLoginOpener>() };
};

TEST_F(LoginVCTest, BadInputShowsItsToastAndSendsNothing)
{
    // The first row leaves both texts empty and expects the name's toast, so the name is checked
    // before the password. The text "(null)" counts as no name at all. The last row has good input
    // and lacks only the tick.
    struct Case {
        const char* name;
        std::string password;
        bool tick;
        const char* toast;
    };
    const Case cases[] = {
        { "", "", true, "请输入用户名/手机号/Email" },
        { "", "secret1", true, "请输入用户名/手机号/Email" },
        { "(null)", "secret1", true, "请输入用户名/手机号/Email" },
        { "player01", "", true, "请输入登录密码" },
        { "player01", "secret1", false, "查看并同意协议及条款" },
    };
    auto screen = open();
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.name) + "/" + test.password);
        // One screen serves all the rows and fill() toggles. Without this reset the tick left on
        // by the first row would be switched off by the second.
        AccountFormRows::setTick(*screen->tickBtn, false);
        fill(screen, test.name, test.password, test.tick);
        // Cleared after filling and before the tap, so the comparison below sees the toast of this
        // login attempt alone.
        clearToasts();
        driver->advance(1); // the button's repeated-tap guard
        ASSERT_TRUE(driver->tap(screen->loginBtn));
        settle();
        EXPECT_EQ(toasts(), std::vector<std::string> { test.toast });
    }
    // Checked once after the loop, which covers all five rows: a local refusal sends no request
    // and does not reach the delegate either, not even as loginFail.
    EXPECT_TRUE(actionRequests("login").empty());
    EXPECT_TRUE(opener->calls.empty());
}

TEST_F(LoginVCTest, WrongPasswordShowsTheServersMessageAndKeepsTheScreen)
{
    // The name has to exist on the server, so that the refusal is about the password and not about
    // an unknown account.
    registerOnServer("player01", "secret1");
    auto screen = open();
    fill(screen, "player01", "wrong-pass", true);
    ASSERT_TRUE(driver->tapText("立即登录"));
    settleTransitions();

    auto sent = actionRequests("login");
    // An ASSERT, because the next lines index sent[0], which would be out of bounds on an empty
    // list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("username"), "player01");
    EXPECT_EQ(sent[0].decoded->value("password"), "wrong-pass");
    EXPECT_EQ(toasts(), std::vector<std::string> { "密码错误" });
    // A refusal by the server is reported to the delegate, unlike the local checks, which stay
    // silent.
    EXPECT_EQ(opener->calls, std::vector<std::string> { "loginFail" });
    EXPECT_EQ(driver->topViewController(), screen);
    EXPECT_EQ(screen->accText->text(), "player01");
    EXPECT_EQ(screen->psdText->text(), "wrong-pass");
    EXPECT_EQ(TempData::getuserdata(), nullptr);
}

TEST_F(LoginVCTest, GoodLoginRunsTheSequenceAndEndsTheWholeFlow)
{
    registerOnServer("player01", "secret1");
    // An older name is stored first so that the last check can show the new name being put in
    // front of it without replacing it.
    DBHelper().insertAcc("older-name");
    // Opened from the mobile-code screen: the good login closes both.
    auto mobile = present<MobileRegisterVC>("1", std::shared_ptr<MobileRegisterDelegate>());
    ASSERT_TRUE(driver->tapText("账号密码登录"));
    settleTransitions();
    auto screen = std::dynamic_pointer_cast<LoginVC>(driver->topViewController());
    ASSERT_TRUE(screen);
    // The screen was pushed by the mobile screen and not presented with a flag, so it has none,
    // even though the root below it was given "1".
    EXPECT_TRUE(screen->flag.isNil());
    // The recorder is attached by hand, since this test did not create the pushed screen itself.
    screen->delegate = opener;
    // Seeds a value so that isMissing() further down proves the login removed it. Without the seed
    // that check would pass even if nothing was cleared.
    TempData::setcontrollerdata(Fnd::Json::object({ { "flag", Fnd::Json("1") } }));

    fill(screen, "player01", "secret1", true);
    ASSERT_TRUE(driver->tapText("立即登录"));
    settleTransitions();

    auto user = TempData::getuserdata();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->username, "player01");
    EXPECT_EQ(posted, std::vector<std::string> { "login" });
    EXPECT_EQ(opener->calls, std::vector<std::string> { "loginSuccess" });
    EXPECT_TRUE(TempData::getcontrollerdata().isMissing());
    EXPECT_EQ(actionRequests("ios_vip_pop").size(), 1u);
    // Nothing is presented over home any more, so the whole navigation stack was dismissed. A mere
    // pop would have left the mobile screen showing.
    EXPECT_EQ(home->presentedViewController(), nullptr);
    EXPECT_EQ(accNames(), (std::vector<std::string> { "player01", "older-name" }));
}

TEST_F(LoginVCTest, RememberedNamesPrefillTheFieldAndTheDropDownListsThemNewestFirst)
{
    {
        // First visit with no remembered names: an empty field and no drop-down button. This
        // screen is closed before the names go in, so the second open() builds its field and
        // button from the filled store.
        auto screen = open();
        EXPECT_TRUE(screen->accText->text().isEmpty());
        EXPECT_FALSE(screen->moreBtn);
        screen->back();
        settleTransitions();
    }
    DBHelper database;
    database.insertAcc("first");
    database.insertAcc("13800000001");
    database.insertAcc("newest");

    auto screen = open();
    EXPECT_EQ(screen->accText->text(), "newest");
    ASSERT_TRUE(screen->moreBtn);
    ASSERT_TRUE(driver->tap(screen->moreBtn));
    settle();
    auto dropDown = driver->first<MoreAccountView>();
    ASSERT_TRUE(dropDown);
    EXPECT_EQ(dropDown->m_accountList, (std::vector<std::string> { "newest", "13800000001", "first" }));
    // The panel sits below the login-name row, 40 per name plus the title.
    EXPECT_EQ(dropDown->panel()->frame().y(), static_cast<int>(screen->view1->frame().maxY()));
    // Three names at 40 each make 120, and the title takes the remaining 40.
    EXPECT_EQ(dropDown->panel()->frame().height(), 160);

    // Row tags follow the displayed order from 100 up, so 101 is the second newest name,
    // 13800000001. Picking it replaces the prefilled "newest" and closes the panel.
    ASSERT_TRUE(driver->tap(driver->viewWithTag(101)));
    settle();
    EXPECT_EQ(screen->accText->text(), "13800000001");
    EXPECT_FALSE(driver->first<MoreAccountView>());
}

TEST_F(LoginVCTest, PasswordIsMaskedAndTheEyeTogglesIt)
{
    auto screen = open();
    screen->psdText->setText("secret1");
    EXPECT_TRUE(screen->psdText->isSecureTextEntry());
    // text() keeps the real password while displayText() is what is drawn, so the mask is checked
    // on the drawn string.
    EXPECT_NE(screen->psdText->displayText(), "secret1");
    EXPECT_EQ(screen->showBtn->currentImage(), UI::Image::named("bt_login_eye"));

    ASSERT_TRUE(driver->tap(screen->showBtn));
    EXPECT_FALSE(screen->psdText->isSecureTextEntry());
    EXPECT_EQ(screen->psdText->displayText(), "secret1");
    EXPECT_EQ(screen->showBtn->currentImage(), UI::Image::named("bt_login_eye_open"));

    driver->advance(1); // the button's repeated-tap guard
    ASSERT_TRUE(driver->tap(screen->showBtn));
    EXPECT_TRUE(screen->psdText->isSecureTextEntry());
    EXPECT_EQ(screen->showBtn->currentImage(), UI::Image::named("bt_login_eye"));
}

TEST_F(LoginVCTest, AgreementLinksOpenTheirPagesOnTheWebHost)
{
    struct Case {
        const char* link;
        const char* path;
    };
    const Case cases[] = {
        { "已同意平台用户协议、", "/page/agreement/android/user.html" },
        { "游戏隐私协议、", "/page/agreement/android/privacy.html" },
        { "服务及许可条款", "/page/agreement/android/serve.html" },
    };
    auto screen = open();
    auto navigation = screen->navigationController();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.link);
        // Declared inside the loop so that each row starts from null. A link that is not found
        // then stops at the ASSERT instead of tapping the previous row's button.
        std::shared_ptr<UI::Button> link;
        for (const auto& view : driver->viewsOfClass("UIButton")) {
            auto button = std::static_pointer_cast<UI::Button>(view);
            // These links carry attributed titles, so they are matched on the plain string inside
            // the title, which must be equal in full, punctuation included.
            if (auto title = button->attributedTitleForState(UI::ControlStateNormal); title && title->string() == test.link)
                link = button;
        }
        ASSERT_TRUE(link);
        ASSERT_TRUE(driver->tap(link));
        // Has to be read before settleTransitions(), which runs the push animation to its end.
        EXPECT_TRUE(navigation->isTransitioning()) << "pushed animated";
        settleTransitions();
        auto web = std::dynamic_pointer_cast<QJWebVC>(navigation->topViewController());
        ASSERT_TRUE(web);
        EXPECT_EQ(web->webURL, std::string("https://www.zentho.com") + test.path);
        // Returns to the login screen without animation, so the next row's search finds the links
        // there again.
        navigation->popViewController(false);
        settleTransitions();
    }
}

TEST_F(LoginVCTest, TheTwoLoginScreensPushEachOtherAndTheRegistrationLink)
{
    auto screen = open();
    auto navigation = screen->navigationController();
    ASSERT_TRUE(driver->tapText("验证码登录"));
    settleTransitions();
    auto mobile = std::dynamic_pointer_cast<MobileRegisterVC>(navigation->topViewController());
    ASSERT_TRUE(mobile);
    EXPECT_TRUE(mobile->flag.isNil());
    // The delegate is held weakly, hence lock(). The login screen is cast to the delegate base
    // first, because a base subobject may have another address than the whole object.
    EXPECT_EQ(mobile->delegate.lock().get(), static_cast<MobileRegisterDelegate*>(screen.get()));
    navigation->popViewController(false);
    settleTransitions();

    ASSERT_TRUE(driver->tapText("忘记密码"));
    settleTransitions();
    EXPECT_STREQ(navigation->topViewController()->className(), "ForgetPsdVC");
    navigation->popViewController(false);
    settleTransitions();

    // is_cn_ip "1": the user-name registration, whose tick is mirrored on this screen.
    AppDelegate::shared().is_cn_ip = "1";
    ASSERT_TRUE(driver->tapText("用户名注册 >"));
    settleTransitions();
    auto registration = std::dynamic_pointer_cast<UsernameRegisterVC>(navigation->topViewController());
    ASSERT_TRUE(registration);
    ASSERT_TRUE(registration->tickClauseClick);
    // The callback's argument is the reverse of the resulting tick: false selects this screen's
    // tick button and true clears it.
    registration->tickClauseClick(false);
    EXPECT_TRUE(screen->tickBtn->isSelected());
    EXPECT_EQ(screen->tickBtn->currentImage(), UI::Image::named("bt_login_tick2"));
    registration->tickClauseClick(true);
    EXPECT_FALSE(screen->tickBtn->isSelected());
    navigation->popViewController(false);
    settleTransitions();

    // Otherwise, as the root, the link does nothing.
    AppDelegate::shared().is_cn_ip = "0";
    ASSERT_TRUE(driver->tapText("用户名注册 >"));
    settleTransitions();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(LoginVCTest, EveryVisitStartsUnticked)
{
    auto screen = open();
    ASSERT_TRUE(driver->tap(screen->tickBtn));
    EXPECT_TRUE(screen->tickBtn->isSelected());
    screen->back();
    settleTransitions();
    // A second, newly built screen: the tick set on the first one must not carry over.
    auto again = open();
    EXPECT_FALSE(again->tickBtn->isSelected());
    EXPECT_EQ(again->tickBtn->currentImage(), UI::Image::named("bt_login_tick1"));
}

TEST_F(LoginVCTest, RendersTheRowsAndTheTick)
{
    // A remembered name makes the row show a prefilled field and the drop-down button in the
    // picture.
    DBHelper().insertAcc("player01");
    auto screen = open();
    auto path = environment.root() / "LoginVC.png";
    ASSERT_TRUE(UI::ScreenRenderer::writePng(*window, path));
    const double scale = 2;
    auto bitmap = UI::ScreenRenderer::render(*window, scale);
    // Turns points into bitmap pixels. At scale 2 the separator's x of 20 + 200 = 220 points
    // becomes pixel column 440.
    auto at = [&](double x, double y) { return bitmap.rgba(static_cast<int>(x * scale), static_cast<int>(y * scale)); };

    // The login-name row: white at its left part, its separator 0xEEEEEE on the last line.
    auto row = screen->view1->frame();
    EXPECT_EQ(row.x(), 20);
    EXPECT_EQ(row.height(), 50);
    // maxY() is the first line past the row, so one point less lands on the row's last line.
    auto separator = at(row.x() + 200, row.maxY() - 1);
    EXPECT_EQ(separator, (Gfx::Bitmap::Rgba { 0xEE, 0xEE, 0xEE, 0xFF }));
    // The login button is blue in its middle, away from the title.
    auto button = screen->loginBtn->frame();
    auto blue = at(button.x() + 10, button.y() + button.height() / 2);
    EXPECT_EQ(blue, (Gfx::Bitmap::Rgba { 0x28, 0x8D, 0xFF, 0xFF }));
    // The tick shows its picture: many of its pixels are not the white background.
    auto tickOrigin = screen->tickBtn->convertPointTo({ 0, 0 }, nullptr);
    // A frame is relative to the superview, so only its size is used here; the origin comes from
    // the conversion to window coordinates above.
    Gfx::Rect tick { tickOrigin, screen->tickBtn->frame().size };
    int drawn = 0;
    // A step of 1 / scale is half a point, which is one bitmap pixel, so each pixel of the button
    // is counted once.
    for (double y = tick.y(); y < tick.maxY(); y += 1 / scale) {
        for (double x = tick.x(); x < tick.maxX(); x += 1 / scale)
            drawn += at(x, y) == Gfx::Bitmap::Rgba { 0xFF, 0xFF, 0xFF, 0xFF } ? 0 : 1;
    }
    EXPECT_GT(drawn, 100);
}

}

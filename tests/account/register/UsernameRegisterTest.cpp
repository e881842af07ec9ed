/*
 * Exercises the user-name registration screen: its local checks, the server's refusal, a full
 * registration, the agreement tick, the password eyes, the switch to the mobile twin, and the
 * layout. The tests open the screen with a recording opener, act through the window or call a
 * screen method directly, then read toasts, requests, stored data and the stack. The region flag
 * is set before the screen is opened, because it decides which of the two screens pushes the other
 * and which one reports its tick.
 */
#include "account/register/RegisterVC.h"
#include "account/register/UsernameRegisterDelegate.h"
#include "account/register/UsernameRegisterVC.h"
#include "api/store/DBHelper.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Color.h"
#include "platform/services/ServiceLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/account/register/RegistrationFixture.h"

#include <gtest/gtest.h>

namespace RegistrationTests {


// An opener that notes, when told, which screen was on top of its stack.
class RecordingUsernameOpener : public UsernameRegisterDelegate {
public:
    explicit RecordingUsernameOpener(std::shared_ptr<UI::NavigationController> stack)
        : navigation(std::move(stack))
    {
    }
    void usernameRegisterSuccess() override
    {
        // Read inside the callback, so the entry shows whether the screen had been popped yet when
        // the opener was told.
        auto top = navigation->topViewController();
        topsWhenTold.push_back(top ? top->className() : "");
    }
    std::shared_ptr<UI::NavigationController> navigation;
    std::vector<std::string> topsWhenTold;
};

Gfx::Color usernameRegisterBackground(const UI::Button& button) { return button.backgroundColor(); }

class UsernameRegister : public RegistrationFixture {
protected:
    // The delegate is in place before the push, so it is set by the time the screen appears. Each
    // call makes a new recorder, so opener belongs to the screen opened last.
    std::shared_ptr<UsernameRegisterVC> open()
    {
        auto screen = UsernameRegisterVC::make();
        opener = std::make_shared<RecordingUsernameOpener>(navigation);
        screen->delegate = opener;
        push(screen);
        return screen;
    }
    // The tick is tapped just when it differs from the wanted state, as a tap toggles it. The text
    // fields are replaced, so one screen can serve many rows.
    void fill(const std::shared_ptr<UsernameRegisterVC>& screen, const std::string& name, const std::string& password,
        const std::string& again, bool tick)
    {
        type(screen->accText, name);
        type(screen->psdText, password);
        type(screen->psdText1, again);
        if (tick != screen->tickBtn->isSelected())
            tap(screen->tickBtn);
    }

    std::shared_ptr<RecordingUsernameOpener> opener;
};

// The literal text "(null)" is refused like an empty name. The two rows with one password left
// blank also have passwords that differ, so their toasts show that blanks are caught before the
// comparison.
TEST_F(UsernameRegister, BadInputShowsItsToastAndSendsNothing)
{
    struct Case {
        const char* name;
        const char* password;
        const char* again;
        bool tick;
        const char* toast;
    };
    // First the opening state: tick cleared, button still blue and enabled.
    const Case cases[] = {
        { "newuser", "secret1", "secret1", false, "查看并同意协议及条款" },
        { "", "secret1", "secret1", true, "请输入Email或小写字母开头6-18位用户名" },
        { "(null)", "secret1", "secret1", true, "请输入Email或小写字母开头6-18位用户名" },
        { "newuser", "", "secret1", true, "请输入6-18位登录密码" },
        { "newuser", "secret1", "", true, "请再次输入密码" },
        { "newuser", "secret1", "secret2", true, "两次密码不同" },
    };
    auto screen = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password + "/" + c.again);
        fill(screen, c.name, c.password, c.again, c.tick);
        tap(screen->regBtn);
        EXPECT_EQ(toasts(), std::vector<std::string> { c.toast });
        // Lets the toast fade, so that the next row finds just its own.
        finishTransitions();
    }
    EXPECT_TRUE(sent("account_register").empty());
    EXPECT_EQ(top(), screen);
}

// The keyboard closes after the agreement check and before the passwords are compared.
TEST_F(UsernameRegister, KeyboardClosesOnlyOnceTheAgreementPassed)
{
    struct Case {
        bool tick;
        const char* toast;
        bool keyboardOpen;
    };
    // Both rows hold different passwords and vary in the tick alone. The first stops at the
    // agreement, while the second gets as far as the comparison.
    const Case cases[] = {
        { false, "查看并同意协议及条款", true },
        { true, "两次密码不同", false },
    };
    auto screen = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toast);
        fill(screen, "newuser", "secret1", "secret2", c.tick);
        // fill() ends with the fields resigned, so the keyboard is opened again here to give the
        // tap something to close.
        ASSERT_TRUE(screen->psdText->becomeFirstResponder());
        tap(screen->regBtn);
        EXPECT_EQ(toasts(), std::vector<std::string> { c.toast });
        EXPECT_EQ(screen->psdText->isFirstResponder(), c.keyboardOpen);
        // The unticked row leaves the keyboard open; closing it gives the next row the same start.
        screen->psdText->resignFirstResponder();
        finishTransitions();
    }
    EXPECT_TRUE(sent("account_register").empty());
}

// The screen itself checks for blanks, not for length: one letter in each field is sent. The
// server's refusal has the same text as the local toast for a blank name, so the request count is
// what tells the two apart.
TEST_F(UsernameRegister, ShortNameAndPasswordAreSentAndTheServersRefusalShown)
{
    auto screen = open();
    fill(screen, "a", "b", "b", true);
    tap(screen->regBtn);

    auto requests = sent("account_register");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(ownFields(requests[0]), (std::map<std::string, std::string> { { "username", "a" }, { "password", "b" } }));
    EXPECT_FALSE(hasUserFields(requests[0]));
    EXPECT_EQ(toasts(), std::vector<std::string> { "请输入Email或小写字母开头6-18位用户名" });
    EXPECT_EQ(TempData::getuserdata(), nullptr);
    EXPECT_TRUE(DBHelper().getUser().empty());
    EXPECT_EQ(screen->accText->text(), "a");
    finishTransitions();
    EXPECT_EQ(top(), screen);
    // After a refusal the opener must not be told, and the screen stays with its text for another
    // try.
    EXPECT_TRUE(opener->topsWhenTold.empty());
}

TEST_F(UsernameRegister, RegistrationLogsTheNewUserInAndTellsTheOpenerBeforePopping)
{
    std::vector<std::string> posts;
    watch("login", posts);
    // Watches the screen's lifetime. The inner block drops the test's own reference before the
    // pop, so if the pointer has not expired at the end, something else still holds the screen.
    std::weak_ptr<UsernameRegisterVC> gone;
    {
        auto screen = open();
        gone = screen;
        fill(screen, "freshplayer", "secret123", "secret123", true);
        tap(screen->regBtn);
    }
    finishTransitions();

    auto requests = sent("account_register");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(ownFields(requests[0]),
        (std::map<std::string, std::string> { { "username", "freshplayer" }, { "password", "secret123" } }));

    auto user = TempData::getuserdata();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->username, "freshplayer");
    EXPECT_EQ(user->autologin, 1);
    EXPECT_EQ(posts, std::vector<std::string> { "login" });
    // Logging in also fetches the user's details, once.
    EXPECT_EQ(sent("get_userinfo").size(), 1u);

    DBHelper database;
    auto rows = database.getUser();
    // Exactly one user row. The account list further down holds the typed name, which here equals
    // the user's name.
    ASSERT_EQ(rows.count(), 1u);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.stringForColumn("username"), "freshplayer");
    EXPECT_EQ(rows.intForColumn("autologin"), 1);
    auto accounts = database.getAllAccount();
    ASSERT_TRUE(accounts.next());
    EXPECT_EQ(accounts.stringForColumn("account"), "freshplayer");

    auto events = Svc::ServiceLog::shared().records("MarketingAnalytics");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "trackRegistration");
    // The id is recorded as text, so the number has to be converted before comparing; accountType
    // stays a number.
    EXPECT_EQ(events.back().arguments["accountId"], Fnd::Json(std::to_string(user->uid)));
    EXPECT_EQ(events.back().arguments["accountType"], Fnd::Json(1));
    EXPECT_EQ(events.back().arguments["accountName"], Fnd::Json("freshplayer"));

    // The entry names this screen, so the opener was told before the pop that brings home back on
    // top.
    EXPECT_EQ(opener->topsWhenTold, std::vector<std::string> { "UsernameRegisterVC" });
    EXPECT_EQ(top(), home);
    EXPECT_TRUE(gone.expired());
}

TEST_F(UsernameRegister, TickRecoloursTheButtonAndMirrorsOnlyWhileInChina)
{
    for (const char* isCnIp : { "1", "0" }) {
        SCOPED_TRACE(isCnIp);
        AppDelegate::shared().is_cn_ip = isCnIp;
        auto screen = open();
        std::vector<bool> mirrored;
        screen->tickClauseClick = [&mirrored](bool cleared) { mirrored.push_back(cleared); };

        EXPECT_FALSE(screen->tickBtn->isSelected());
        // The opening state is blue although the tick is clear. The button turns grey and deaf
        // once a set tick is cleared, so the two unticked states look different.
        EXPECT_EQ(usernameRegisterBackground(*screen->regBtn), Gfx::Color::rgb(0x288DFF));
        tap(screen->tickBtn);
        EXPECT_TRUE(screen->tickBtn->isSelected());
        EXPECT_EQ(screen->tickBtn->currentImage(), UI::Image::named("bt_login_tick2"));
        EXPECT_FALSE(isDeaf(*screen->regBtn));
        tap(screen->tickBtn);
        EXPECT_FALSE(screen->tickBtn->isSelected());
        EXPECT_EQ(usernameRegisterBackground(*screen->regBtn), Gfx::Color::rgb(0xCBCBCB));
        EXPECT_TRUE(isDeaf(*screen->regBtn));

        // The value passed means "cleared": two taps give false, then true. Outside China nothing
        // is reported, the reverse of the mobile screen, which reports just there.
        EXPECT_EQ(mirrored, (std::string(isCnIp) == "1" ? std::vector<bool> { false, true } : std::vector<bool> {}));
        // Brings home back for the next region. It also takes down the screen whose callback
        // refers to this pass's own mirrored list.
        navigation->popToRootViewController(false);
        finishTransitions();
    }
}

TEST_F(UsernameRegister, PasswordsStartMaskedAndEachEyeShowsItsOwnField)
{
    auto screen = open();
    EXPECT_TRUE(screen->psdText->isSecureTextEntry());
    EXPECT_TRUE(screen->psdText1->isSecureTextEntry());
    // Taps the second eye alone, then checks that the first field and its icon did not change.
    tap(screen->showBtn1);
    EXPECT_TRUE(screen->psdText->isSecureTextEntry());
    EXPECT_FALSE(screen->psdText1->isSecureTextEntry());
    EXPECT_EQ(screen->showBtn1->currentImage(), UI::Image::named("bt_login_eye_open"));
    EXPECT_EQ(screen->showBtn->currentImage(), UI::Image::named("bt_login_eye"));
}

TEST_F(UsernameRegister, SwitchingToMobileRegistrationAndBack)
{
    // In China the twin goes back.
    AppDelegate::shared().is_cn_ip = "1";
    auto first = open();
    // Calls the switch action directly instead of tapping a button.
    first->to_userLogin();
    finishTransitions();
    EXPECT_EQ(top(), home);

    // Elsewhere it pushes a mobile registration screen that mirrors its tick here and whose
    // success reaches this screen's opener, then closes both.
    AppDelegate::shared().is_cn_ip = "0";
    auto screen = open();
    screen->to_userLogin();
    finishTransitions();
    auto mobile = std::dynamic_pointer_cast<RegisterVC>(top());
    ASSERT_NE(mobile, nullptr);
    // The delegate is a weak pointer to the interface, so the screen is cast to that base before
    // the addresses are compared.
    EXPECT_EQ(mobile->delegate.lock().get(), static_cast<RegisterDelegate*>(screen.get()));
    EXPECT_EQ(mobile->tickClause, 1);

    // The first tap sets both ticks and the second clears both. Clearing through the twin also
    // makes this screen's button deaf, just as its own tick does.
    tap(mobile->tickBtn);
    EXPECT_TRUE(screen->tickBtn->isSelected());
    EXPECT_EQ(screen->regBtn->backgroundColor(), Gfx::Color::rgb(0x288DFF));
    tap(mobile->tickBtn);
    EXPECT_FALSE(screen->tickBtn->isSelected());
    EXPECT_TRUE(isDeaf(*screen->regBtn));

    // Stands in for a finished mobile registration. The recorded name is the twin's, so the opener
    // was told while the twin was still on top and before either screen closed.
    screen->registerSuccess();
    finishTransitions();
    EXPECT_EQ(opener->topsWhenTold, std::vector<std::string> { "RegisterVC" });
}

TEST_F(UsernameRegister, RendersItsRowsButtonAndTick)
{
    auto screen = open();
    auto bitmap = driver->render(1);
    EXPECT_TRUE(bitmap.writePng(environment.root() / "username-register.png"));

    // The register button is blue at its centre, the tick sits 15 below it at x 16.
    auto button = screen->regBtn->convertRectTo(screen->regBtn->bounds(), nullptr);
    EXPECT_TRUE(isColour(bitmap.rgba(int(button.x() + 10), int(button.y() + button.height() / 2)), 0x288DFF));
    auto tick = screen->tickBtn->convertRectTo(screen->tickBtn->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(tick.x(), 16);
    EXPECT_DOUBLE_EQ(tick.y(), button.maxY() + 15);
    auto row = screen->accText->superview()->convertRectTo(screen->accText->superview()->bounds(), nullptr);
    // The row leaves 40 of the window's width free: in a 375 wide window it is 335.
    EXPECT_EQ(row.width(), window->bounds().width() - 40);
    EXPECT_EQ(row.height(), 50);
}

}

/*
 * Drives the mobile-number registration screen through a window against the sandbox server, and
 * checks what the user sees, what is sent and what is stored. The MobileRegister tests open the
 * screen on the fixture's navigation stack with a recording delegate, fill it in, tap, then read
 * toasts, decoded requests, TempData and the database. Toasts are read before finishTransitions(),
 * which lets them fade, and the top of the stack after it, once a push or pop is over. The last
 * test instead loads both registration screens without pushing them, to check their layout on a
 * wider display.
 */
#include "account/register/RegisterDelegate.h"
#include "account/register/RegisterVC.h"
#include "account/register/UsernameRegisterVC.h"
#include "api/store/DBHelper.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Environment.h"
#include "platform/render/AttributedText.h"
#include "platform/render/Font.h"
#include "platform/render/TextStyle.h"
#include "platform/render/Bitmap.h"
#include "platform/services/ServiceLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "sandbox/Reply.h"
#include "tests/account/register/RegistrationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace RegistrationTests {


// Notes the class name of the top screen at the moment of the callback, so a test can tell whether
// the delegate was told before or after the pop.
class RecordingRegisterOpener : public RegisterDelegate {
public:
    explicit RecordingRegisterOpener(std::shared_ptr<UI::NavigationController> stack)
        : navigation(std::move(stack))
    {
    }
    void registerSuccess() override
    {
        // An empty stack is recorded as "" instead of dereferencing null.
        auto top = navigation->topViewController();
        topsWhenTold.push_back(top ? top->className() : "");
    }
    std::shared_ptr<UI::NavigationController> navigation;
    // Gets one entry per call, so comparing the whole vector also checks how many times the
    // delegate was told.
    std::vector<std::string> topsWhenTold;
};

class MobileRegister : public RegistrationFixture {
protected:
    // The screen holds its delegate weakly, so the opener member is what keeps the recorder alive.
    // A second open() replaces that recorder, and the earlier screen then has no delegate to tell.
    std::shared_ptr<RegisterVC> open()
    {
        auto screen = RegisterVC::make();
        opener = std::make_shared<RecordingRegisterOpener>(navigation);
        screen->delegate = opener;
        push(screen);
        return screen;
    }
    // Tapping the tick toggles it, so it is tapped just when its state differs from the wanted
    // one. That makes fill() usable again and again on one screen.
    void fill(const std::shared_ptr<RegisterVC>& screen, const std::string& phone, const std::string& code,
        const std::string& password, bool tick)
    {
        type(screen->phoneText, phone);
        type(screen->codeText, code);
        type(screen->psdText, password);
        if (tick != screen->tickBtn->isSelected())
            tap(screen->tickBtn);
    }

    std::shared_ptr<RecordingRegisterOpener> opener;
};

// All rows share one screen, so their order matters: the unticked row relies on the tick being
// untouched, and the later rows keep the tick that the second one sets. The third number has 10
// digits, one short of the 11 asked for.
TEST_F(MobileRegister, BadInputShowsItsToastAndSendsNothing)
{
    struct Case {
        const char* phone;
        const char* code;
        const char* password;
        bool tick;
        const char* toast;
    };
    // First the opening state: tick cleared, button still blue and enabled.
    const Case cases[] = {
        { "13912345678", "123456", "secret1", false, "查看并同意协议及条款" },
        { "", "123456", "secret1", true, "请输入11位手机号" },
        { "1391234567", "123456", "secret1", true, "请输入11位手机号" },
        { "13912345678", "", "secret1", true, "请输入验证码" },
        { "13912345678", "123456", "", true, "请输入6-18位登录密码" },
    };
    auto screen = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phone) + "/" + c.code + "/" + c.password);
        fill(screen, c.phone, c.code, c.password, c.tick);
        tap(screen->regBtn);
        // The whole list is compared, so a second toast would fail too. Letting the toast fade
        // afterwards keeps it out of the next row's list.
        EXPECT_EQ(toasts(), std::vector<std::string> { c.toast });
        finishTransitions();
    }
    EXPECT_TRUE(sent("mobile_register").empty());
}

TEST_F(MobileRegister, CodeThenRegistrationStoresTheServersNameAndRemembersTheNumber)
{
    const std::string mobile = "13912345678";
    std::vector<std::string> posts;
    // Watching starts before anything is tapped, so no "login" post can be missed.
    watch("login", posts);
    auto screen = open();
    type(screen->phoneText, mobile);
    tap(screen->codeBtn);

    auto codeRequests = sent("get_code");
    ASSERT_EQ(codeRequests.size(), 1u);
    // An exact map comparison: an extra field fails as much as a missing one.
    EXPECT_EQ(ownFields(codeRequests[0]), (std::map<std::string, std::string> { { "mobile", mobile }, { "is_check", "1" } }));
    EXPECT_EQ(toasts(), std::vector<std::string> { "短信已发送，请注意查收!" });
    EXPECT_FALSE(screen->codeBtn->isUserInteractionEnabled());
    // tap() has already moved the clock by 0.25 s, so the title is read about 1.25 s after the
    // code was requested.
    advanceSeconds(1);
    EXPECT_EQ(screen->codeBtn->currentTitle(), "重发（58）");

    // Longer numbers pass the local check (an 11-digit one here; the server decides).
    const std::string code = lastCode(mobile);
    // lastCode() gives "" when no code was issued. Going on with that would stop at the screen's
    // own empty-code check and hide the real cause.
    ASSERT_FALSE(code.empty());
    fill(screen, mobile, code, "secret123", true);
    tap(screen->regBtn);
    finishTransitions();

    auto requests = sent("mobile_register");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(ownFields(requests[0]),
        (std::map<std::string, std::string> { { "mobile", mobile }, { "code", code }, { "password", "secret123" } }));
    EXPECT_FALSE(hasUserFields(requests[0]));

    auto user = TempData::getuserdata();
    ASSERT_NE(user, nullptr);
    // The name comes from the server's reply, so it must differ from the number that was typed.
    EXPECT_NE(user->username, mobile);
    EXPECT_EQ(posts, std::vector<std::string> { "login" });

    DBHelper database;
    auto rows = database.getUser();
    ASSERT_TRUE(rows.next());
    // The two tables hold different things: the user row has the server's name, the account list
    // the number typed on the screen.
    EXPECT_EQ(rows.stringForColumn("username"), user->username);
    auto accounts = database.getAllAccount();
    ASSERT_TRUE(accounts.next());
    EXPECT_EQ(accounts.stringForColumn("account"), mobile);

    // The fixture clears this shared log when it is built, so the records come from this test.
    auto events = Svc::ServiceLog::shared().records("MarketingAnalytics");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().arguments["accountName"], Fnd::Json(user->username.utf8()));
    // One entry naming this screen means the opener was told once, while the screen was still on
    // top; the pop to home came after.
    EXPECT_EQ(opener->topsWhenTold, std::vector<std::string> { "RegisterVC" });
    EXPECT_EQ(top(), home);
}

TEST_F(MobileRegister, RefusedRegistrationShowsTheServersMessageAndStoresNothing)
{
    auto screen = open();
    // No code was requested in this test, so the sandbox has none to match "000000" and refuses
    // it.
    fill(screen, "13912345678", "000000", "secret123", true);
    tap(screen->regBtn);

    EXPECT_EQ(sent("mobile_register").size(), 1u);
    EXPECT_EQ(toasts(), std::vector<std::string> { "验证码错误" });
    EXPECT_EQ(TempData::getuserdata(), nullptr);
    EXPECT_TRUE(DBHelper().getUser().empty());
    finishTransitions();
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(screen->phoneText->text(), "13912345678");
}

TEST_F(MobileRegister, TheSwitchButtonAndTheTickMirrorFollowTheRegion)
{
    // Outside China the switch goes back and the tick mirrors on the opener.
    AppDelegate::shared().is_cn_ip = "0";
    auto screen = open();
    std::vector<bool> mirrored;
    screen->tickClauseClick = [&mirrored](bool cleared) { mirrored.push_back(cleared); };
    tap(screen->tickBtn);
    tap(screen->tickBtn);
    // The callback's argument means "cleared", so setting the tick reports false and clearing it
    // reports true.
    EXPECT_EQ(mirrored, (std::vector<bool> { false, true }));
    tap(screen->switchBtn);
    finishTransitions();
    EXPECT_EQ(top(), home);

    // In China it pushes a user-name registration screen; that screen's success reaches the
    // opener through this one.
    AppDelegate::shared().is_cn_ip = "1";
    screen = open();
    mirrored.clear();
    screen->tickClauseClick = [&mirrored](bool cleared) { mirrored.push_back(cleared); };
    tap(screen->tickBtn);
    EXPECT_TRUE(mirrored.empty());
    tap(screen->switchBtn);
    finishTransitions();
    auto byName = std::dynamic_pointer_cast<UsernameRegisterVC>(top());
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->tickClause, 1);
    tap(byName->tickBtn);
    // The tick was already set by the tap before the switch, so it is the next tap, which clears
    // it, that shows the change crossing over.
    EXPECT_TRUE(screen->tickBtn->isSelected());
    tap(byName->tickBtn);
    EXPECT_FALSE(screen->tickBtn->isSelected());
    EXPECT_TRUE(isDeaf(*screen->regBtn));

    // Calls the delegate method directly instead of registering by name. The user-name screen is
    // still on top then, hence the name recorded below.
    screen->usernameRegisterSuccess();
    finishTransitions();
    EXPECT_EQ(opener->topsWhenTold, std::vector<std::string> { "UsernameRegisterVC" });
}

TEST_F(MobileRegister, RendersTheCodeButtonInItsRow)
{
    auto screen = open();
    auto bitmap = driver->render(1);
    EXPECT_TRUE(bitmap.writePng(environment.root() / "mobile-register.png"));

    // Rectangles are converted to window coordinates so that views with different parents can be
    // compared.
    auto row = screen->codeBtn->superview()->convertRectTo(screen->codeBtn->superview()->bounds(), nullptr);
    auto button = screen->codeBtn->convertRectTo(screen->codeBtn->bounds(), nullptr);
    // The button starts 90 before the row's right edge and is 84 wide, which leaves 6: a row
    // ending at 355 has its button end at 349.
    EXPECT_DOUBLE_EQ(button.maxX(), row.maxX() - 90 + 84);
    EXPECT_DOUBLE_EQ(button.y(), row.y() + 10);
    auto switchFrame = screen->switchBtn->frame();
    EXPECT_DOUBLE_EQ(switchFrame.x() + switchFrame.width() / 2, window->bounds().width() / 2);
    // The switch button's top stays inside the window.
    auto inWindow = screen->switchBtn->convertRectTo(screen->switchBtn->bounds(), nullptr);
    EXPECT_LT(inWindow.y(), window->bounds().height());
    auto reg = screen->regBtn->convertRectTo(screen->regBtn->bounds(), nullptr);
    EXPECT_TRUE(isColour(bitmap.rgba(int(reg.x() + 10), int(reg.y() + reg.height() / 2)), 0x288DFF));
}

// On a wider screen the agreement links of both registration screens take the design gap,
// widths and font size, while the tick stays 20 by 20 at x 16 and the line stays 20 high.
TEST_F(MobileRegister, AgreementLinksFollowTheScreenWidthAndKeepTheirHeight)
{
    // Must come before the screens are made and loaded, as their layout depends on the width. Here
    // k is 1.104, so a 134 wide link becomes 147.936 and the 13 point font 14.352.
    Fnd::Environment::current().get<Fnd::DeviceProfile>().setScreen(414, 896, 2);
    const double k = 414.0 / 375.0;
    const std::pair<const char*, std::shared_ptr<BaseVC>> screens[] = {
        { "mobile", RegisterVC::make() },
        { "user name", UsernameRegisterVC::make() },
    };
    for (const auto& [name, screen] : screens) {
        SCOPED_TRACE(name);
        screen->loadViewIfNeeded();
        // The list holds just these two types, so a null result means the other one and the
        // static_cast below is valid.
        auto* mobile = dynamic_cast<RegisterVC*>(screen.get());
        auto tick = mobile ? mobile->tickBtn : static_cast<UsernameRegisterVC*>(screen.get())->tickBtn;
        auto reg = mobile ? mobile->regBtn : static_cast<UsernameRegisterVC*>(screen.get())->regBtn;
        EXPECT_EQ(tick->frame(), (Gfx::Rect { 16, reg->frame().maxY() + 15, 20, 20 }));

        // The three links follow the tick in the order they were added.
        const auto& siblings = tick->superview()->subviews();
        auto at = std::find(siblings.begin(), siblings.end(), tick);
        // Counts the tick and three links after it. A tick that was not found gives 0 and stops
        // here, so ++at below cannot run past the end.
        ASSERT_GE(std::distance(at, siblings.end()), 4);
        // Running left edge of the next link: 40.416 for the first, 188.352 for the second and
        // 292.128 for the third.
        double x = 16 + 20 + 4 * k;
        for (double width : { 134.0, 94.0, 100.0 }) {
            auto link = std::dynamic_pointer_cast<UI::Button>(*++at);
            ASSERT_NE(link, nullptr);
            EXPECT_DOUBLE_EQ(link->frame().x(), x);
            EXPECT_DOUBLE_EQ(link->frame().width(), width * k);
            EXPECT_DOUBLE_EQ(link->frame().height(), 20);
            EXPECT_DOUBLE_EQ(link->frame().y(), tick->frame().y());
            x += width * k;
            auto title = link->attributedTitleForState(UI::ControlStateNormal);
            ASSERT_TRUE(title);
            for (const auto& run : title->runs()) {
                ASSERT_TRUE(run.attributes.font);
                EXPECT_DOUBLE_EQ(run.attributes.font->size, 13 * k);
            }
        }
    }
}

}

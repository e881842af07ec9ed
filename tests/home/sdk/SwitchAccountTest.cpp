/*
 * Checks the dialog that offers to switch to the account a game hands over. The fixture logs in
 * two accounts and restarts the client, so that alice is current while gamer is known to the
 * server, and each switch test builds its handoff for gamer with a token of its choice. A tap on
 * the dialog's buttons then either makes gamer the current user, leaves alice's session alone or
 * returns to the game. Stored rows and posted notices are compared with what they were before the
 * dialog, because an accepted switch must last for this run only.
 */
#include "screenparts/session/UserHelper.h"
#include "home/sdk/SwitchAccountView.h"
#include "home/sdk/SwitchAccountViewDelegate.h"
#include "kernel/models/UserModel.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Application.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/screenparts/session/SessionFixture.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

namespace SessionTests {

// Keeps a copy of every handoff reported, so the size tells how often a switch succeeded.
class RecordingSwitchDelegate : public SwitchAccountViewDelegate {
public:
    void reloginSuccess(const Fnd::Json& dict) override { received.push_back(dict); }
    std::vector<Fnd::Json> received;
};

class SwitchAccount : public SessionFixture {
protected:
    SwitchAccount()
    {
        // The order matters: alice logs in last, so hers is the session that the restart brings
        // back.
        registerAndLogIn("gamer");
        registerAndLogIn("alice");
        // Back to alice's session, as the client was before the game handed over.
        restartClient();
        loadHome();
        // The snapshots are taken after the home screen has loaded and the notices of both logins
        // are dropped, so a later difference comes from the test itself.
        rowsBefore = userRows();
        accBefore = accRows();
        posted.clear();
        driver = std::make_unique<TestSupport::Driver>(window);
    }

    std::shared_ptr<SwitchAccountView> showDialog(const std::string& token)
    {
        // Name and uid are always gamer's real ones; a test varies the token alone, which makes
        // the token the only reason for a refusal.
        auto gamer = accounts.account("gamer");
        handoff = Fnd::Json::object({ { "username", "gamer" }, { "token", token }, { "uid", std::to_string(gamer.uid) },
            { "action", "gameinfo" }, { "params", Fnd::Json::object({ { "gameid", "7" } }) } });
        auto dialog = SwitchAccountView::make(tabScreen->view()->frame(), handoff, Fnd::Str("gamescheme"));
        dialog->setDelegate(delegate);
        tabScreen->view()->addSubview(dialog);
        return dialog;
    }

    std::unique_ptr<TestSupport::Driver> driver;
    std::shared_ptr<RecordingSwitchDelegate> delegate { std::make_shared<RecordingSwitchDelegate>() };
    Fnd::Json handoff;
    std::vector<std::map<std::string, std::string>> rowsBefore;
    std::vector<std::string> accBefore;
};

TEST_F(SwitchAccount, AcceptedSwitchMakesTheGameAccountCurrentForThisRunOnly)
{
    auto gamer = accounts.account("gamer");
    // The account gets its mobile number after gamer's login, so the client can learn "137" only
    // from the server during the switch.
    accounts.update("gamer", [](AccountBook::Account& account) {
        account.info = Fnd::Json::object({ { "mobile", "137" }, { "tgid", "t9" } });
    });
    // The returned pointer is dropped at once and only the view tree keeps the dialog, so an
    // expired weak pointer proves that it was removed and released.
    std::weak_ptr<SwitchAccountView> gone = showDialog(gamer.token);
    ASSERT_TRUE(driver->tapText("切换"));
    // Checked before settle(): the dialog goes with the tap and does not wait for the server.
    EXPECT_TRUE(gone.expired());
    settle();

    auto current = TempData::getuserdata();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->username.utf8(), "gamer");
    EXPECT_EQ(current->uid, gamer.uid);
    EXPECT_EQ(current->token.utf8(), gamer.token);
    EXPECT_EQ(current->mobile.utf8(), "137");
    EXPECT_TRUE(current->auth.isNil());
    ASSERT_EQ(delegate->received.size(), 1u);
    // The delegate gets the whole handoff back, with action and params, not just the account.
    EXPECT_EQ(delegate->received[0], handoff);
    EXPECT_EQ(toasts(), std::vector<std::string> { "切换账号成功" });
    // Nothing stored, nothing announced.
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(userRows(), rowsBefore);
    EXPECT_EQ(accRows(), accBefore);

    // Later requests carry the game's session.
    UserHelper::getIosPersonalPopInfo();
    settle();
    // Only the latest request counts, since earlier ones may carry alice's session. The uid
    // travels as a string.
    auto last = actionRequests("ios_personal_pop").back();
    EXPECT_EQ(last.decoded->value("token"), gamer.token);
    EXPECT_EQ(last.decoded->value("uid"), std::to_string(gamer.uid));
}

TEST_F(SwitchAccount, RefusedTokenKeepsTheSessionAsItWasAndSaysNothing)
{
    auto before = TempData::getuserdata();
    ASSERT_TRUE(before);
    showDialog("forged");
    ASSERT_TRUE(driver->tapText("切换"));
    settle();
    EXPECT_EQ(TempData::getuserdata(), before);
    EXPECT_TRUE(delegate->received.empty());
    EXPECT_TRUE(toasts().empty());
    // The dialog closes on a refusal too, although neither a toast nor the delegate tells of it.
    EXPECT_FALSE(driver->viewOfClass("SwitchAccountView"));
}

TEST_F(SwitchAccount, CancelReturnsToTheGameEvenWithoutAnAppForItsScheme)
{
    // Counted before the dialog opens; an equal count at the end shows that cancelling refreshed
    // no user.
    int refreshes = count("get_userinfo");
    std::weak_ptr<SwitchAccountView> gone = showDialog("x");
    ASSERT_TRUE(driver->tapText("取消"));
    EXPECT_TRUE(gone.expired());
    // The address is the scheme given to make() with "://" behind it, and it is opened during the
    // tap, before anything settles.
    EXPECT_EQ(Fnd::Application::shared().openedURLs().back(), "gamescheme://");
    settle();
    EXPECT_TRUE(delegate->received.empty());
    EXPECT_EQ(count("get_userinfo"), refreshes);
}

TEST_F(SwitchAccount, LayoutAndTheMarkedNames)
{
    auto dialog = showDialog("x");
    auto& screen = UI::Screen::main();
    ASSERT_EQ(dialog->subviews().size(), 1u);
    auto panel = dialog->subviews()[0];
    // Margins of 20 on both sides and a height of 200 in the middle: a screen of 375 by 667 gives
    // a panel 335 wide at y 233.5.
    EXPECT_EQ(panel->frame(), Gfx::Rect(20, (screen.height() - 200) / 2, screen.width() - 40, 200));
    // The question stands centred in the panel, as wide as the panel allows.
    std::shared_ptr<UI::Label> question;
    // The question is told from the panel's other labels by its attributed text.
    for (const auto& view : panel->subviews())
        if (auto label = std::dynamic_pointer_cast<UI::Label>(view); label && label->attributedText())
            question = label;
    ASSERT_TRUE(question);
    EXPECT_EQ(question->frame().x(), panel->bounds().width() - question->frame().maxX());

    // The two names are blue wherever their lengths put them.
    struct Case {
        const char* current;
        const char* game;
    };
    const Case cases[] = { { "alice", "gamer" }, { "一个很长很长很长的用户名字", "😀x" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        auto text = SwitchAccountView::questionText(Fnd::Str(c.current), Fnd::Str(c.game));
        // Lengths count UTF-16 units: the long name has 13, and the emoji takes two, so with the x
        // it makes 3.
        std::size_t currentLength = Fnd::Str(c.current).utf8() == "alice" ? 5 : 13;
        std::size_t gameLength = Fnd::Str(c.game).utf8() == "gamer" ? 5 : 3;
        auto blue = Gfx::Color::rgb(0x288DFF);
        // The text before the first name is 11 units long and the text between the names 8. For
        // alice and gamer, units 11 to 15 are blue, 16 is not, 24 to 28 are blue and 29 is not.
        EXPECT_NE(text.attributesAt(10).color, blue);
        EXPECT_EQ(text.attributesAt(11).color, blue);
        EXPECT_EQ(text.attributesAt(10 + currentLength).color, blue);
        EXPECT_NE(text.attributesAt(11 + currentLength).color, blue);
        EXPECT_EQ(text.attributesAt(19 + currentLength).color, blue);
        EXPECT_EQ(text.attributesAt(18 + currentLength + gameLength).color, blue);
        EXPECT_NE(text.attributesAt(19 + currentLength + gameLength).color, blue);
    }

    // Rendered: the switch button's blue, the cancel button's grey.
    auto picture = driver->render(1);
    picture.writePng(environment.root() / "switch-account.png");
    auto cancel = driver->viewWithText("取消");
    auto confirm = driver->viewWithText("切换");
    ASSERT_TRUE(cancel && confirm);
    // Gives the point 4 to the right of and 4 below the view's upper left corner, where the
    // button's fill shows and not its caption.
    auto centreOf = [&](const std::shared_ptr<UI::View>& view) {
        auto frame = view->convertRectTo(view->bounds(), nullptr);
        return std::pair<int, int>(static_cast<int>(frame.x() + 4), static_cast<int>(frame.y() + 4));
    };
    auto [cx, cy] = centreOf(cancel);
    auto [sx, sy] = centreOf(confirm);
    EXPECT_EQ(picture.rgba(cx, cy), (Gfx::Bitmap::Rgba { 0xAB, 0xAB, 0xAB, 0xFF }));
    EXPECT_EQ(picture.rgba(sx, sy), (Gfx::Bitmap::Rgba { 0x28, 0x8D, 0xFF, 0xFF }));
    EXPECT_EQ(confirm->frame().x(), cancel->frame().maxX() + 20);
}

}

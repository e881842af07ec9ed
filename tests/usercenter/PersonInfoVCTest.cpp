/*
 * Runs the personal-info page against the sandbox server: tests set up the users row by SQL where
 * they need to, open the page, tap through its alerts, and then compare four places that must
 * agree: the page's labels, the requests the server recorded, the row in the sandbox and the user
 * held by TempData. Replies come in asynchronously, so a step is followed by settle() or
 * turnUntil() before its result is read. Calling server.clearRequests() just before a step makes
 * the later request checks cover that step alone.
 */
#include "screenparts/session/UserHelper.h"
#include "account/bind/BindMobVC.h"
#include "api/store/DBHelper.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/render/Image.h"
#include "platform/services/BusyIndicatorStandIn.h"
#include "platform/services/CameraStandIn.h"
#include "platform/services/PhotoPickerStandIn.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureArena.h"
#include "platform/ui/HttpImageFetcher.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "sandbox/Database.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"
#include "usercenter/PersonInfoVC.h"
#include "usercenter/SettingCell.h"

#include <algorithm>
#include <string>
#include <vector>

namespace LedgerTests {

namespace {

// Gives the first column of the first row as text. The column is found by begin() of the row, so
// the query should select a single column; with several, the row's own ordering would decide which
// one comes back. A query without rows gives "", the same as an empty column, so a test that
// expects "" can't tell the two apart.
std::string sandboxText(Sandbox::Server& server, const std::string& sql)
{
    std::string value;
    // The lambda fills value by reference and the text is returned right after, so the rows
    // themselves are never used outside withDatabase.
    server.withDatabase([&](Sandbox::Database& database) {
        auto rows = database.query(sql);
        if (!rows.empty())
            value = Sandbox::Database::text(rows.front(), rows.front().begin()->first);
    });
    return value;
}

}

class PersonInfoVCTest : public LedgerFixture {
protected:
    // Goes through the fixture's push, and callers read loaded labels straight after it. A test
    // that has to look at the page before its reply arrives pushes on navigation itself instead.
    std::shared_ptr<PersonInfoVC> open()
    {
        auto page = PersonInfoVC::make();
        push(page);
        return page;
    }

    // Finds alerts and action sheets alike, since both are AlertControllers that differ in
    // preferredStyle. With several in the chain the first one wins; with none the result is null,
    // so callers assert on it before use.
    std::shared_ptr<UI::AlertController> presentedAlert() const
    {
        for (const auto& controller : driver->presentedChain())
            if (auto alert = std::dynamic_pointer_cast<UI::AlertController>(controller))
                return alert;
        return nullptr;
    }

    // Taps an action of the presented alert or sheet by its title.
    bool tapAction(const std::string& title)
    {
        // False means that no alert is up or that none of its actions has exactly this title.
        // Callers assert on the result, so a renamed button stops the test here and not at some
        // later check.
        auto alert = presentedAlert();
        if (!alert)
            return false;
        for (const auto& action : alert->actions())
            if (action->title().utf8() == title) {
                // The function returns straight after this tap, so the loop never goes on over the
                // actions of an alert that is being dismissed.
                alert->tapAction(action);
                driver->advance(1); // the dismissal, then the handler
                settle();
                return true;
            }
        return false;
    }

    bool hasToast(const std::string& text) const
    {
        // Kept in one local list because find needs both iterators from the same container, which
        // two calls of toasts() would not guarantee. The match is on the whole text, not a part of
        // it.
        const auto shown = toasts();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }

    // Reads the page's data, not the cell, so it tells what the page worked out even if the table
    // has not drawn it. The rows are 0 mobile number, 1 verified name, 2 password, 3 cancellation.
    std::string safetyValue(PersonInfoVC& page, std::size_t row)
    {
        return ToolClassText(page.safeAry[row]["msg"]);
    }

    // Anything that is not text, such as a missing value, becomes "", so a comparison fails with a
    // readable message.
    static std::string ToolClassText(const Fnd::Json& value) { return value.isText() ? value.text() : std::string(); }

    std::shared_ptr<SettingCell> safetyCell(PersonInfoVC& page, std::int64_t row)
    {
        // Laid out first so that the table has its cells for the current data before one is asked
        // for. If there is no cell, or it is of another class, the cast gives null.
        page.safeTable->layoutIfNeeded();
        return std::dynamic_pointer_cast<SettingCell>(page.safeTable->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0)));
    }
};

// Two parts: first the page without a usable reply, then the page after a good one for a user with
// no number and no verified name.
TEST_F(PersonInfoVCTest, ShowsTheProfileAndTheSafetyRowsFromTheUserReply)
{
    // The row is filled with values that differ from everything expected in the loop below, so a
    // page that showed sandbox data too early, or after the error, would be caught.
    sql("UPDATE users SET mobile = '13800138000', real_name = '张三', idcard = '110101199001011234', nickname = '新昵称' "
        "WHERE username = 'demo001'");
    // Until the reply comes, and after one that fails: the nickname the client knows and both
    // rows "未设置" with their arrows.
    for (const TestSupport::Reply& reply : { TestSupport::ReplyKind::Held, TestSupport::ReplyKind::ServerError }) {
        // Assigned in each round, before the page is made: the held reply released at the end of
        // the first round can bring 新昵称 into the client's user.
        TempData::getuserdata()->user_nickname = Fnd::Str("旧昵称");
        const std::string known = "旧昵称";
        TestSupport::putReply(server, "get_userinfo", reply);
        auto waiting = PersonInfoVC::make();
        navigation->pushViewController(waiting, false);
        if (reply.isHeld()) {
            // A held reply never arrives by itself, so the wait is for the server to be holding
            // the request. The error reply does arrive, and there settling is enough.
            ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
        } else {
            settle();
        }
        EXPECT_EQ(waiting->nameLab->text().utf8(), known);
        for (int row : { 0, 1 }) {
            EXPECT_EQ(safetyCell(*waiting, row)->msgLab->text().utf8(), "未设置") << row;
            EXPECT_FALSE(safetyCell(*waiting, row)->arrowImg->isHidden()) << row;
        }
        // Lets the held request finish before the page is popped, so that it cannot reach into the
        // next round. In the error round nothing is held.
        server.releaseHeld();
        settle();
        navigation->popToRootViewController(false);
        settle();
    }

    // Cleared only now, so the same account goes from a verified user to one with nothing set, and
    // the nickname differs from both names used above.
    sql("UPDATE users SET mobile = '', real_name = '', idcard = '', nickname = '老玩家' WHERE username = 'demo001'");
    server.clearRequests();
    auto page = open();
    EXPECT_EQ(page->title().utf8(), "个人资料");
    EXPECT_EQ(requests("get_userinfo").size(), 2u) << "the page's refresh, then the current user's";
    EXPECT_EQ(page->nameLab->text().utf8(), "老玩家");
    // The profile block starts below the navigation bar.
    auto heading = driver->viewWithText("资料信息");
    ASSERT_TRUE(heading);
    // With a null target the point is relative to the whole screen, which lets it be compared with
    // the status bar and lets views with different parents be compared below.
    EXPECT_EQ(heading->convertPointTo({ 0, 0 }, nullptr).y, UI::Screen::main().statusBarHeight() + 44);
    // Both headings are as high as their block's rows: each ends where the row under it starts.
    for (const auto& [title, below] : { std::pair { "资料信息", "用户名" }, std::pair { "安全信息", "" } }) {
        SCOPED_TRACE(title);
        auto shown = driver->viewWithText(title, false);
        ASSERT_TRUE(shown);
        const double end = shown->convertPointTo({ 0, shown->bounds().height() }, nullptr).y;
        // An empty second text stands for the safety block, whose first row is taken from the
        // table. For the profile block the label's parent is measured, because the row's edge
        // counts and not the label's own.
        if (*below) {
            auto row = driver->viewWithText(below, false);
            ASSERT_TRUE(row && row->superview());
            EXPECT_DOUBLE_EQ(end, row->superview()->convertPointTo({ 0, 0 }, nullptr).y);
        } else {
            auto firstSafetyRow = safetyCell(*page, 0);
            ASSERT_TRUE(firstSafetyRow);
            EXPECT_DOUBLE_EQ(end, firstSafetyRow->convertPointTo({ 0, 0 }, nullptr).y);
        }
    }
    EXPECT_TRUE(driver->viewWithText("demo001"));
    EXPECT_FALSE(page->exitBtn->isHidden());

    // No bound number: the warning, in red from its fourth character.
    auto mobile = safetyCell(*page, 0);
    ASSERT_TRUE(mobile);
    EXPECT_EQ(mobile->msgLab->text().utf8(), "未设置（有风险）");
    ASSERT_TRUE(mobile->msgLab->attributedText());
    // Positions count characters, not UTF-8 bytes: 未, 设 and 置 are 0 to 2, and the full-width
    // bracket at 3 starts the red part.
    EXPECT_EQ(mobile->msgLab->attributedText()->attributesAt(3).color, Gfx::Color::rgb(0xFF0000));
    EXPECT_NE(mobile->msgLab->attributedText()->attributesAt(2).color, Gfx::Color::rgb(0xFF0000));
    // Before it grey, all of it in the 13-point font.
    EXPECT_EQ(mobile->msgLab->attributedText()->attributesAt(2).color, Gfx::Color::rgb(0x999999));
    // The text has eight characters, so 0 and 7 are its first and last.
    for (std::size_t i : { 0, 7 }) {
        EXPECT_EQ(mobile->msgLab->attributedText()->attributesAt(i).font, Gfx::Font::system(13)) << i;
    }
    // The password and cancellation rows show no value.
    EXPECT_TRUE(safetyCell(*page, 2)->msgLab->isHidden());
    EXPECT_TRUE(safetyCell(*page, 3)->msgLab->isHidden());
    TestSupport::expectRealFlow(server);
}

TEST_F(PersonInfoVCTest, TheMobileRowOpensBindingOrChangeAndAVerifiedNameIsReadOnly)
{
    // One user per case: mobile goes into the users row, shown is the text expected in safety row
    // 0, and flag is what BindMobVC must receive. An empty number gives the warning and "1";
    // 13800138000 is shown as it is and gives "2".
    struct Case {
        const char* mobile;
        const char* shown;
        const char* flag;
    };
    for (const Case& c : { Case { "", "未设置（有风险）", "1" }, Case { "13800138000", "13800138000", "2" } }) {
        SCOPED_TRACE(c.flag);
        sql(std::string("UPDATE users SET mobile = '") + c.mobile + "', real_name = '张三', idcard = '110101199001011234' "
            "WHERE username = 'demo001'");
        // Logging in after the update makes the session start from the changed row, as the page
        // does.
        logIn();
        auto page = open();
        EXPECT_EQ(safetyValue(*page, 0), c.shown);
        // Calls the table's delegate method directly with row 0, so the test doesn't depend on
        // where the row lies on the screen.
        page->didSelectRowAtIndexPath(*page->safeTable, UI::IndexPath::forRow(0, 0));
        settle();
        auto bind = std::dynamic_pointer_cast<BindMobVC>(navigation->topViewController());
        ASSERT_TRUE(bind);
        EXPECT_EQ(bind->flag.utf8(), c.flag);
        // Compared as BindMobVCDelegate pointers because that base may sit at another address
        // inside the page than the page itself. The link is weak, hence the lock.
        EXPECT_EQ(bind->delegete.lock().get(), static_cast<BindMobVCDelegate*>(page.get()));

        navigation->popToRootViewController(false);
        settle();
        page = open();
        // Verified: "name,idcard", no arrow, and a tap does nothing.
        EXPECT_EQ(safetyValue(*page, 1), "张三,110101199001011234");
        EXPECT_EQ(page->safeAry[1]["type"].text(), "1");
        EXPECT_TRUE(safetyCell(*page, 1)->arrowImg->isHidden());
        page->didSelectRowAtIndexPath(*page->safeTable, UI::IndexPath::forRow(1, 0));
        settle();
        EXPECT_EQ(navigation->topViewController(), page);
        navigation->popToRootViewController(false);
        settle();
    }
    TestSupport::expectRealFlow(server);
}

// Follows one nickname through the whole chain: alert, user_nick_apply, the sandbox row, then
// get_userinfo back into the label and TempData.
TEST_F(PersonInfoVCTest, ChangingTheNicknameUpdatesTheSandboxAndThePage)
{
    auto page = open();
    ASSERT_TRUE(driver->tapText("昵称"));
    // Gives the alert time to be presented before it is looked up.
    driver->advance(1);
    settle();
    auto alert = presentedAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message().utf8(), "修改昵称");
    ASSERT_EQ(alert->textFields().size(), 1u);
    // Two spaces in front and one behind: if anything on the way trimmed the text, the request,
    // the row, the label or TempData would differ from it.
    alert->textFields().front()->setText(Fnd::Str("  新的昵称 "));
    server.clearRequests();
    ASSERT_TRUE(tapAction("确定"));

    auto sent = requests("user_nick_apply");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("nickname"), "  新的昵称 ") << "sent as typed";
    EXPECT_EQ(sandboxText(server, "SELECT nickname FROM users WHERE username = 'demo001'"), "  新的昵称 ");
    EXPECT_TRUE(hasToast("修改成功"));
    // The refresh: the page's label and the current user.
    EXPECT_GE(requests("get_userinfo").size(), 1u);
    EXPECT_EQ(page->nameLab->text().utf8(), "  新的昵称 ");
    ASSERT_TRUE(TempData::getuserdata());
    EXPECT_EQ(TempData::getuserdata()->user_nickname.utf8(), "  新的昵称 ");

    // An empty nickname is sent too; the sandbox refuses it and the label keeps the old one.
    ASSERT_TRUE(driver->tapText("昵称"));
    driver->advance(1);
    settle();
    ASSERT_TRUE(presentedAlert());
    server.clearRequests();
    // Nothing was typed this time, and "" is what goes out although the user has a nickname, so
    // the field does not start with the current name.
    ASSERT_TRUE(tapAction("确定"));
    sent = requests("user_nick_apply");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("nickname"), "");
    EXPECT_TRUE(hasToast("昵称不能为空"));
    EXPECT_EQ(page->nameLab->text().utf8(), "  新的昵称 ");
    EXPECT_EQ(sandboxText(server, "SELECT nickname FROM users WHERE username = 'demo001'"), "  新的昵称 ");
    TestSupport::expectRealFlow(server);
}

TEST_F(PersonInfoVCTest, AnAvatarFromTheCameraOrTheAlbumIsUploadedAndServedBack)
{
    // Installed before the page opens, because the test depends on headImg really fetching its
    // address from the sandbox.
    UI::HttpImageFetcher::install(environment.env());
    // The two pictures differ in size so that the width of the one served back, 12 or 8, tells
    // which source was uploaded.
    const auto album = Gfx::Image::make(Gfx::Bitmap(12, 9));
    const auto camera = Gfx::Image::make(Gfx::Bitmap(8, 6));
    Svc::PhotoPickerStandIn::shared().setLibrary({ { "album-1", album, false } });
    Svc::CameraStandIn::shared().setPicture(camera);
    // Kept for comparing by identity: while headImg shows this very object, no picture has been
    // delivered.
    const auto placeholder = UI::Image::named("bt_head_color");
    auto page = open();
    // Holds the address of the round before, so the second upload is checked against the first.
    std::string previous;
    for (const char* source : { "拍照", "从相册选择" }) {
        SCOPED_TRACE(source);
        server.clearRequests();
        ASSERT_TRUE(driver->tapText("头像"));
        driver->advance(1);
        settle();
        auto sheet = presentedAlert();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->preferredStyle(), UI::AlertControllerStyle::ActionSheet);
        EXPECT_EQ(sheet->message().utf8(), "头像选择");
        ASSERT_TRUE(tapAction(source));
        settle();

        const auto uploads = requests("user_icon_apply");
        ASSERT_EQ(uploads.size(), 1u);
        const auto& files = uploads[0].files;
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].name, "upload_user_icon");
        const auto busyCalls = Svc::BusyIndicatorStandIn::shared().calls();
        EXPECT_TRUE(std::any_of(busyCalls.begin(), busyCalls.end(),
            [](const auto& call) { return call.name == "show" && call.arguments["text"].isText() && call.arguments["text"].text() == "上传中..."; }));
        EXPECT_FALSE(Svc::BusyIndicatorStandIn::shared().isVisible());

        const std::string icon = sandboxText(server, "SELECT icon FROM users WHERE username = 'demo001'");
        EXPECT_NE(icon.find("/upload/icon/"), std::string::npos);
        EXPECT_NE(icon, previous) << "each upload gets its own address";
        previous = icon;
        ASSERT_TRUE(TempData::getuserdata());
        EXPECT_EQ(TempData::getuserdata()->user_icon.utf8(), icon);
        // The page loads the picture the sandbox serves: the loader's delivery replaces the picked
        // picture and the placeholder.
        EXPECT_EQ(page->headImg->imageURL(), icon);
        ASSERT_TRUE(turnUntil([&] {
            // These are pointer comparisons. The delivered picture may look just like the picked
            // one, but it is another object, and that shows it came through the loader.
            const auto shown = page->headImg->image();
            return shown && shown != placeholder && shown != album && shown != camera;
        }));
        const auto recorded = server.requests();
        EXPECT_TRUE(std::any_of(recorded.begin(), recorded.end(),
            [](const auto& request) { return request.path.starts_with("/upload/icon/") && request.method == "GET"; }));
        // Wrapping the name in std::string compares characters and not the addresses of two
        // literals. The camera's 8 x 6 picture must come back 8 wide, the album's 12 x 9 one 12
        // wide.
        EXPECT_EQ(page->headImg->image()->size().width, source == std::string("拍照") ? 8 : 12);
    }
    TestSupport::expectRealFlow(server);
}

TEST_F(PersonInfoVCTest, ACancelledPickerChangesNothing)
{
    auto page = open();
    // Read after the page has loaded, so the later comparison asks for the same image object and
    // not merely for a similar picture.
    auto before = page->headImg->image();
    server.clearRequests();
    // Both services are set to cancel before the loop, since each round uses a different one.
    Svc::CameraStandIn::shared().setOutcome(Svc::Outcome::cancel());
    Svc::PhotoPickerStandIn::shared().setOutcome(Svc::Outcome::cancel());
    for (const char* source : { "拍照", "从相册选择" }) {
        ASSERT_TRUE(driver->tapText("头像"));
        driver->advance(1);
        settle();
        ASSERT_TRUE(tapAction(source));
        settle();
    }
    EXPECT_TRUE(requests("user_icon_apply").empty());
    EXPECT_EQ(page->headImg->image(), before);
    const auto busyCalls = Svc::BusyIndicatorStandIn::shared().calls();
    EXPECT_FALSE(std::any_of(busyCalls.begin(), busyCalls.end(), [](const auto& call) { return call.name == "show" && call.arguments["text"].isText() && call.arguments["text"].text() == "上传中..."; }));
    TestSupport::expectRealFlow(server);
}

TEST_F(PersonInfoVCTest, LoggingOutEndsTheSessionAndPopsByTheStackSize)
{
    struct Case {
        int below; // screens under the page
        std::size_t left;
    };
    // The stack holds below + 1 screens with the page on top. Two screens become 1, three become 1
    // and five become 3: the page takes the screen under it along, except when that one is the
    // root.
    for (const Case& c : { Case { 1, 1 }, Case { 2, 1 }, Case { 4, 3 } }) {
        SCOPED_TRACE(c.below);
        // The round before ended logged out, so each round needs a new session.
        logIn();
        navigation->popToRootViewController(false);
        // Starts at 1 because the root screen already counts as one of those below.
        for (int i = 1; i < c.below; ++i)
            push(BaseVC::make());
        auto page = open();
        ASSERT_EQ(navigation->viewControllers().size(), static_cast<std::size_t>(c.below + 1));
        // Copied now, since TempData has no user left after the logout and the stored row is
        // compared with this value.
        const auto uid = TempData::getuserdata()->uid;

        int loginOuts = 0;
        auto observer = Fnd::NotificationCenter::defaultCenter().addObserver("loginOut", nullptr,
            [&](const Fnd::Notification&) { ++loginOuts; });
        ASSERT_TRUE(driver->tap(page->exitBtn));
        driver->advance(1);
        settle();
        auto alert = presentedAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title().utf8(), "提示");
        EXPECT_EQ(alert->message().utf8(), "确认退出吗？");
        // Cleared after the alert is up, so the empty list further down shows that confirming the
        // logout is purely local.
        server.clearRequests();
        ASSERT_TRUE(tapAction("确认"));
        // The callback holds loginOuts by reference, which ends with this round, so it must be
        // gone before then. Left in place it would also be called by the next round's logout.
        Fnd::NotificationCenter::defaultCenter().removeObserver(observer);

        EXPECT_EQ(loginOuts, 1);
        EXPECT_FALSE(TempData::getuserdata());
        EXPECT_TRUE(server.requests().empty()) << "no server action";
        EXPECT_EQ(navigation->viewControllers().size(), c.left);
        // Logging out keeps the account's row but takes away what a silent login needs: username
        // and uid stay, while autologin is 0 and auth and token are empty.
        DBHelper database;
        database.inittables();
        auto rows = database.getOneUser();
        // Moves to the first row; the columns are read only after this has succeeded.
        ASSERT_TRUE(rows.next());
        EXPECT_EQ(rows.stringForColumn("username").utf8(), "demo001");
        EXPECT_EQ(rows.intForColumn("autologin"), 0);
        EXPECT_EQ(rows.stringForColumn("auth").utf8(), "");
        EXPECT_EQ(rows.stringForColumn("token").utf8(), "");
        EXPECT_EQ(rows.intForColumn("uid"), uid);
        database.close();
    }
    TestSupport::expectRealFlow(server);

    // The next start of the client stays logged out.
    restartClient();
    // The stored row still names demo001, but restoring must neither create a user from it nor
    // send auto_login.
    UserHelper::restoreSession();
    settle();
    EXPECT_FALSE(TempData::getuserdata());
    EXPECT_TRUE(requests("auto_login").empty());
}

// Logging in again after the password change goes back to the first screen; any other login
// reloads the page where it stands.
TEST_F(PersonInfoVCTest, LoggingInAfterAPasswordChangeReturnsToTheFirstScreen)
{
    for (const bool passwordChanged : { false, true }) {
        SCOPED_TRACE(passwordChanged);
        logIn();
        navigation->popToRootViewController(false);
        // With the root and the page this makes three screens. That separates the outcomes: 3 if
        // the page stays, 1 if everything above the root goes.
        push(BaseVC::make());
        auto page = open();
        if (passwordChanged)
            page->modifyLoginPsdSuccess();
        logIn();
        // Comes after logIn so that requests made by the login itself aren't taken for the page's
        // reload.
        server.clearRequests();
        // Called directly, in the place of a login screen reporting back. Whether
        // modifyLoginPsdSuccess ran before decides what it does.
        page->loginSuccess();
        driver->advance(1);
        settle();
        EXPECT_EQ(navigation->viewControllers().size(), passwordChanged ? 1u : 3u);
        // Returning to the first screen must happen without a reload, and staying must cause at
        // least one.
        EXPECT_EQ(requests("get_userinfo").empty(), passwordChanged);
    }
}

TEST_F(PersonInfoVCTest, OpenedLoggedOutItHidesTheLogOutButton)
{
    // The session ends before the page is made, so the page never sees a user. With a user, as in
    // the first test, the button is visible.
    UserHelper::endSession();
    server.clearRequests();
    auto page = PersonInfoVC::make();
    push(page);
    EXPECT_TRUE(page->exitBtn->isHidden());
}

}

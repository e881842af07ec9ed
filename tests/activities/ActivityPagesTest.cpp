#include "kernel/models/ActModel.h"
#include "activities/ActVC.h"
#include "screenparts/activities/ActCell.h"
#include "screenparts/activities/ActView.h"
#include "activities/Give648VC.h"
#include "activities/InviteVC.h"
#include "activities/ShareVC.h"
#include "screenparts/activities/ZRView.h"
#include "activities/ZRView1.h"
#include "screenparts/web/QJWebVC.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"
#include "tests/support/TestEnvironment.h"
#include "usercenter/UserCenterVC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ActivitiesTests {

class ActivityPagesTest : public LedgerTests::LedgerFixture {
protected:
    ActivityPagesTest() { logIn(); }

    std::vector<std::string> pagesAsked() const
    {
        std::vector<std::string> pages;
        for (const auto& request : requests("huodong_piclist"))
            pages.push_back(request.decoded->value("page"));
        return pages;
    }
    // The login flow, presented over the pages' stack.
    bool loginShown() const
    {
        auto top = driver->topViewController();
        const std::string name = top ? top->className() : "";
        return name == "LoginVC" || name == "MobileRegisterVC";
    }
    // Closes what the last screen presented, then leaves that screen.
    void leave()
    {
        auto chain = driver->presentedChain();
        if (chain.size() > 1)
            chain[chain.size() - 2]->dismissViewController(false);
        navigation->popViewController(false);
        settle();
    }
};

// An activity row by its fields: the pill only for a label, "NEW" only for is_newest "1", the
// day only for a time after 1970; its texts stand in one column beside the picture.
TEST(ActCell, DrawsEachFieldAsItsValueSays)
{
    TestSupport::TestEnvironment environment;
    const std::string noon = "1709294400"; // 2024-03-01 12:00 UTC
    struct Case {
        const char* name;
        Fnd::Json dict;
        const char* pill; // nullptr: hidden
        bool isNew;
        const char* day;
    };
    const Case cases[] = {
        { "guide, new", Fnd::Json::object({ { "title2", "攻略" }, { "is_newest", "1" }, { "fabutime", noon } }), "攻略", true, "2024-03-01" },
        { "new as a number", Fnd::Json::object({ { "title2", "活动" }, { "is_newest", 1 } }), "活动", true, "" },
        { "not new", Fnd::Json::object({ { "title2", "活动" }, { "is_newest", "0" }, { "fabutime", noon } }), "活动", false, "2024-03-01" },
        { "past the flag", Fnd::Json::object({ { "is_newest", "2" }, { "fabutime", "0" } }), nullptr, false, "" },
        { "negative", Fnd::Json::object({ { "title2", "" }, { "is_newest", "-1" }, { "fabutime", "-1" } }), nullptr, false, "" },
        { "new without a label", Fnd::Json::object({ { "is_newest", "1" } }), nullptr, true, "" },
        { "fields missing", Fnd::Json::object(), nullptr, false, "" },
    };
    auto cell = ActCell::initWithReuseIdentifier("ActCell");
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        cell->setActModel(*ActModel::modelWithDict(test.dict)); // one cell, reused as the table does
        EXPECT_EQ(cell->pillLab->isHidden(), test.pill == nullptr);
        if (test.pill) {
            EXPECT_EQ(cell->pillLab->text().utf8(), test.pill);
            EXPECT_EQ(cell->pillLab->textColor(), Gfx::Color::rgb(0x288DFF));
        }
        EXPECT_EQ(cell->newLab->isHidden(), !test.isNew);
        EXPECT_EQ(cell->newLab->text().utf8(), "NEW");
        EXPECT_EQ(cell->newLab->textColor(), Gfx::Color::rgb(0xFF4141));
        EXPECT_EQ(cell->timeLab->text().utf8(), test.day);
    }
    const auto title = cell->titleLab->frame();
    EXPECT_EQ(cell->pillLab->frame().minX(), title.minX());
    EXPECT_EQ(cell->timeLab->frame().minX(), title.minX());
    EXPECT_GT(title.minX(), cell->picView->frame().maxX());
    EXPECT_GT(cell->newLab->frame().minX(), cell->pillLab->frame().maxX()) << "NEW after the pill";
    EXPECT_DOUBLE_EQ(cell->pillLab->layer().cornerRadius(), cell->pillLab->frame().height() / 2);
}

// Page 1 at once; one next page in flight at a time; a first-page request drops the reply it
// overtook; a failed page is asked for again; rows take taps only once the block is set.
TEST_F(ActivityPagesTest, ActivityListPagesUnderTheListRule)
{
    auto list = ActView::make(Gfx::Rect { 0, 64, UI::Screen::main().width(), 500 });
    navigation->topViewController()->view()->addSubview(list);
    settle();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string> { "1" }));
    ASSERT_EQ(list->actAry.size(), 10u);
    EXPECT_EQ(list->actAry[0]->id, "5101");
    EXPECT_EQ(list->actAry[0]->fabutime, "1709251200");
    EXPECT_EQ(list->actAry[0]->gameid, "101");

    TestSupport::putReply(server, "huodong_piclist", TestSupport::ReplyKind::Held);
    list->loadNextPage();
    list->loadNextPage();
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    // Page 2's reply comes after the first page's: it is dropped.
    sql("UPDATE activities SET title = '星河战纪 开服七日狂欢（更新）' WHERE id = 5101");
    list->loadFirstPage();
    ASSERT_TRUE(turnUntil([&] { return list->actAry[0]->title.utf8() == "星河战纪 开服七日狂欢（更新）"; }));
    server.releaseHeld();
    settle();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string> { "1", "2", "1" }));
    EXPECT_EQ(list->actAry.size(), 10u);

    // A reply whose state is not "ok", then a body that is no JSON: the page failed both times.
    auto original = *server.handlers().find("huodong_piclist");
    server.handlers().add("huodong_piclist", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("稍后再试"); });
    list->loadNextPage();
    settle();
    EXPECT_EQ(list->actAry.size(), 10u);
    server.handlers().add("huodong_piclist", original);
    TestSupport::putReply(server, "huodong_piclist", TestSupport::ReplyKind::NotJson);
    list->loadNextPage();
    settle();
    EXPECT_EQ(list->actAry.size(), 10u);
    list->loadNextPage();
    settle();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string> { "1", "2", "1", "2", "2", "2" }));
    ASSERT_EQ(list->actAry.size(), 12u);
    EXPECT_EQ(list->actAry[11]->id, "5112");

    list->actTable->scrollToRowAtIndexPath(UI::IndexPath { 0, 0 }, UI::TableViewScrollPosition::Top, false);
    settle();
    auto row = list->actTable->cellForRowAtIndexPath(UI::IndexPath { 0, 1 });
    ASSERT_TRUE(row);
    driver->tap(row);
    settle();
    std::vector<std::string> tapped;
    list->setActClick([&](const std::shared_ptr<ActModel>& act) { tapped.push_back(act->id.utf8()); });
    driver->advance(0.3);
    ASSERT_TRUE(driver->tap(row));
    EXPECT_EQ(tapped, (std::vector<std::string> { "5102" }));
    TestSupport::expectRealFlow(server);
}

// The page lists the announcements and keeps the newest one's time and game under both keys,
// after which the Me tab's marker is hidden; YES for the red point hides the page's own dot.
TEST_F(ActivityPagesTest, AnnouncementsMarkTheNewestAsSeen)
{
    auto& defaults = Fnd::UserDefaults::standard();
    auto me = UserCenterVC::make();
    push(me);
    settle();
    ASSERT_TRUE(me->m_actRedPoint);
    EXPECT_FALSE(me->m_actRedPoint->isHidden());

    auto page = ActVC::make();
    push(page);
    settle();
    ASSERT_EQ(requests("gonggao_list").size(), 2u);
    EXPECT_EQ(requests("gonggao_list").back().decoded->value("page"), "1");
    EXPECT_FALSE(page->redPoint->isHidden());
    EXPECT_EQ(page->noticeAry.size(), 3u);
    EXPECT_EQ(defaults.stringForKey("newFabuTime").utf8(), "1718000000101");
    EXPECT_EQ(defaults.stringForKey("oldFabuTime").utf8(), "1718000000101");
    for (const auto& tab : { page->actBtn, page->noticeBtn })
        EXPECT_DOUBLE_EQ(tab->titleLabel()->font().size, 15);
    ASSERT_TRUE(driver->tapText("公告"));
    EXPECT_FALSE(page->noticeTable->isHidden());
    EXPECT_TRUE(page->actView->isHidden());

    navigation->popViewController(false);
    settle();
    EXPECT_TRUE(me->m_actRedPoint->isHidden());

    auto quiet = ActVC::make();
    quiet->setIsRedPoint(true);
    push(quiet);
    settle();
    EXPECT_TRUE(quiet->redPoint->isHidden());
    TestSupport::expectRealFlow(server);
    navigation->popToRootViewController(false);
    settle();

    // An empty list, a refusal or a failed transfer lists nothing and marks nothing as seen.
    defaults.setString("oldFabuTime", "seen");
    const auto announcements = *server.handlers().find("gonggao_list");
    const TestSupport::Reply replies[] = { R"({"state":"ok","msg":"","data":[]})", R"({"state":"error","msg":"稍后再试"})", TestSupport::ReplyKind::ServerError };
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.name());
        TestSupport::putReply(server, "gonggao_list", reply);
        auto empty = ActVC::make();
        push(empty);
        ASSERT_TRUE(driver->tapText("公告"));
        EXPECT_TRUE(empty->noticeAry.empty());
        EXPECT_EQ(empty->noticeTable->numberOfRowsInSection(0), 0);
        EXPECT_EQ(defaults.stringForKey("oldFabuTime").utf8(), "seen");
        navigation->popViewController(false);
        settle();
    }

    // A row opens its announcement's page; one without a link opens nothing.
    server.handlers().add("gonggao_list", announcements);
    sql("UPDATE announcements SET url = '' WHERE id = 902");
    for (const char* id : { "901", "902" }) {
        SCOPED_TRACE(id);
        auto links = ActVC::make();
        push(links);
        links->showTab(1);
        ASSERT_EQ(navigation->topViewController(), links);
        std::int64_t row = 0;
        while (row < static_cast<std::int64_t>(links->noticeAry.size()) && links->noticeAry[static_cast<std::size_t>(row)]->id != id)
            ++row;
        ASSERT_LT(row, static_cast<std::int64_t>(links->noticeAry.size()));
        auto cell = links->noticeTable->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell);
        driver->advance(0.3);
        ASSERT_TRUE(driver->tap(cell));
        settle();
        auto web = std::dynamic_pointer_cast<QJWebVC>(navigation->topViewController());
        EXPECT_EQ(web != nullptr, std::string(id) == "901");
        if (web)
            EXPECT_TRUE(web->webURL.utf8().ends_with("/page/activity/spring.html")) << web->webURL.utf8();
        navigation->popToRootViewController(false);
        settle();
    }
}

// The share page lays the panel with the user's link; the invitation page shows the user's
// invitations and opens the panel for its game; the 648 page lists the sandbox's games.
// The invitation page: only its button before the reply; the counts and the rule after it, the
// records from the first invitee on; a refused or failed reply leaves the page empty.
TEST_F(ActivityPagesTest, TheInvitationRecordsShowFromTheFirstInvitee)
{
    // One line at the label's width, two at a point less.
    const std::string rule = "每邀请一位好友注册并完成首次充值，您可获得1,000积分。";
    auto page = [&](const std::string& list) {
        return R"({"state":"ok","msg":"","data":{"invite_count":1,"reward_total":50,"rule":")" + rule + R"(","invite_list":)" + list + "}}";
    };
    // Before the reply only the button shows; a reply without its fields counts 0.
    TestSupport::putReply(server, "user_invite_page", TestSupport::ReplyKind::Held);
    answer("user_invite_page", R"({"state":"ok","msg":"","data":{}})");
    navigation->pushViewController(InviteVC::make(), false);
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    EXPECT_TRUE(driver->viewWithText("立即邀请"));
    EXPECT_FALSE(driver->viewWithText("邀请规则"));
    server.releaseHeld();
    settle();
    EXPECT_TRUE(driver->viewWithText("邀请规则"));
    EXPECT_TRUE(driver->viewWithText("已邀请0人，获得0积分"));
    navigation->popViewController(false);
    settle();

    struct Case {
        const char* name;
        TestSupport::Reply reply;
        const char* counts; // nullptr: nothing drawn
        bool records;
        const char* toast;
    };
    const Case cases[] = {
        { "no invitee", page("[]"), "已邀请1人，获得50积分", false, nullptr },
        { "one invitee", page(R"([{"nickname":"甲","reward":"50","addtime":"1709000000"}])"), "已邀请1人，获得50积分", true, nullptr },
        { "two invitees", page(R"([{"nickname":"甲","reward":"50","addtime":"1709000000"},{"nickname":"乙","reward":"50","addtime":"1709000000"}])"),
            "已邀请1人，获得50积分", true, nullptr },
        { "a list that is no list", page(R"("")"), "已邀请1人，获得50积分", false, nullptr },
        { "refused", R"({"state":"error","msg":"稍后再试"})", nullptr, false, "稍后再试" },
        { "server error", TestSupport::ReplyKind::ServerError, nullptr, false, "网络连接失败，请检查您的网络" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TestSupport::putReply(server, "user_invite_page", test.reply);
        auto invite = InviteVC::make();
        push(invite);
        settle();
        EXPECT_TRUE(driver->viewWithText("立即邀请"));
        EXPECT_EQ(driver->viewWithText("邀请规则") != nullptr, test.counts != nullptr);
        if (test.counts) {
            // The counts fill the line they are laid in.
            auto counts = driver->viewWithText(test.counts);
            ASSERT_TRUE(counts);
            EXPECT_NEAR(counts->frame().height(), counts->sizeThatFits({ counts->frame().width(), 1000 }).height, 1);
        }
        EXPECT_EQ(driver->viewWithText("邀请记录") != nullptr, test.records);
        EXPECT_EQ(toasts(), test.toast ? std::vector<std::string> { test.toast } : std::vector<std::string> {});
        if (test.counts) {
            // The rule's label is as tall as its text at its width: no blank line under it.
            auto ruleLabel = driver->viewWithText(rule);
            ASSERT_TRUE(ruleLabel);
            const auto fits = ruleLabel->sizeThatFits({ ruleLabel->frame().width(), 1000 });
            EXPECT_LT(fits.height, 20);
            EXPECT_NEAR(ruleLabel->frame().height(), fits.height, 3);
        }
        navigation->popViewController(false);
        settle();
        driver->advance(5); // the toast goes
    }

}

// A session the sandbox no longer knows: the share and invitation pages open the login flow
// and draw nothing of the reply; a user still logged in opens none.
TEST_F(ActivityPagesTest, LoggedOutTheSharePagesOpenTheLogin)
{
    struct Case {
        const char* name;
        bool loggedOut;
    };
    for (const Case& c : { Case { "logged in", false }, Case { "session gone", true } }) {
        SCOPED_TRACE(c.name);
        if (c.loggedOut)
            sql("DELETE FROM sessions");
        auto share = ShareVC::make();
        push(share);
        settle();
        EXPECT_EQ(requests("invite_data").size(), 1u);
        EXPECT_EQ(loginShown(), c.loggedOut);
        EXPECT_EQ(share->zrView == nullptr, c.loggedOut);
        leave();

        auto invite = InviteVC::make();
        push(invite);
        settle();
        EXPECT_EQ(requests("user_invite_page").size(), 1u);
        EXPECT_EQ(loginShown(), c.loggedOut);
        EXPECT_EQ(driver->viewWithText("邀请规则") == nullptr, c.loggedOut);
        EXPECT_TRUE(toasts().empty());
        leave();
        server.clearRequests();
    }
}

TEST_F(ActivityPagesTest, ShareInvitationAnd648Pages)
{
    auto share = ShareVC::make();
    push(share);
    settle();
    ASSERT_EQ(requests("invite_data").size(), 1u);
    ASSERT_TRUE(share->zrView);
    EXPECT_TRUE(share->zrView->dic["url"].text().ends_with("?tgid=10001"));
    EXPECT_DOUBLE_EQ(share->zrView->frame().maxY(), UI::Screen::main().height()) << "the panel rests on the bottom";
    const double width = UI::Screen::main().width();
    const double top = UI::Screen::main().statusBarHeight() + 44;
    EXPECT_EQ(share->contentLab->frame(), (Gfx::Rect { 15, top + 52, width - 30, 60 }));
    EXPECT_TRUE(driver->viewWithText("QQ空间"));

    auto invite = InviteVC::make();
    invite->setGameid(Fnd::Str("101"));
    push(invite);
    settle();
    ASSERT_EQ(requests("user_invite_page").size(), 1u);
    EXPECT_TRUE(driver->viewWithText("已邀请2人，获得200积分"));
    EXPECT_TRUE(driver->viewWithText("小雨点  +50积分  2024-02-27"));
    EXPECT_DOUBLE_EQ(invite->inviteBtn->frame().maxY(), UI::Screen::main().height() - 10) << "10 above the bottom";
    EXPECT_DOUBLE_EQ(invite->inviteBtn->frame().x(), 15);
    EXPECT_DOUBLE_EQ(invite->inviteBtn->frame().width(), width - 30);
    ASSERT_TRUE(driver->tapText("立即邀请"));
    settle();
    ASSERT_TRUE(invite->sharePanel.zrView);
    EXPECT_EQ(invite->sharePanel.zrView->gameid, "101");
    EXPECT_DOUBLE_EQ(invite->sharePanel.zrView->frame().y(), UI::Screen::main().height() - 300);

    auto give = Give648VC::make();
    push(give);
    settle();
    ASSERT_EQ(requests("hd_648").size(), 1u);
    EXPECT_EQ(give->gameAry.size(), 3u);
    EXPECT_TRUE(driver->viewWithText("注册即送648元充值卡"));
    TestSupport::expectRealFlow(server);
    navigation->popViewController(false);
    settle();

    // A refusal, a reply without a list and a failed transfer list no game.
    const TestSupport::Reply failures[] = { R"({"state":"error","msg":"稍后再试"})", R"({"state":"ok","msg":"","data":""})", TestSupport::ReplyKind::ServerError };
    for (const auto& reply : failures) {
        SCOPED_TRACE(reply.name());
        TestSupport::putReply(server, "hd_648", reply);
        auto none = Give648VC::make();
        push(none);
        EXPECT_EQ(none->gameAry.size(), 0u);
        EXPECT_FALSE(driver->viewWithText("注册即送648元充值卡"));
        navigation->popViewController(false);
        settle();
    }
}

}

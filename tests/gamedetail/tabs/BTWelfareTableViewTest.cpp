/*
 * Exercises BTWelfareTableView against the fixture's server: row heights, paging of comments,
 * likes, the blocks of the table header, and the scroll lock shared with the page around it. A
 * test builds the tab with showTab, which loads no comments, then drives it through the load-more
 * control and reads back the requests the server received, the comment list and the footer. The
 * host is the delegate here, so navigation shows up in host->calls. Tests settle after each
 * action, because the list, the counter and the footer are only worth checking once the reply has
 * been handled.
 */
#include "screenparts/comments/CommentCell.h"
#include "kernel/models/CommentModel.h"
#include "kernel/models/GameModel.h"
#include "screenparts/views/CheckAllBtn.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/tabs/BTWelfareTableView.h"
#include "gamedetail/tabs/GameInfoView.h"
#include "gamedetail/tabs/WelfareView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "gamedetail/RebateView.h"
#include "sandbox/Database.h"
#include "tests/gamedetail/DetailTabsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"

#include <gtest/gtest.h>

#include <chrono>

namespace DetailTabsTests {

class BTWelfareTableViewTest : public DetailTabsFixture {
protected:
    std::shared_ptr<BTWelfareTableView> showTab(const std::shared_ptr<GameModel>& record)
    {
        auto tab = BTWelfareTableView::make();
        tab->setDelegate(host);
        const double width = UI::Screen::main().width();
        tab->setFrame({ 0, 100, width, 600 });
        // The table's frame is relative to the tab, so it starts at 0 although the tab itself
        // starts at 100.
        tab->tableView()->setFrame({ 0, 0, width, 600 });
        host->view()->addSubview(tab);
        tab->setGameModel(record);
        settle();
        return tab;
    }

    // Goes through the control, as a user's pull does, rather than calling the tab's loading
    // method. It returns after settling, so callers can check the result at once; a test that
    // needs the request still under way uses pullUpHeld instead.
    void pullUp(BTWelfareTableView& tab)
    {
        tab.loadMore()->beginRefreshing();
        settle();
    }

    // Compares identity: the footer must be the tab's own tableFooter1 view, not merely one that
    // looks like it.
    bool endOfListShown(const BTWelfareTableView& tab) const { return tab.tableView()->tableFooterView() == tab.tableFooter1(); }

    // Uses the shared text measuring helper, so the expected heights follow the font metrics and
    // the tests pin only the font sizes, widths and constants around the text.
    static double measure(const std::string& text, double size, double width, double kern, double space)
    {
        return ToolClass::getSpaceLabelHeight(Fnd::Json(text), Gfx::Font::system(size), width, kern, space).height;
    }
};

TEST_F(BTWelfareTableViewTest, RowHeightsFollowTheFormula)
{
    const double width = UI::Screen::main().width();
    const std::string content = "画面很棒，战舰建模非常精细，送的VIP也很给力。画面很棒，战舰建模非常精细。";
    // The comment text's own height: 15 point type in the screen width less 101, with kerning 0.5
    // and line spacing 1. Every expected row height below starts from it.
    const double c = measure(content, 15, width - 101, 0.5, 1);
    // A null addressee leaves out the to_community_info key altogether, which gives the "甲：同意"
    // form; otherwise the line reads "乙回复甲：谢谢".
    auto reply = [](const char* writer, const char* to, const char* text) {
        Fnd::Json entry = Fnd::Json::object({ { "content", text }, { "community_info", Fnd::Json::object({ { "user_nickname", writer } }) } });
        if (to)
            entry.set("to_community_info", Fnd::Json::object({ { "user_nickname", to } }));
        return entry;
    };
    // One reply line: 13 point text in the width less 129, plus 10 points of its own.
    auto line = [&](const std::string& text) { return measure(text, 13, width - 129, 0, 0) + 10; };

    auto plain = CommentModel::modelWithDict(Fnd::Json::object({ { "content", content } }));
    // Without replies the fixed part is 118; the cases with replies below use 143 instead.
    EXPECT_DOUBLE_EQ(BTWelfareTableView::getCellHeight(*plain), c + 118);

    auto pictured = CommentModel::modelWithDict(Fnd::Json::object({ { "content", content },
        { "pics", Fnd::Json::array({ "a.png" }) }, { "reply_count", 2 },
        { "reply_list", Fnd::Json::array({ reply("甲", nullptr, "同意"), reply("乙", "甲", "谢谢") }) } }));
    // The picture adds 90 once. Both replies are measured and, with a count of 2, no "all replies"
    // line is added.
    EXPECT_DOUBLE_EQ(BTWelfareTableView::getCellHeight(*pictured), c + 90 + line("甲：同意") + line("乙回复甲：谢谢") + 143);

    // Seven replies: three lines and the "all replies" line; an entry list shorter than three
    // measures what is there.
    Fnd::Json three = Fnd::Json::array({ reply("甲", nullptr, "一"), reply("乙", nullptr, "二"), reply("丙", "乙", "三"), reply("丁", nullptr, "四") });
    // The list holds four entries, yet the expected sum stops after the third: "四" adds no height,
    // and the line with the total of 7 takes its place.
    auto many = CommentModel::modelWithDict(Fnd::Json::object({ { "content", content }, { "reply_count", 7 }, { "reply_list", three } }));
    EXPECT_DOUBLE_EQ(BTWelfareTableView::getCellHeight(*many),
        c + line("甲：一") + line("乙：二") + line("丙回复乙：三") + line("查看全部7条回复 >") + 143);
    // The "all replies" line depends on reply_count, not on the entries present: one entry with a
    // count of 5 still gets it.
    auto short_ = CommentModel::modelWithDict(Fnd::Json::object({ { "content", content }, { "reply_count", 5 },
        { "reply_list", Fnd::Json::array({ reply("甲", nullptr, "一") }) } }));
    EXPECT_DOUBLE_EQ(BTWelfareTableView::getCellHeight(*short_), c + line("甲：一") + line("查看全部5条回复 >") + 143);
}

TEST_F(BTWelfareTableViewTest, CommentsLoadOnPullUpTwelveAPage)
{
    auto tab = showTab(game(101));
    // Nothing loads when the tab is built.
    EXPECT_TRUE(requests("comment_game_list").empty());
    pullUp(*tab);
    auto sent = requests("comment_game_list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("page"), "1");
    EXPECT_EQ(sent[0].decoded->value("pagecount"), "12");
    EXPECT_EQ(tab->commentAry().size(), 12u);
    // A full page keeps the load-more control and no footer.
    EXPECT_FALSE(tab->loadMore()->isHidden());
    EXPECT_FALSE(tab->tableView()->tableFooterView());
    // Each row's height is its comment's.
    EXPECT_EQ(*tab->heightForRowAtIndexPath(*tab->tableView(), { 0, 0 }), BTWelfareTableView::getCellHeight(*tab->commentAry()[0]));

    pullUp(*tab);
    EXPECT_EQ(requests("comment_game_list").back().decoded->value("page"), "2");
    // Page 2 brings three more, 12 + 3 = 15. Fewer than twelve in a page marks the end, so the
    // control hides and the footer appears.
    EXPECT_EQ(tab->commentAry().size(), 15u);
    EXPECT_TRUE(tab->loadMore()->isHidden());
    EXPECT_TRUE(endOfListShown(*tab));
    EXPECT_TRUE(driver->viewWithText("我是有底线的", false));

    // A row tap opens the comment, not moved to its replies.
    tab->didSelectRowAtIndexPath(*tab->tableView(), { 0, 1 });
    EXPECT_EQ(host->calls.back(), "commentDetail:" + tab->commentAry()[1]->cid.utf8() + ":0");
    TestSupport::expectRealFlow(server);
}

TEST_F(BTWelfareTableViewTest, ElevenCommentsEndTheListAndNoneShowsThePicture)
{
    // Keeps only the newest eleven comments of game 101, one short of a full page, so the very
    // first page must already end the list.
    server.withDatabase([](Sandbox::Database& database) {
        database.run("DELETE FROM comments WHERE gameid = 101 AND comment_id NOT IN "
                     "(SELECT comment_id FROM comments WHERE gameid = 101 ORDER BY add_time DESC LIMIT 11)");
    });
    auto tab = showTab(game(101));
    pullUp(*tab);
    EXPECT_EQ(tab->commentAry().size(), 11u);
    EXPECT_TRUE(tab->loadMore()->isHidden());
    EXPECT_TRUE(endOfListShown(*tab));

    auto empty = showTab(game(105));
    pullUp(*empty);
    EXPECT_TRUE(empty->commentAry().empty());
    // An empty first page ends the list with the same footer as a short one.
    EXPECT_TRUE(empty->tableView()->tableFooterView() == empty->tableFooter1());
    TestSupport::expectRealFlow(server);
}

TEST_F(BTWelfareTableViewTest, OnePageRequestInFlightAndAFailedPageIsAskedForAgain)
{
    auto tab = showTab(game(101));
    // The server holds back the reply to page 1, which keeps the request under way while the next
    // pulls arrive.
    pullUpHeld(*tab);
    // Pulls while the page is on its way ask for nothing and leave the counter.
    tab->loadMore()->beginRefreshing();
    tab->loadMore()->beginRefreshing();
    EXPECT_EQ(tab->page(), 1);
    server.releaseHeld();
    settle();
    // Counted after the release, so the extra pulls were dropped and not queued for later.
    EXPECT_EQ(requests("comment_game_list").size(), 1u);
    EXPECT_EQ(tab->commentAry().size(), 12u);

    // Page 2 fails: the counter goes back, so the next pull asks for page 2 again.
    TestSupport::putReply(server, "comment_game_list", TestSupport::ReplyKind::ServerError);
    pullUp(*tab);
    EXPECT_EQ(tab->page(), 1);
    EXPECT_EQ(tab->commentAry().size(), 12u);
    // The prepared failure served one request only, so this pull gets a real page 2 and the list
    // grows from 12 to 15.
    pullUp(*tab);
    EXPECT_EQ(requests("comment_game_list").back().decoded->value("page"), "2");
    EXPECT_EQ(tab->commentAry().size(), 15u);
    TestSupport::expectRealFlow(server);
}

TEST_F(BTWelfareTableViewTest, ALikeCountsOnceAndNeedsALogin)
{
    auto tab = showTab(game(101));
    pullUp(*tab);
    // The shared helper takes a function for the last recorded call because tabs report to
    // different delegates. It reads the list when invoked, so it sees calls made during the check.
    expectLikesCountOnceWhenAccepted(*tab, [&] { return host->calls.back(); });
    TestSupport::expectRealFlow(server);
}

TEST_F(BTWelfareTableViewTest, HeaderBlocksAndTheFeedbackLine)
{
    // Declared before the tab is built so that it also catches messages logged during layout; the
    // check for "clamped" near the end relies on this.
    TestSupport::LogCapture log;
    const double width = UI::Screen::main().width();
    auto tab = showTab(game(101, Fnd::Json::object({ { "question_count", 12000 }, { "answer_count", 35 } })));
    // A BT game: introduction, welfare and rebate cards, then the Q&A card.
    ASSERT_TRUE(tab->welfareView());
    ASSERT_TRUE(tab->rebateView());
    EXPECT_EQ(tab->welfareView()->frame().minY(), tab->infoView()->frame().maxY() + 10);
    // Cards are 10 apart, but the feedback line below touches the Q&A card with no gap.
    EXPECT_EQ(tab->questionView()->frame().minY(), tab->rebateView()->frame().maxY() + 10);
    EXPECT_EQ(tab->feedbackView()->frame().minY(), tab->questionView()->frame().maxY());
    // The comment title is the last block, so the header must end exactly at its lower edge, or
    // rows would overlap it or leave a gap.
    EXPECT_EQ(tab->headView()->frame().height(), tab->commentTitleView()->frame().maxY());
    auto line = BTWelfareTableView::questionLine(12000, 35);
    EXPECT_EQ(line.string(), "共1.2万条提问，收到35个回答，去逛逛吧！");
    // 12000 is written as 1.2万, which fills indexes 1 to 4, and "35" starts at 11. Index 5 is the
    // plain character right after the first number, so it must not be blue.
    EXPECT_EQ(line.attributesAt(1).color, Gfx::Color::rgb(0x288DFF));
    EXPECT_EQ(line.attributesAt(11).color, Gfx::Color::rgb(0x288DFF));
    EXPECT_NE(line.attributesAt(5).color, Gfx::Color::rgb(0x288DFF));

    // Unfolding and folding the welfare text puts every block back.
    const double questionTop = tab->questionView()->frame().minY();
    // The button reads "收起" once the text is unfolded, which proves the first toggle took effect
    // before the second one folds it again.
    tab->welfareView()->toggle();
    EXPECT_EQ(tab->welfareView()->moreBtn()->currentTitle(), "收起");
    tab->welfareView()->toggle();
    EXPECT_EQ(tab->questionView()->frame().minY(), questionTop);

    // The feedback line: "点击反馈" and "联系客服" over 40-63 % and 63-83 % of the width.
    std::vector<std::shared_ptr<UI::Button>> zones;
    for (const auto& child : tab->feedbackView()->subviews())
        if (auto button = std::dynamic_pointer_cast<UI::Button>(child))
            zones.push_back(button);
    ASSERT_EQ(zones.size(), 2u);
    // At a width of 375 the first zone runs from 150 to 236.25 and the second ends at 311.25.
    EXPECT_DOUBLE_EQ(zones[0]->frame().minX(), width * 0.40);
    EXPECT_DOUBLE_EQ(zones[0]->frame().maxX(), width * 0.63);
    EXPECT_DOUBLE_EQ(zones[1]->frame().maxX(), width * 0.83);
    zones[0]->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    zones[1]->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    EXPECT_EQ(host->calls, (std::vector<std::string> { "toGameReplyVC", "toServiceVC" }));
    // Only those two words are orange, each over its own four characters, in ranges that fit the line.
    std::string orange;
    // Draws the line as one mark per character, a star for orange. The stars fall on indexes 7 to
    // 10 and 12 to 15 of 16 characters. Marks from every attributed label are joined, so a second
    // such label in the view would also change the result.
    for (const auto& child : tab->feedbackView()->subviews())
        if (auto label = std::dynamic_pointer_cast<UI::Label>(child); label && label->attributedText())
            for (std::size_t i = 0; i < label->attributedText()->length(); ++i)
                orange += label->attributedText()->attributesAt(i).color == Gfx::Color::rgb(0xFF9900) ? '*' : '-';
    EXPECT_EQ(orange, "-------****-****");
    EXPECT_FALSE(log.contains("clamped"));

    // Another game type has neither welfare nor rebate card.
    auto other = showTab(game(201));
    EXPECT_FALSE(other->welfareView());
    // With both cards absent the Q&A card moves up under the introduction, keeping the same gap of
    // 10.
    EXPECT_EQ(other->questionView()->frame().minY(), other->infoView()->frame().maxY() + 10);
    EXPECT_TRUE(driver->viewWithText("游戏好不好玩？怎么玩？赶紧请教大神吧！", false));
}

TEST_F(BTWelfareTableViewTest, HeldAtTheTopUntilThePageDocks)
{
    auto tab = showTab(game(101));
    pullUp(*tab);
    int leaves = 0;
    // Serves only as the identity the observer is registered under; the counting happens in
    // leaves, which the callback captures by reference.
    auto observer = std::make_shared<int>(0);
    Fnd::NotificationCenter::defaultCenter().addObserver(observer, "leaveTop", nullptr, [&](const Fnd::Notification&) { ++leaves; });
    // The tab starts with vcCanScroll off, so the table is put back to 0 and leaveTop is posted.
    // The count must be exactly 1: the reset itself must not post again.
    tab->tableView()->setContentOffset({ 0, 200 });
    EXPECT_EQ(tab->tableView()->contentOffset().y, 0);
    EXPECT_EQ(leaves, 1);
    tab->setVcCanScroll(true);
    tab->tableView()->setContentOffset({ 0, 200 });
    EXPECT_EQ(tab->tableView()->contentOffset().y, 200);
    // Going above the top hands scrolling back to the page: the flag is cleared, the offset
    // returns to 0 and leaveTop is posted. A total of 2 also shows that the permitted scroll to
    // 200 posted nothing.
    tab->tableView()->setContentOffset({ 0, -5 });
    EXPECT_FALSE(tab->vcCanScroll());
    EXPECT_EQ(tab->tableView()->contentOffset().y, 0);
    EXPECT_EQ(leaves, 2);
}

}

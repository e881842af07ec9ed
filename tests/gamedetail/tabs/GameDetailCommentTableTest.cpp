#include "screenparts/comments/CommentCell.h"
#include "kernel/models/CommentModel.h"
#include "screenparts/comments/CommentPhotoView.h"
#include "screenparts/comments/ReplyCell.h"
#include "screenparts/comments/ReplyView.h"
#include "kernel/util/ToolClass.h"
#include "gamedetail/tabs/BTWelfareTableView.h"
#include "gamedetail/tabs/GameDetailCommentTable.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "tests/gamedetail/DetailTabsFixture.h"
#include "tests/gamedetail/tabs/TypeTabHost.h"
#include "tests/support/ReplyKind.h"

#include <gtest/gtest.h>

#include <chrono>

namespace DetailTabsTests {

class GameDetailCommentTableTest : public DetailTabsFixture {
protected:
    // The tab as a page makes it on the first showing of its comment tab: 40 points taller
    // than the list, then `tableRefresh`.
    std::shared_ptr<GameDetailCommentTable> showTab(const std::string& gameid, bool refresh = true)
    {
        auto tab = GameDetailCommentTable::make(Gfx::Rect { 0, 100, UI::Screen::main().width(), 640 });
        tab->setDelegate(pageSide);
        tab->setGameid(Fnd::Str(gameid));
        host->view()->addSubview(tab);
        if (refresh)
            tab->tableRefresh();
        settle();
        return tab;
    }

    void pullUp(GameDetailCommentTable& tab)
    {
        tab.loadMore()->beginRefreshing();
        settle();
    }

    static double measure(const std::string& text, double size, double width, double kern, double space)
    {
        return ToolClass::getSpaceLabelHeight(Fnd::Json(text), Gfx::Font::system(size), width, kern, space).height;
    }

    std::shared_ptr<TypeTabHost> pageSide { std::make_shared<TypeTabHost>() };
};

TEST_F(GameDetailCommentTableTest, RowHeightsAddFivePointsAReplyLine)
{
    const double width = UI::Screen::main().width();
    const std::string content = "画面很棒，战舰建模非常精细，送的VIP也很给力。";
    const double c = measure(content, 15, width - 101, 0.5, 1);
    auto line = [&](const std::string& text) { return measure(text, 13, width - 129, 0, 0) + 5; };
    auto reply = [](const char* writer, const char* to, const char* text) {
        Fnd::Json entry = Fnd::Json::object({ { "content", text }, { "community_info", Fnd::Json::object({ { "user_nickname", writer } }) } });
        entry.set("to_community_info", Fnd::Json::object({ { "user_nickname", to } }));
        return entry;
    };
    const Fnd::Json three = Fnd::Json::array({ reply("甲", "", "一"), reply("乙", "甲", "二"), reply("丙", "", "三") });
    struct Case {
        const char* name;
        Fnd::Json extra;
        double expected;
    } cases[] = {
        { "plain", Fnd::Json::object({}), c + 118 },
        { "pictures", Fnd::Json::object({ { "pics", Fnd::Json::array({ "a.png" }) } }), c + 208 },
        // Seven replies: three lines and "查看全部7条回复 >"; an empty addressee drops "回复".
        { "seven replies", Fnd::Json::object({ { "reply_count", 7 }, { "reply_list", three } }),
            c + line("甲：一") + line("乙回复甲：二") + line("丙：三") + line("查看全部7条回复 >") + 143 },
        { "three replies", Fnd::Json::object({ { "reply_count", 3 }, { "reply_list", three } }),
            c + line("甲：一") + line("乙回复甲：二") + line("丙：三") + 143 },
    };
    for (const auto& test : cases) {
        Fnd::Json record = Fnd::Json::object({ { "content", content } });
        for (const auto& [key, value] : test.extra.entries())
            record.set(key, value);
        auto comment = CommentModel::modelWithDict(record);
        EXPECT_DOUBLE_EQ(GameDetailCommentTable::getCellHeight(*comment), test.expected) << test.name;
    }
    // The detail page's welfare tab measures the same comment with 10 points a line.
    auto seven = CommentModel::modelWithDict(Fnd::Json::object({ { "content", content }, { "reply_count", 7 }, { "reply_list", three } }));
    EXPECT_DOUBLE_EQ(BTWelfareTableView::getCellHeight(*seven) - GameDetailCommentTable::getCellHeight(*seven), 4 * 5);
}

TEST_F(GameDetailCommentTableTest, PagesOfTwelveFromPageOne)
{
    auto tab = showTab("101");
    EXPECT_EQ(tab->tableView()->frame().height(), 600);
    auto sent = requests("comment_game_list");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("gameid"), "101");
    EXPECT_EQ(sent[0].decoded->value("page"), "1");
    EXPECT_EQ(sent[0].decoded->value("pagecount"), "12");
    ASSERT_EQ(tab->commentAry().size(), 12u);
    EXPECT_FALSE(tab->loadMore()->isHidden());
    EXPECT_FALSE(tab->tableView()->tableFooterView());
    // Heights are measured when the page arrives, with the tab's own rule.
    EXPECT_EQ(*tab->commentAry()[0]->cellHeight, GameDetailCommentTable::getCellHeight(*tab->commentAry()[0]));
    EXPECT_EQ(*tab->heightForRowAtIndexPath(*tab->tableView(), { 0, 0 }), *tab->commentAry()[0]->cellHeight);
    EXPECT_EQ(tab->tableView()->separatorStyle(), UI::TableViewCellSeparatorStyle::SingleLine);

    pullUp(*tab);
    EXPECT_EQ(requests("comment_game_list").back().decoded->value("page"), "2");
    EXPECT_EQ(tab->commentAry().size(), 15u);
    EXPECT_TRUE(tab->loadMore()->isHidden());
    EXPECT_EQ(tab->tableView()->tableFooterView(), tab->tableFooter1());
    EXPECT_EQ(tab->tableView()->backgroundColor(), Gfx::Color::rgb(0xF2F2F2));

    // Shown again after a comment was published: page 1 replaces the list.
    tab->tableRefresh();
    settle();
    EXPECT_EQ(requests("comment_game_list").back().decoded->value("page"), "1");
    EXPECT_EQ(tab->commentAry().size(), 12u);

    // A row tap opens its comment, not moved to the replies.
    tab->didSelectRowAtIndexPath(*tab->tableView(), { 0, 2 });
    EXPECT_EQ(pageSide->calls.back(), "commentDetail:" + tab->commentAry()[2]->cid.utf8() + ":0");
}

TEST_F(GameDetailCommentTableTest, EmptyListsAndTheWhiteBackground)
{
    // A game without comments: an empty list ends the list on grey.
    auto empty = showTab("105");
    EXPECT_TRUE(empty->commentAry().empty());
    EXPECT_EQ(empty->tableView()->tableFooterView(), empty->tableFooter1());
    EXPECT_EQ(empty->tableView()->backgroundColor(), Gfx::Color::rgb(0xF2F2F2));
    EXPECT_TRUE(empty->loadMore()->isHidden());

    // A first page whose "data" is no list shows the picture on white; a later one changes
    // nothing but the control.
    auto tab = showTab("105", false);
    tab->commentPageArrived(1, Fnd::Json::object({ { "state", "ok" }, { "data", "" } }));
    EXPECT_EQ(tab->tableView()->tableFooterView(), tab->tableFooter());
    EXPECT_EQ(tab->tableView()->backgroundColor(), Gfx::Color::rgb(0xFFFFFF));
    EXPECT_EQ(tab->tableFooter()->backgroundColor(), Gfx::Color::rgb(0xFFFFFF));
    const double width = UI::Screen::main().width();
    ASSERT_EQ(tab->tableFooter()->subviews().size(), 1u);
    EXPECT_EQ(tab->tableFooter()->subviews()[0]->frame(), Gfx::Rect(0, 50, width, width * 260 / 720));
    EXPECT_TRUE(tab->loadMore()->isHidden());

    auto full = showTab("101");
    full->commentPageArrived(2, Fnd::Json::object({ { "state", "ok" }, { "data", Fnd::Json() } }));
    EXPECT_EQ(full->commentAry().size(), 12u);
    EXPECT_EQ(full->tableView()->tableFooterView(), full->tableFooter1());
    EXPECT_EQ(full->tableView()->backgroundColor(), Gfx::Color::rgb(0xF2F2F2));
}

TEST_F(GameDetailCommentTableTest, OnePageAtATimeAndAFailedPageIsAskedForAgain)
{
    auto tab = showTab("101");
    pullUpHeld(*tab);
    // More pulls while page 2 is on its way ask for nothing.
    tab->loadMore()->beginRefreshing();
    tab->getCommentList();
    EXPECT_EQ(tab->page(), 2);
    server.releaseHeld();
    settle();
    EXPECT_EQ(requests("comment_game_list").size(), 2u);
    EXPECT_EQ(tab->commentAry().size(), 15u);

    // A transport failure and a refused page leave the list and the counter.
    auto again = showTab("101");
    TestSupport::putReply(server, "comment_game_list", TestSupport::ReplyKind::ServerError);
    pullUp(*again);
    EXPECT_EQ(again->page(), 1);
    again->commentPageArrived(2, Fnd::Json::object({ { "state", "error" }, { "msg", "评论加载失败" } }));
    EXPECT_EQ(again->page(), 1);
    EXPECT_EQ(again->commentAry().size(), 12u);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "评论加载失败");
    pullUp(*again);
    EXPECT_EQ(requests("comment_game_list").back().decoded->value("page"), "2");
    EXPECT_EQ(again->commentAry().size(), 15u);
}

TEST_F(GameDetailCommentTableTest, LikesCountOnlyWhenAccepted)
{
    auto tab = showTab("101");
    expectLikesCountOnceWhenAccepted(*tab, [&] { return pageSide->calls.back(); });
}

// Comment 3112 as a person sees it in the tab: its pictures, three of its four replies and the
// view-all line; a name in a reply line reaches the page on a later loop turn.
TEST_F(GameDetailCommentTableTest, ACommentShowsItsPicturesAndRepliesAndItsLinksReachThePage)
{
    auto tab = showTab("101");
    std::int64_t row = -1;
    for (std::size_t i = 0; i < tab->commentAry().size(); ++i)
        if (tab->commentAry()[i]->cid == "3112")
            row = static_cast<std::int64_t>(i);
    ASSERT_GE(row, 0);
    tab->tableView()->scrollToRowAtIndexPath({ 0, row }, UI::TableViewScrollPosition::Top, false);
    settle();
    auto cell = std::dynamic_pointer_cast<CommentCell>(tab->tableView()->cellForRowAtIndexPath({ 0, row }));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(driver->isVisible(*cell->photoView));
    EXPECT_EQ(cell->photoView->subviews().size(), 3u);
    EXPECT_EQ(cell->photoView->frame().y(), cell->contentLab->frame().maxY() + 10);
    EXPECT_EQ(cell->msgLab->text(), "4");
    // The row's height is what its card and parts take: the action row 20 below the replies.
    EXPECT_DOUBLE_EQ(cell->replyView->frame().maxY() + 20, cell->zanView->frame().y());
    EXPECT_DOUBLE_EQ(cell->zanView->frame().y(), *tab->commentAry()[static_cast<std::size_t>(row)]->cellHeight - 30);

    auto lines = cell->replyView->replyTable->visibleCells();
    ASSERT_EQ(lines.size(), 4u);
    auto first = std::dynamic_pointer_cast<ReplyCell>(lines[0]);
    auto last = std::dynamic_pointer_cast<ReplyCell>(lines[3]);
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->commentLabel->text(), "星际旅人：同意，这周的礼包码也很给力。");
    EXPECT_EQ(last->commentLabel->text(), "查看全部4条回复 >");
    auto second = std::dynamic_pointer_cast<ReplyCell>(lines[1]);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->commentLabel->text(), "小雨点回复星际旅人：礼包码在哪里领呀？");

    const auto before = pageSide->calls.size();
    ASSERT_TRUE(second->commentLabel->tapLink({ 5, 5 }));
    EXPECT_EQ(pageSide->calls.size(), before) << "the page hears of it on a later loop turn";
    Fnd::RunLoop::main().runOnce();
    ASSERT_EQ(pageSide->calls.size(), before + 1);
    EXPECT_EQ(pageSide->calls.back(), "commentIncome:10003:2");
    ASSERT_TRUE(last->commentLabel->tapLink({ 0, 10 }));
    settle();
    EXPECT_EQ(pageSide->calls.back(), "commentDetail:3112:1");
    // A touch on a line's text outside its names opens the comment at its replies.
    pageSide->calls.clear();
    const Gfx::Rect line = second->commentLabel->bounds();
    driver->tapAt(second->commentLabel->convertPointTo({ line.width() - 2, line.height() / 2 }, nullptr));
    settle();
    ASSERT_FALSE(pageSide->calls.empty());
    EXPECT_EQ(pageSide->calls.back(), "commentDetail:3112:1");
}

}

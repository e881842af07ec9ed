#include "screenparts/session/UserHelper.h"
#include "community/AskQuestionCell1.h"
#include "community/AskQuestionDetailVC.h"
#include "community/AskQuestionTipView.h"
#include "community/AskQuestionVC.h"
#include "community/QuestionModel.h"
#include "community/WriteQuestionVC.h"
#include "kernel/base/BaseNavVC.h"
#include "screenparts/views/QJGradientButton.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "sandbox/Database.h"
#include "sandbox/DecodedRequest.h"
#include "sandbox/HandlerRegistry.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class AskQuestionFlowTest : public LedgerTests::LedgerFixture {
protected:
    void asUser(const std::string& name, const std::string& password)
    {
        UserHelper::endSession();
        settle();
        if (!name.empty())
            logIn(name, password);
        server.clearRequests();
    }
    void loggedOut() { asUser("", ""); }

    void tapText(std::string_view text)
    {
        driver->advance(0.3);
        ASSERT_TRUE(driver->tapText(text)) << text;
        settle();
    }
    void tapView(const std::shared_ptr<UI::View>& view)
    {
        driver->advance(0.3);
        ASSERT_TRUE(driver->tap(view));
        settle();
    }

    std::shared_ptr<AskQuestionDetailVC> openDetail(int qid)
    {
        auto detail = AskQuestionDetailVC::make();
        detail->setQid(qid);
        push(detail);
        driver->runUntilIdle();
        settle();
        return detail;
    }
    std::shared_ptr<AskQuestionVC> openList(const char* gameid)
    {
        auto list = AskQuestionVC::make();
        list->setGameid(gameid);
        push(list);
        driver->runUntilIdle();
        settle();
        return list;
    }
    bool toasted(const std::string& text) const
    {
        const auto shown = toasts();
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }
    bool shows(std::string_view text) const { return driver->viewWithText(text) != nullptr; }
    // The login flow, presented over the stack; closed again when asked.
    bool loginShown(bool close = false)
    {
        auto top = driver->topViewController();
        const std::string name = top ? top->className() : "";
        const bool shown = name == "LoginVC" || name == "MobileRegisterVC";
        auto chain = driver->presentedChain();
        if (close && chain.size() > 1) {
            chain[chain.size() - 2]->dismissViewController(false);
            settle();
        }
        return shown;
    }
    std::vector<int> listedQids(AskQuestionVC& list)
    {
        std::vector<int> qids;
        for (const auto& row : list.dataAry())
            if (auto model = row.model<QuestionModel>())
                qids.push_back(model->qid);
        return qids;
    }
    double fullHeight() const
    {
        const double top = UI::Screen::main().statusBarHeight() + 44;
        return UI::Screen::main().height() - top;
    }
};

// demo002 asks on game 101 from its list: the detail opens with back flag "1" and waits for
// answers; back returns to the list, and a pull-down lists the question.
TEST_F(AskQuestionFlowTest, AskingOpensTheDetailAndBackReturnsToTheList)
{
    asUser("demo002", "demo456");
    auto list = openList("101");
    ASSERT_EQ(requests("comment_game_question_list").size(), 1u);
    EXPECT_TRUE(shows("共5条提问，7个回答"));
    tapText("马上提问");
    auto write = std::dynamic_pointer_cast<WriteQuestionVC>(navigation->topViewController());
    ASSERT_TRUE(write);
    EXPECT_EQ(write->gameid, "101");
    auto heading = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText("向玩过该游戏的人请教！"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->frame(), Gfx::Rect(15, 0, UI::Screen::main().width() - 70, 50));
    EXPECT_TRUE(heading->adjustsFontSizeToFitWidth());
    // Four units leave the ask button off; five turn it on.
    write->contentText->insertText("背包满了");
    EXPECT_FALSE(write->publishBtn->isUserInteractionEnabled());
    write->contentText->insertText("？");
    EXPECT_TRUE(write->publishBtn->isUserInteractionEnabled());
    tapView(write->publishBtn);
    auto sent = requests("comment_question_add");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("gameid"), "101");
    EXPECT_TRUE(toasted("您的问题已发出，请关注【我的问答】"));
    auto detail = std::dynamic_pointer_cast<AskQuestionDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->backFlag, "1");
    EXPECT_GT(detail->qid, 7107);
    EXPECT_TRUE(shows("背包满了？"));
    EXPECT_TRUE(shows("最新回复，请关注我的问答~"));
    EXPECT_TRUE(shows("各路大神赶来中..."));
    EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the detail shows the bar with its title";

    detail->back();
    settle();
    driver->runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), list);
    const int asked = detail->qid;
    const auto before = listedQids(*list);
    EXPECT_EQ(std::count(before.begin(), before.end(), asked), 0);
    list->tableView()->refreshHeader()->refreshingBlock()();
    settle();
    const auto qids = listedQids(*list);
    ASSERT_FALSE(qids.empty());
    EXPECT_EQ(qids.front(), asked);
    TestSupport::expectRealFlow(server);
}

// With flag "1" on a stack too short for count - 3, back pops to the root.
TEST_F(AskQuestionFlowTest, BackWithFlagOnAShortStackPopsToTheRoot)
{
    auto detail = AskQuestionDetailVC::make();
    detail->setQid(7101);
    detail->backFlag = "1";
    push(detail);
    detail->back();
    settle();
    driver->runUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// demo002's solvable question: "是的" sends the qid and the reload offers "我还想问"; the other
// question, answered but neither solvable nor solved: no bar, a full-height table.
TEST_F(AskQuestionFlowTest, OwnerSolvesAndAnsweredQuestionHasNoBar)
{
    asUser("demo002", "demo456");
    auto detail = openDetail(7103);
    EXPECT_TRUE(shows("是否解决你的问题？"));
    // Only the solve bar's text keeps its font size.
    auto asked = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText("是否解决你的问题？"));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->frame(), Gfx::Rect(45, 10, UI::Screen::main().width() - 130, 30));
    EXPECT_FALSE(asked->adjustsFontSizeToFitWidth());
    tapText("是的");
    auto solve = requests("comment_question_solve");
    ASSERT_EQ(solve.size(), 1u);
    EXPECT_EQ(solve[0].decoded->value("qid"), "7103");
    EXPECT_EQ(requests("comment_question_info").size(), 2u);
    EXPECT_TRUE(shows("我还想问"));
    EXPECT_FALSE(shows("是的"));
    auto more = std::dynamic_pointer_cast<UI::Label>(driver->viewWithText("更多玩法讨论尽在游戏问答哦！"));
    ASSERT_TRUE(more);
    EXPECT_TRUE(more->adjustsFontSizeToFitWidth());

    auto other = openDetail(7104);
    EXPECT_FALSE(other->downView);
    EXPECT_DOUBLE_EQ(other->tableView()->frame().height(), fullHeight());
    EXPECT_TRUE(shows("共2位大神回答了此问题"));
    TestSupport::expectRealFlow(server);
}

// On demo002's question 7104: demo001 (invited) gets the pill; demo003 and a visitor the
// visitor's bar.
TEST_F(AskQuestionFlowTest, BarByViewer)
{
    openDetail(7104);
    EXPECT_TRUE(shows("大神，求解答~"));
    EXPECT_TRUE(shows("受邀回答"));
    auto invited = std::dynamic_pointer_cast<AskQuestionDetailVC>(navigation->topViewController());
    ASSERT_TRUE(invited);
    EXPECT_DOUBLE_EQ(invited->tableView()->frame().height(), fullHeight());
    navigation->popToRootViewController(false);
    settle();

    asUser("demo003", "demo789");
    openDetail(7104);
    EXPECT_TRUE(shows("我也要问大神"));
    EXPECT_FALSE(shows("受邀回答"));
    navigation->popToRootViewController(false);
    settle();

    loggedOut();
    openDetail(7104);
    EXPECT_TRUE(shows("我也要问大神"));
    EXPECT_FALSE(loginShown());
    tapText("去提问");
    EXPECT_FALSE(std::dynamic_pointer_cast<WriteQuestionVC>(navigation->topViewController()));
    EXPECT_TRUE(loginShown());
    TestSupport::expectRealFlow(server);
}

// Logged out, what needs a user opens the login flow and changes nothing: the list's own
// questions, a like (the server's "no_login"), the invited answerer's pill.
TEST_F(AskQuestionFlowTest, LoggedOutTheQuestionScreensOpenTheLogin)
{
    loggedOut();
    auto list = openList("101");
    ASSERT_TRUE(list->navigationItem()->rightBarButtonItem());
    EXPECT_FALSE(loginShown());
    tapView(list->navigationItem()->rightBarButtonItem()->customView());
    EXPECT_TRUE(loginShown(true));
    EXPECT_EQ(navigation->topViewController(), list);

    auto detail = openDetail(7101);
    ASSERT_EQ(detail->ansAry.size(), 3u);
    auto answer = detail->ansAry[1];
    auto cell = std::dynamic_pointer_cast<AskQuestionCell1>(detail->tableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(cell);
    tapView(cell->zanBtn);
    EXPECT_EQ(requests("comment_answer_like").size(), 1u);
    EXPECT_TRUE(loginShown(true));
    EXPECT_EQ(answer->me_like, 0);
    EXPECT_EQ(answer->like_count, 1);

    // The invitation's pill on demo002's question 7104, once demo001's session is gone.
    asUser("demo001", "demo123");
    openDetail(7104);
    ASSERT_TRUE(shows("受邀回答"));
    UserHelper::endSession();
    settle();
    tapText("受邀回答");
    EXPECT_TRUE(loginShown(true));
    TestSupport::expectRealFlow(server);
}

// An answer like counts once: the count rises on "ok", a second tap sends nothing, and the
// sandbox keeps the one like.
TEST_F(AskQuestionFlowTest, AnswerLikeCountsOnce)
{
    auto detail = openDetail(7101);
    ASSERT_EQ(detail->ansAry.size(), 3u);
    auto answer = detail->ansAry[1]; // 8102, one like, not demo001's
    ASSERT_EQ(answer->aid, 8102);
    ASSERT_EQ(answer->me_like, 0);
    auto cell = std::dynamic_pointer_cast<AskQuestionCell1>(detail->tableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(cell);
    tapView(cell->zanBtn);
    ASSERT_EQ(requests("comment_answer_like").size(), 1u);
    EXPECT_EQ(requests("comment_answer_like")[0].decoded->value("aid"), "8102");
    EXPECT_EQ(answer->like_count, 2);
    EXPECT_EQ(answer->me_like, 1);
    cell = std::dynamic_pointer_cast<AskQuestionCell1>(detail->tableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->zanLab->text(), "2");
    tapView(cell->zanBtn);
    EXPECT_EQ(requests("comment_answer_like").size(), 1u);
    EXPECT_EQ(answer->like_count, 2);
    server.withDatabase([](Sandbox::Database& database) {
        auto rows = database.query("SELECT like_count FROM answers WHERE aid = 8102");
        EXPECT_EQ(std::get<std::int64_t>(rows.at(0).at("like_count")), 2);
    });
    TestSupport::expectRealFlow(server);
}

// Pages of twelve: a full page keeps the load-more footer; a refused next page is asked for
// again, never skipped; the short last page hides the footer.
// Until a good first page the header is bare (placeholder icon, no name, no counts) and there are
// no rows nor empty picture; the ask button toasts that no question can be asked. A first page
// without a list shows the empty picture, one with an empty list the blank spacer alone.
TEST_F(AskQuestionFlowTest, BeforeAGoodFirstPageTheListShowsItsBareHeader)
{
    asUser("demo002", "demo456");
    TestSupport::putReply(server, "comment_game_question_list", TestSupport::ReplyKind::ServerError);
    auto list = AskQuestionVC::make();
    list->setGameid("101");
    (void)list->view();
    const auto bare = [&list] {
        EXPECT_EQ(list->headImg->image(), UI::Image::named("bt_place_head"));
        EXPECT_EQ(list->titleLab->text().utf8(), "");
        EXPECT_FALSE(list->desLab2->attributedText() && !list->desLab2->attributedText()->string().empty());
        EXPECT_EQ(list->numberOfRowsInSection(*list->tableView(), 0), 0);
        EXPECT_NE(list->tableView()->tableFooterView().get(), list->footView().get());
    };
    {
        SCOPED_TRACE("before the reply");
        bare();
    }
    push(list);
    settle();
    {
        SCOPED_TRACE("after a failed reply");
        bare();
        list->askClick();
        EXPECT_EQ(toasts().back(), "让大神休息会儿，稍后再来问问呢");
        EXPECT_FALSE(std::dynamic_pointer_cast<WriteQuestionVC>(navigation->topViewController()));
    }

    const auto real = server.handlers().find("comment_game_question_list");
    ASSERT_TRUE(real);
    answer("comment_game_question_list", R"({"state":"ok","msg":"","data":{"gameid":"101","gamename":"星战前夜"}})");
    list->refreshList();
    settle();
    EXPECT_EQ(list->titleLab->text().utf8(), "星战前夜");
    EXPECT_EQ(list->numberOfRowsInSection(*list->tableView(), 0), 0);
    EXPECT_EQ(list->tableView()->tableFooterView().get(), list->footView().get()) << "no list: the empty picture";
    answer("comment_game_question_list", R"({"state":"ok","msg":"","data":{"gameid":"101","question_list":[]}})");
    list->refreshList();
    settle();
    EXPECT_EQ(list->tableView()->tableFooterView().get(), list->footView1.get()) << "an empty list: the spacer";
    EXPECT_TRUE(list->loadMoreFooter->isHidden());

    server.handlers().add("comment_game_question_list", *real);
    list->refreshList();
    settle();
    EXPECT_TRUE(shows("共5条提问，7个回答"));
    EXPECT_EQ(list->numberOfRowsInSection(*list->tableView(), 0), 5);
}

// Until a good reply the detail shows its bare header (placeholder avatar, no name, question or
// answer count), no rows, no empty-answers picture and no bar; a failed reply (HTTP 500), a refused
// one (its message toasted) and one still on its way leave it so. A question without answers or
// asker shows no name, the empty-answers picture and the waiting line under its text.
TEST_F(AskQuestionFlowTest, BeforeAGoodReplyTheDetailShowsItsBareHeader)
{
    TestSupport::putReply(server, "comment_question_info", TestSupport::ReplyKind::ServerError);
    auto detail = AskQuestionDetailVC::make();
    detail->setQid(7104);
    (void)detail->view();
    const auto bare = [&detail] {
        EXPECT_EQ(detail->headImg->image(), UI::Image::named("bt_head"));
        EXPECT_EQ(detail->headImg->frame(), (Gfx::Rect { 15, 15, 44, 44 }));
        EXPECT_EQ(detail->nameLab->text().utf8(), "");
        EXPECT_FALSE(detail->askLab->attributedText() && !detail->askLab->attributedText()->string().empty());
        EXPECT_EQ(detail->ansLab->text().utf8(), "");
        EXPECT_EQ(detail->numberOfRowsInSection(*detail->tableView(), 0), 0);
        EXPECT_NE(detail->tableView()->tableFooterView().get(), detail->footView().get());
        EXPECT_FALSE(detail->downView);
    };
    {
        SCOPED_TRACE("before the reply");
        bare();
    }
    push(detail);
    {
        SCOPED_TRACE("after a failed reply");
        bare();
    }
    const auto real = server.handlers().find("comment_question_info");
    ASSERT_TRUE(real);
    answer("comment_question_info", R"({"state":"error","msg":"问题已删除"})");
    detail->getQuestionDetail();
    settle();
    {
        SCOPED_TRACE("after a refused reply");
        bare();
        EXPECT_EQ(toasts().back(), "问题已删除");
    }
    server.handlers().add("comment_question_info", *real);
    TestSupport::putReply(server, "comment_question_info", TestSupport::ReplyKind::Held);
    detail->getQuestionDetail();
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    {
        SCOPED_TRACE("while the reply is on its way");
        bare();
    }
    server.releaseHeld();
    settle();
    EXPECT_TRUE(shows("共2位大神回答了此问题"));
    EXPECT_NE(detail->nameLab->text().utf8(), "");
    EXPECT_EQ(detail->numberOfRowsInSection(*detail->tableView(), 0), 2);
    EXPECT_TRUE(detail->downView);

    answer("comment_question_info", R"({"state":"ok","msg":"","data":{"qid":7104,"content":"只有问题","a_count":0}})");
    detail->getQuestionDetail();
    settle();
    EXPECT_EQ(detail->askLab->attributedText()->string(), "只有问题");
    EXPECT_EQ(detail->nameLab->text().utf8(), "") << "no asker: no name, never \"(null)\"";
    EXPECT_EQ(detail->ansLab->text().utf8(), "各路大神赶来中...");
    EXPECT_EQ(detail->numberOfRowsInSection(*detail->tableView(), 0), 0);
    EXPECT_EQ(detail->tableView()->tableFooterView().get(), detail->footView().get()) << "no answers: the empty picture";
}

TEST_F(AskQuestionFlowTest, PagingAsksAgainForAFailedPage)
{
    for (int i = 0; i < 14; ++i)
        sql("INSERT INTO questions (gameid, uid, content, add_time) VALUES (103, 10003, 'Q" + std::to_string(i) + "', "
            + std::to_string(1708000000 + i) + ")");
    auto list = openList("103");
    EXPECT_EQ(list->dataAry().size(), 12u);
    EXPECT_FALSE(list->loadMoreFooter->isHidden());
    const auto real = server.handlers().find("comment_game_question_list");
    ASSERT_TRUE(real);
    answer("comment_game_question_list", R"({"state":"error","msg":"busy","data":""})");
    list->loadMore();
    settle();
    EXPECT_EQ(list->page, 1);
    EXPECT_EQ(list->dataAry().size(), 12u);
    server.handlers().add("comment_game_question_list", *real);
    list->loadMore();
    settle();
    auto pages = requests("comment_game_question_list");
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages.back().decoded->value("page"), "2");
    EXPECT_EQ(list->dataAry().size(), 14u);
    EXPECT_TRUE(list->loadMoreFooter->isHidden());
}

// The ask button: a user whose day is used up gets the toast; the tip pop-up covers the bar and
// only "我知道了" closes it.
TEST_F(AskQuestionFlowTest, AskGateAndTipPopUp)
{
    for (int i = 0; i < 5; ++i)
        sql("INSERT INTO questions (gameid, uid, content, add_time) VALUES (102, 10001, 'today', 1709265600)");
    auto list = openList("102");
    tapText("马上提问");
    EXPECT_EQ(navigation->topViewController(), list);
    EXPECT_TRUE(toasted("让大神休息会儿，稍后再来问问呢"));

    tapText("关于问答");
    auto tip = driver->first<AskQuestionTipView>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->superview().get(), navigation->view().get());
    driver->tapAt({ 5, 5 });
    settle();
    EXPECT_TRUE(driver->first<AskQuestionTipView>());
    tapText("我知道了");
    EXPECT_FALSE(driver->first<AskQuestionTipView>(false));
    TestSupport::expectRealFlow(server);
}

}

namespace {

// The form: typing past 100 units keeps the first 100, back leaves at once without a request,
// and five spaces pass the length test and reach the server trimmed (which refuses them).
TEST_F(AskQuestionFlowTest, WriteFormCutsLeavesAndSendsTrimmed)
{
    auto list = openList("101");
    auto write = WriteQuestionVC::make();
    write->setGameid("101");
    push(write);
    driver->runUntilIdle();
    write->contentText->insertText(std::string(120, 'a'));
    EXPECT_EQ(write->contentText->text(), std::string(100, 'a'));
    write->back();
    settle();
    driver->runUntilIdle();
    EXPECT_EQ(navigation->topViewController(), list);
    EXPECT_TRUE(requests("comment_question_add").empty());

    write = WriteQuestionVC::make();
    write->setGameid("101");
    push(write);
    driver->runUntilIdle();
    write->contentText->insertText("     ");
    EXPECT_TRUE(write->publishBtn->isUserInteractionEnabled());
    write->publistComment();
    settle();
    auto sent = requests("comment_question_add");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].decoded->value("content"), "");
    EXPECT_EQ(navigation->topViewController(), write);
    EXPECT_TRUE(toasted("请输入问题内容"));
    TestSupport::expectRealFlow(server);
}

}

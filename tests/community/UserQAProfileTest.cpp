/*
 * Drives the homepage, question profile and question list pages against the sandbox server and
 * compares their labels, rows and toasts with what its database holds. The fixture seeds
 * questions, answers, likes, invitations and tracks and signs in, then a test pushes a page, lets
 * it settle and reads its public views. Expected counts often come from SQL, so they follow
 * whatever else the database already contains. Failure tests put a reply in place before the call
 * that should meet it, since the page sends its request at once. Two plain tests at cell level
 * work without the fixture or server.
 */
#include "community/AskQuestionDetailVC.h"
#include "community/MyAskQuestionVC.h"
#include "community/MyCommentVC.h"
#include "community/QuestionModel.h"
#include "community/UserAskQuestionCell.h"
#include "community/UserAskQuestionVC.h"
#include "community/UserHomepageCell.h"
#include "community/UserHomepageVC.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/NavView.h"
#include "kernel/util/ToolClass.h"
#include "screenparts/views/QJGradientButton.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/render/Font.h"
#include "platform/render/FontTable.h"
#include "platform/render/Bitmap.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "sandbox/Database.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/ReplyKind.h"
#include "usercenter/MyTrackVC.h"

#include <string>
#include <vector>

namespace LedgerTests {

namespace {

// Invitations, questions and answers of the fixture's own, on game 101 and 102.
constexpr const char* qaRows = R"(
INSERT INTO questions (qid, gameid, uid, content, add_time, status, can_solve) VALUES
    (9101, 101, 10003, '星战前夜的公会战几点开始？', 1709200000, 0, 0),
    (9102, 102, 10004, 'How do I unlock the second sect?', 1709100000, 0, 0);
INSERT INTO answers (aid, qid, uid, content, add_time, like_count) VALUES
    (9201, 9101, 10001, '每周三和周六晚上八点。', 1709210000, 0),
    (9202, 9102, 10001, 'Reach level 30 first.', 1709110000, 0);
INSERT INTO answer_likes (uid, aid) VALUES (10002, 9201), (10003, 9201), (10004, 9202);
INSERT INTO question_invites (uid, qid, invited) VALUES (10002, 9101, 1709200100), (10002, 9102, 1709100100);
INSERT INTO game_tracks (uid, gameid, opened) VALUES (10001, 101, 1709000000), (10001, 102, 1709000100);
)";

}

// The signed-in user, demo002, is uid 10002 in the tests below. Uid 10001 is the other user, who
// owns both seeded answers and both seeded tracks.
class UserQAProfileTest : public LedgerFixture {
protected:
    // Rows go in ahead of the login, so a test body starts with the seeded data present and
    // demo002 signed in.
    void SetUp() override
    {
        sql(qaRows);
        logIn("demo002", "demo456");
    }
    // Reads one integer: the first column of the first row, or 0 when the query gives no rows. The
    // statement must yield an integer there, because std::get throws on a variant that holds
    // another type; a SUM that may run over no rows therefore needs COALESCE to turn its NULL into
    // 0.
    std::int64_t count(const std::string& statement)
    {
        std::int64_t found = 0;
        server.withDatabase([&](Sandbox::Database& database) {
            auto rows = database.query(statement);
            found = rows.empty() ? 0 : std::get<std::int64_t>(rows[0].begin()->second);
        });
        return found;
    }
    // Gives the front page as the asked type, or null when another type is in front. One
    // ASSERT_TRUE on the result thus checks that navigation happened and that it led to the right
    // page.
    template<class Screen>
    std::shared_ptr<Screen> top()
    {
        return std::dynamic_pointer_cast<Screen>(navigation->topViewController());
    }
    std::string lastAsked(const std::string& action, const std::string& key)
    {
        auto asked = requests(action);
        return asked.empty() || !asked.back().decoded ? std::string("<none>") : asked.back().decoded->value(key);
    }
    // Keeps the rows' order, so comparing the result with a list checks sequence as well as
    // content. The rows must hold a QuestionModel, as the pointer is used without a check.
    static std::vector<std::int32_t> qids(BaseVC& screen)
    {
        std::vector<std::int32_t> found;
        for (const auto& row : screen.dataAry())
            found.push_back(row.model<QuestionModel>()->qid);
        return found;
    }
    // Starts the footer's refresh as a pull at the end of the list would, then settles, so the
    // caller can look at the rows and the request straight after.
    void pullUp(BaseVC& screen)
    {
        screen.tableView()->refreshFooter()->beginRefreshing();
        settle();
    }
};

TEST_F(UserQAProfileTest, TheOwnHomepageOpensTheUsersListsAndToastsTheLikes)
{
    // No user id is set here, and the page is expected to take the signed-in user's, 10002. The
    // test for another user calls setUser_id before the push.
    auto home = UserHomepageVC::make();
    push(home);
    EXPECT_EQ(home->user_id, 10002);
    EXPECT_EQ(lastAsked("community_user_center", "user_id"), "10002");
    ASSERT_TRUE(home->navigationItem()->rightBarButtonItem());
    // The settings button's picture shows on the white bar: dark strokes inside its frame.
    auto settingsButton = home->navigationItem()->rightBarButtonItem()->customView();
    ASSERT_TRUE(settingsButton && settingsButton->window());
    EXPECT_EQ(settingsButton->frame().size, (Gfx::Size { 24, 24 }));
    // The loops below use the frame's coordinates directly as pixel positions, which needs a
    // picture drawn at one pixel per point.
    const auto shot = driver->render(1);
    // The button's bounds start at its own origin, so they are converted to window coordinates to
    // find the button in the picture of the whole screen.
    const auto frame = settingsButton->convertRectTo(settingsButton->bounds(), nullptr);
    int dark = 0;
    for (int y = static_cast<int>(frame.y()); y < static_cast<int>(frame.maxY()); ++y) {
        for (int x = static_cast<int>(frame.x()); x < static_cast<int>(frame.maxX()); ++x) {
            auto pixel = shot.rgba(x, y);
            // A pixel counts as dark only with all three channels under 140: white at 255 does not
            // count, and neither does a strong colour such as (0, 0, 255). The 24 by 24 button
            // covers 576 pixels, of which more than 20 must be dark.
            dark += pixel.r < 140 && pixel.g < 140 && pixel.b < 140 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 20) << "the settings picture is not visible on its bar";
    // The page scrolls in the whole width under the bars, down to the screen's bottom.
    EXPECT_DOUBLE_EQ(home->mainScroll->frame().minX(), 0);
    EXPECT_DOUBLE_EQ(home->mainScroll->frame().maxX(), home->view()->bounds().width());
    EXPECT_DOUBLE_EQ(home->mainScroll->frame().maxY(), home->view()->bounds().height());
    // The displayed comment and answer numbers are compared with rows whose verify_status is 1;
    // rows in another status must not raise them.
    const std::int64_t comments = count("SELECT COUNT(*) FROM comments WHERE uid = 10002 AND verify_status = 1");
    EXPECT_EQ(home->dpLab->text().utf8(), std::to_string(comments));
    EXPECT_EQ(home->wdLab->text().utf8(), std::to_string(count("SELECT COUNT(*) FROM answers WHERE uid = 10002 AND verify_status = 1")));
    // Likes come from two places: a stored like_count on comments, and one row per like in
    // answer_likes, joined to the answer's author. Neither part filters on verify_status, unlike
    // the two counts above. The seeded likes are all on answers by 10001, so they add nothing to
    // this user's sum.
    const std::int64_t likes = count("SELECT COALESCE(SUM(like_count), 0) FROM comments WHERE uid = 10002")
        + count("SELECT COUNT(*) FROM answer_likes l JOIN answers a ON a.aid = l.aid WHERE a.uid = 10002");
    EXPECT_EQ(home->zanNum, likes);
    // Three footprints of the catalogue, then the summary item.
    ASSERT_EQ(home->stepAry.size(), 4u);
    EXPECT_EQ(home->stepAry[0]->gameid.utf8(), "201");
    // The layout pass comes before the lookup, so that the collection has a cell to return for the
    // last item.
    home->stepView->layoutIfNeeded();
    auto summary = std::dynamic_pointer_cast<UserHomepageCell>(home->stepView->cellForItemAtIndexPath(UI::IndexPath::forRow(3, 0)));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->numLab->text().utf8(), "共3款");
    // The footprints' heading and the three activity tiles' names.
    for (const char* title : { "游戏足迹", "点评", "问答", "被赞" })
        EXPECT_TRUE(driver->viewWithText(title, false)) << title;

    // The likes tile opens no page, even on the user's own homepage; it answers with the same
    // toast as on another user's.
    home->to_zan();
    EXPECT_EQ(toasts().back(), "被赞" + std::to_string(likes) + "次，真棒！");

    home->to_myComment();
    settle();
    auto comments_ = top<MyCommentVC>();
    ASSERT_TRUE(comments_);
    EXPECT_EQ(comments_->uid, 10002);
    // Each opened page is popped again, so that the next tap starts from the homepage and top()
    // cannot find a page left over from the step before.
    navigation->popViewController(false);
    settle();

    home->to_myQuestion();
    settle();
    ASSERT_TRUE(top<UserAskQuestionVC>());
    navigation->popViewController(false);
    settle();

    // The summary, the last item at row 3, leads to the full track list, while a game's item such
    // as row 0 leads to that game's detail page.
    home->didSelectItemAtIndexPath(*home->stepView, UI::IndexPath::forRow(3, 0));
    settle();
    auto tracks = top<MyTrackVC>();
    ASSERT_TRUE(tracks);
    EXPECT_EQ(tracks->user_id, 10002);
    navigation->popViewController(false);
    home->didSelectItemAtIndexPath(*home->stepView, UI::IndexPath::forRow(0, 0));
    settle();
    auto detail = top<BTGameDetailVC>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid.utf8(), "201");
    // Called at the end of the fixture tests that leave the sandbox's own handlers in place; those
    // that use answer() or putReply() do not call it.
    TestSupport::expectRealFlow(server);
}

// On another user's page the same tiles and items that navigate on one's own page only show a
// toast. The stack's depth is taken before the taps and compared at the end to prove that nothing
// was pushed.
TEST_F(UserQAProfileTest, AnotherUsersHomepageToastsTheSandboxsCounts)
{
    auto home = UserHomepageVC::make();
    home->setUser_id(10001);
    push(home);
    EXPECT_EQ(lastAsked("community_user_center", "user_id"), "10001");
    EXPECT_FALSE(home->navigationItem()->rightBarButtonItem());
    const std::int64_t comments = count("SELECT COUNT(*) FROM comments WHERE uid = 10001 AND verify_status = 1");
    const auto before = navigation->viewControllers().size();

    home->to_myComment();
    EXPECT_EQ(toasts().back(), comments ? "他有" + std::to_string(comments) + "个点评哦~" : std::string("暂无点评"));
    home->to_myQuestion();
    // This number is compared with all answers by the user, without the verify_status condition
    // used for the own homepage's label. The two seeded answers make it at least 2.
    EXPECT_EQ(toasts().back(), "他回答过" + std::to_string(count("SELECT COUNT(*) FROM answers WHERE uid = 10001")) + "次~");
    home->to_zan();
    const std::int64_t likes = count("SELECT COALESCE(SUM(like_count), 0) FROM comments WHERE uid = 10001")
        + count("SELECT COUNT(*) FROM answer_likes l JOIN answers a ON a.aid = l.aid WHERE a.uid = 10001");
    // The three seeded like rows, two on answer 9201 and one on 9202, both by 10001, already give
    // 3. The bound keeps the toast check from passing on a plain 0.
    EXPECT_GE(likes, 3);
    EXPECT_EQ(toasts().back(), "被赞" + std::to_string(likes) + "次，真棒！");
    home->didSelectItemAtIndexPath(*home->stepView, UI::IndexPath::forRow(0, 0));
    // The 2 stands for the seeded tracks of games 101 and 102.
    EXPECT_EQ(toasts().back(), "他共有2个游戏足迹哦！");
    settle();
    EXPECT_EQ(navigation->viewControllers().size(), before);
    TestSupport::expectRealFlow(server);
}

// Until a good reply the name and the three counts are empty and there are no footprints: before
// it, after a failed one (HTTP 500) and after a refused one, which shows its message.
TEST_F(UserQAProfileTest, BeforeAGoodReplyTheHomepageShowsNoNameCountsOrFootprints)
{
    TestSupport::putReply(server, "community_user_center", TestSupport::ReplyKind::ServerError);
    auto home = UserHomepageVC::make();
    // Asking for view() right after this builds the labels without pushing the page, so they can
    // be checked before a request has been sent.
    home->setUser_id(10001);
    (void)home->view();
    // Run after each stage, so leftovers from one reply show up under the trace of the next. It
    // looks at both the item array and the collection's own item count, which must agree on zero.
    const auto empty = [&home] {
        EXPECT_EQ(home->nameLab->text().utf8(), "");
        for (const auto& count : { home->dpLab, home->wdLab, home->zanLab })
            EXPECT_EQ(count->text().utf8(), "");
        EXPECT_TRUE(home->stepAry.empty());
        EXPECT_EQ(home->stepView->numberOfItemsInSection(0), 0);
    };
    {
        SCOPED_TRACE("before the reply");
        empty();
    }
    push(home);
    {
        SCOPED_TRACE("after a failed reply");
        empty();
    }
    // This reply arrives normally but carries the state "error", so unlike the server failure
    // above it has a message to show.
    answer("community_user_center", R"({"state":"error","msg":"用户不存在"})");
    home->getHomepageData();
    settle();
    {
        SCOPED_TRACE("after a refused reply");
        empty();
        EXPECT_EQ(toasts().back(), "用户不存在");
    }
    // One request came from the push and one from the direct call. Loading the view alone must not
    // send any.
    EXPECT_EQ(requests("community_user_center").size(), 2u);
}

// The reply has usable user info but a string in place of the stats object, a track count that is
// not a number, and no track list. The page must still show the name and the VIP icon and treat
// the counts as none.
TEST_F(UserQAProfileTest, AHomepageWithoutStatsOrFootprintsShowsTheSummaryAlone)
{
    answer("community_user_center",
        R"({"state":"ok","msg":"","data":{"community_info":{"user_nickname":"某人","vip_level":"2"},"community_stat":"x","game_track_count":"abc"}})");
    auto home = UserHomepageVC::make();
    home->setUser_id(10003);
    push(home);
    EXPECT_EQ(home->stepAry.size(), 1u);
    EXPECT_FALSE(home->vipIcon->isHidden());
    // The icon follows the name's actual width with a gap of 3, and the name is capped at a third
    // of the screen. A name label ending at x = 100 would put the icon at 103.
    EXPECT_EQ(home->vipIcon->frame().minX(), home->nameLab->frame().maxX() + 3);
    EXPECT_LE(home->nameLab->frame().width(), UI::Screen::main().width() / 3);
    home->to_myComment();
    EXPECT_EQ(toasts().back(), "暂无点评");
    home->to_myQuestion();
    EXPECT_EQ(toasts().back(), "暂无回答");
    // With no footprints the summary is item 0, and tapping it must stay silent. Comparing the
    // number of toasts catches a repeated message, which looking at the last one would miss.
    const auto shown = toasts().size();
    home->didSelectItemAtIndexPath(*home->stepView, UI::IndexPath::forRow(0, 0));
    EXPECT_EQ(toasts().size(), shown);
    auto summary = UserHomepageCell::make(Gfx::Rect { 0, 0, 72, 72 });
    summary->setGameModel(home->stepAry[0]);
    EXPECT_EQ(summary->numLab->text().utf8(), "暂无");
}

// The footprint cell: a game's icon, or the grey summary with the count; one reused cell.
TEST(UserHomepageCells, TheRowShowsTheIconOrTheSummaryCount)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        const char* what;
        const char* game; // the item's JSON
        const char* summary; // the summary's text, or null: the icon shows
    };
    // What decides is whether gamename is present, not its value: an empty name still gives the
    // icon, while an item with an id and icon but no name gives the summary. Within the summary a
    // zero or missing count reads "暂无", and any other number is printed as it is, so -1 gives
    // "共-1款".
    const Case cases[] = {
        { "a tracked game", R"({"gameid":101,"gamename":"星河战纪","gameicon":"https://img.zentho.test/g101.png"})", nullptr },
        { "an empty name is still a game", R"({"gamename":"","gameicon":"https://img.zentho.test/g102.png","goods_count":5})", nullptr },
        { "twelve games", R"({"goods_count":12})", "共12款" },
        { "one game", R"({"goods_count":1})", "共1款" },
        { "none", R"({"goods_count":0})", "暂无" },
        { "a missing count", R"({})", "暂无" },
        { "a count of -1", R"({"goods_count":-1})", "共-1款" },
        { "a game without a name counts its own", R"({"gameid":103,"gameicon":"https://img.zentho.test/g103.png","goods_count":3})", "共3款" },
        { "a game after the summary", R"({"gamename":"仙侠","gameicon":"https://img.zentho.test/g104.png"})", nullptr },
    };
    // One cell serves all the cases in order, so each must undo what the previous one left. The
    // icon case at the end follows a summary and would fail if the text label stayed visible.
    auto cell = UserHomepageCell::make(Gfx::Rect { 0, 0, 72, 72 });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Fnd::Json item = Fnd::Json::parse(c.game);
        cell->setGameModel(GameModel::modelWithDict(item));
        EXPECT_EQ(cell->headImg->isHidden(), c.summary != nullptr);
        EXPECT_EQ(cell->numLab->isHidden(), c.summary == nullptr);
        // A null summary marks the icon cases, whose checks end here; the text checks below would
        // otherwise compare with a null string.
        if (!c.summary) {
            EXPECT_EQ(cell->headImg->imageURL(), item["gameicon"].text());
            EXPECT_EQ(cell->headImg->frame(), cell->contentView()->bounds());
            continue;
        }
        EXPECT_EQ(cell->numLab->text().utf8(), c.summary);
        EXPECT_EQ(cell->numLab->textColor(), Gfx::Color::rgb(0x999999));
        EXPECT_EQ(cell->numLab->backgroundColor(), Gfx::Color::rgb(0xF2F2F2));
        EXPECT_EQ(cell->numLab->frame(), cell->contentView()->bounds());
    }
}

// The request count is checked after the push and after each return from a pushed page, going 1,
// 2, 3, so the list is fetched again whenever the page reappears and not just when it loads.
TEST_F(UserQAProfileTest, TheProfileAsksForItsInvitationsOnEveryAppearance)
{
    auto profile = UserAskQuestionVC::make();
    push(profile);
    EXPECT_EQ(requests("comment_answer_invite").size(), 1u);
    // Both invitations belong to 10002. Question 9101 has the later invitation time and is
    // expected first.
    EXPECT_EQ(qids(*profile), (std::vector<std::int32_t> { 9101, 9102 }));
    EXPECT_EQ(profile->navView->title().utf8(), profile->nameLab->text().utf8());
    // The bar covers the status bar plus 44 points, so a status bar of 20 would give a height of
    // 64.
    EXPECT_EQ(profile->navView->frame(), (Gfx::Rect { 0, 0, UI::Screen::main().width(), UI::Screen::main().statusBarHeight() + 44 }));
    EXPECT_EQ(profile->ansLab->text().utf8(), std::to_string(count("SELECT COUNT(*) FROM answers WHERE uid = 10002 AND verify_status = 1")));
    EXPECT_EQ(profile->tipLab->text().utf8(), "邀你回答，单日最高奖100积分哦~");
    // The picture band heads the page's header.
    auto bands = driver->findAll([](UI::View& view) {
        auto* picture = dynamic_cast<UI::ImageView*>(&view);
        return picture && picture->image() == UI::Image::named("qj_home_bg");
    }, false);
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands[0]->frame().origin, (Gfx::Point { 0, 0 }));
    profile->tableView()->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<UserAskQuestionCell>(profile->tableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->ansLab->isHidden());
    EXPECT_EQ(row->titleLab->text().utf8(), "星河战纪");
    // The 1 is the seeded answer 9201, the one the fixture adds to question 9101.
    EXPECT_EQ(row->countLab->text().utf8(), "查看全部1个回答");

    // The count card opens the answers; coming back asks again.
    profile->to_myAsk2();
    settle();
    auto lists = top<MyAskQuestionVC>();
    ASSERT_TRUE(lists);
    EXPECT_EQ(lists->uid, 10002);
    // A showType of 1 is the answers list and 2 the questions list, as the pill tests below also
    // show.
    EXPECT_EQ(lists->showType, 1);
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(requests("comment_answer_invite").size(), 2u);

    profile->didSelectRowAtIndexPath(*profile->tableView(), UI::IndexPath::forRow(1, 0));
    settle();
    auto detail = top<AskQuestionDetailVC>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->qid, 9102);
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(requests("comment_answer_invite").size(), 3u);
    TestSupport::expectRealFlow(server);
}

// Until a good reply the profile shows the stored user's name, no answer count and no rows,
// under the invitation tip; a failed reply (HTTP 500), a refused one, with its message, and one
// still on its way leave it so.
TEST_F(UserQAProfileTest, BeforeAGoodReplyTheProfileShowsItsTipAlone)
{
    TestSupport::putReply(server, "comment_answer_invite", TestSupport::ReplyKind::ServerError);
    auto profile = UserAskQuestionVC::make();
    (void)profile->view();
    // The footer check compares pointers: footView is the empty-list picture, and it must not be
    // installed while there has been no good reply to call the list empty.
    const auto bare = [&profile] {
        EXPECT_EQ(profile->nameLab->text().utf8(), "老玩家");
        EXPECT_EQ(profile->ansLab->text().utf8(), "");
        EXPECT_EQ(profile->tipLab->text().utf8(), "邀你回答，单日最高奖100积分哦~");
        EXPECT_TRUE(profile->dataAry().empty());
        EXPECT_NE(profile->tableView()->tableFooterView().get(), profile->footView().get());
    };
    {
        SCOPED_TRACE("before the reply");
        bare();
    }
    push(profile);
    {
        SCOPED_TRACE("after a failed reply");
        bare();
    }
    // The sandbox's handler is fetched before answer() puts a fixed reply in its place, so that it
    // can be added back for the held request further down.
    const auto real = server.handlers().find("comment_answer_invite");
    ASSERT_TRUE(real);
    answer("comment_answer_invite", R"({"state":"error","msg":"稍后再试"})");
    profile->getUserAskAndQuestionData();
    settle();
    {
        SCOPED_TRACE("after a refused reply");
        bare();
        EXPECT_EQ(toasts().back(), "稍后再试");
    }
    server.handlers().add("comment_answer_invite", *real);
    TestSupport::putReply(server, "comment_answer_invite", TestSupport::ReplyKind::Held);
    profile->getUserAskAndQuestionData();
    // Waits until the server holds exactly one reply. From then on the request is known to have
    // arrived while the page still has no answer, which is the moment to be checked.
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    {
        SCOPED_TRACE("while the reply is on its way");
        bare();
    }
    server.releaseHeld();
    settle();
    EXPECT_EQ(qids(*profile), (std::vector<std::int32_t> { 9101, 9102 }));

    // A shorter list replaces the rows; a record without its fields draws a blank row.
    answer("comment_answer_invite", R"({"state":"ok","msg":"","data":{"answer_invite_list":[{"qid":9102}]}})");
    profile->getUserAskAndQuestionData();
    settle();
    EXPECT_EQ(qids(*profile), (std::vector<std::int32_t> { 9102 }));
    EXPECT_EQ(profile->numberOfRowsInSection(*profile->tableView(), 0), 1);
    EXPECT_NE(profile->tableView()->tableFooterView().get(), profile->footView().get());
    profile->tableView()->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<UserAskQuestionCell>(profile->tableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleLab->text().utf8(), "");
    EXPECT_EQ(row->quesLab->text().utf8(), "");
    EXPECT_EQ(row->countLab->attributedText()->string(), "查看全部0个回答");
}

// A good reply without an invitation list differs from no reply at all: now the empty-list picture
// becomes the table's footer and the tip changes to the general one.
TEST_F(UserQAProfileTest, WithoutAnInvitationListTheProfileShowsThePictureAndTheOtherTip)
{
    answer("comment_answer_invite", R"({"state":"ok","msg":"","data":{"community_info":{"user_nickname":"某人"}}})");
    auto profile = UserAskQuestionVC::make();
    push(profile);
    EXPECT_TRUE(profile->dataAry().empty());
    EXPECT_EQ(profile->tipLab->text().utf8(), "回答有奖，单日最高奖100积分哦~");
    EXPECT_EQ(profile->tableView()->tableFooterView(), profile->footView());
    EXPECT_EQ(profile->quesLab->text().utf8(), "");
}

// My questions: no rows and no empty-list picture before the first reply, while it is on its way
// and after a failed one (HTTP 500); a good page lists the questions; a refused first page
// empties the list and shows its message; a first page whose data is not a list shows the
// empty-list picture.
TEST_F(UserQAProfileTest, MyQuestionsBeforeAGoodPageAndAfterRefusedAndShortOnes)
{
    // The new question has verify_status 0 and is still expected at the front of the user's own
    // list.
    sql("INSERT INTO questions (qid, gameid, uid, content, add_time, verify_status) VALUES (9300, 103, 10002, '新手怎么快速升级？', 1709280000, 0)");
    TestSupport::putReply(server, "comment_my_question_list", TestSupport::ReplyKind::ServerError);
    auto lists = MyAskQuestionVC::make();
    lists->setUid(10002);
    lists->setType(0);
    (void)lists->view();
    const auto bare = [&lists] {
        EXPECT_TRUE(lists->dataAry().empty());
        EXPECT_NE(lists->tableView()->tableFooterView().get(), lists->footView().get());
    };
    {
        SCOPED_TRACE("before the reply");
        bare();
    }
    push(lists);
    {
        SCOPED_TRACE("after a failed reply");
        bare();
    }
    // The earlier server failure was used up by the push, so this request is held and, once
    // released, brings the sandbox's real list.
    TestSupport::putReply(server, "comment_my_question_list", TestSupport::ReplyKind::Held);
    lists->to_ques();
    ASSERT_TRUE(turnUntil([&] { return server.heldCount() == 1; }));
    {
        SCOPED_TRACE("while the first page is on its way");
        bare();
    }
    server.releaseHeld();
    settle();
    ASSERT_FALSE(lists->dataAry().empty());
    EXPECT_EQ(qids(*lists).front(), 9300);

    answer("comment_my_question_list", R"({"state":"error","msg":"列表维护中"})");
    lists->to_ques();
    settle();
    // Rows were on screen before this reload, so the check shows that a refusal clears them. A
    // failed later page, tested further down, keeps them.
    EXPECT_TRUE(lists->dataAry().empty()) << "a refused first page empties the list";
    EXPECT_EQ(toasts().back(), "列表维护中");
    EXPECT_NE(lists->tableView()->tableFooterView().get(), lists->footView().get());

    // The state is "ok" but data is a string, so it counts as a good page with no rows: the
    // picture appears and the load-more footer hides.
    answer("comment_my_question_list", R"({"state":"ok","msg":"","data":"none"})");
    lists->to_ques();
    settle();
    EXPECT_TRUE(lists->dataAry().empty());
    EXPECT_EQ(lists->tableView()->tableFooterView().get(), lists->footView().get());
    EXPECT_TRUE(lists->tableView()->refreshFooter()->isHidden());
}

// Follows both pills of the user's question page: the selected one shows its gradient, the other
// is greyed, and each has its own request action and replaces the rows of the other.
TEST_F(UserQAProfileTest, MyQuestionsListANewQuestionAndThePillsSwitchAndReload)
{
    sql("INSERT INTO questions (qid, gameid, uid, content, add_time, verify_status) VALUES (9300, 103, 10002, '新手怎么快速升级？', 1709280000, 0)");
    auto lists = MyAskQuestionVC::make();
    lists->setUid(10002);
    lists->setType(0);
    push(lists);
    EXPECT_EQ(lists->title().utf8(), "我的问答");
    EXPECT_EQ(lists->showType, 2);
    EXPECT_FALSE(lists->quesBtn->gradient->isHidden());
    EXPECT_TRUE(lists->ansBtn->gradient->isHidden());
    ASSERT_FALSE(lists->dataAry().empty());
    EXPECT_EQ(qids(*lists).front(), 9300);
    EXPECT_EQ(lastAsked("comment_my_question_list", "user_id"), "10002");
    EXPECT_EQ(lastAsked("comment_my_question_list", "pagecount"), "12");
    lists->tableView()->layoutIfNeeded();
    auto row = std::dynamic_pointer_cast<UserAskQuestionCell>(lists->tableView()->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(row);
    // The "去回答" badge belongs to invitations; the same cell class must hide it in the user's own
    // lists.
    EXPECT_TRUE(row->ansLab->isHidden());
    EXPECT_TRUE(lists->tableView()->refreshFooter()->isHidden());

    // The answers pill: the questions demo002 answered replace the list.
    lists->to_ans();
    settle();
    EXPECT_EQ(lists->showType, 1);
    EXPECT_TRUE(lists->quesBtn->gradient->isHidden());
    EXPECT_EQ(lists->quesBtn->titleLab->textColor(), Gfx::Color::rgb(0x9B9B9B));
    // DISTINCT, because a question answered twice by the user is still one row in the list.
    EXPECT_EQ(static_cast<std::int64_t>(lists->dataAry().size()), count("SELECT COUNT(DISTINCT qid) FROM answers WHERE uid = 10002"));
    for (std::int32_t qid : qids(*lists))
        EXPECT_NE(qid, 9300);
    // A tap on the pill on screen asks for page 1 again.
    const auto asked = requests("comment_my_answer_list").size();
    lists->to_ans();
    settle();
    EXPECT_EQ(requests("comment_my_answer_list").size(), asked + 1);
    EXPECT_EQ(lastAsked("comment_my_answer_list", "page"), "1");
    TestSupport::expectRealFlow(server);
}

TEST_F(UserQAProfileTest, AFailedLaterPageIsAskedForAgain)
{
    std::string rows = "INSERT INTO questions (gameid, uid, content, add_time) VALUES ";
    // Builds a single INSERT with fourteen rows, from ('问题0', 1709000000) to ('问题13', 1709000013),
    // with a comma before all but the first. The std::string wrapper is needed because two C
    // strings cannot be joined with +.
    for (int i = 0; i < 14; ++i)
        rows += (i ? "," : "") + std::string("(101, 10002, '问题") + std::to_string(i) + "', " + std::to_string(1709000000 + i) + ")";
    sql(rows);
    auto lists = MyAskQuestionVC::make();
    lists->setUid(10002);
    push(lists);
    // With pages of 12, at least fourteen questions fill the first page and leave a second, so the
    // footer stays visible. If there were just these fourteen, page 2 would bring the last 2.
    EXPECT_EQ(lists->dataAry().size(), 12u);
    EXPECT_FALSE(lists->tableView()->refreshFooter()->isHidden());

    TestSupport::putReply(server, "comment_my_question_list", TestSupport::ReplyKind::ServerError);
    pullUp(*lists);
    EXPECT_EQ(lastAsked("comment_my_question_list", "page"), "2");
    EXPECT_EQ(lists->dataAry().size(), 12u);
    // The page number must not move on when a request fails. If it went to 2 here, the next pull
    // would ask for page 3 and the rows of page 2 would never appear.
    EXPECT_EQ(lists->page(), 1);
    // The failure covered one request only, so this pull gets the real second page, which
    // completes the list and hides the footer.
    pullUp(*lists);
    EXPECT_EQ(lastAsked("comment_my_question_list", "page"), "2");
    EXPECT_EQ(static_cast<std::int64_t>(lists->dataAry().size()), count("SELECT COUNT(*) FROM questions WHERE uid = 10002"));
    EXPECT_TRUE(lists->tableView()->refreshFooter()->isHidden());
}

// Line counts and answer counts of the question rows: the heights, frames and the count line
// they give.
TEST(UserAskQuestionRows, LineCountsGiveTheRowHeights)
{
    TestSupport::TestEnvironment environment;
    const double width = UI::Screen::main().width() - 30;
    struct Case {
        const char* what;
        const char* content; // measured for its line count, or null: the line count as given
        std::int32_t lines;
        std::int32_t answers;
        const char* countLine;
    };
    // Only a line count of exactly 1 gives the short layout; 0, -1 and 3 all get the two-line one.
    // Rows with null content skip the measurement and test the layout with counts that were not
    // measured from a text.
    const Case cases[] = {
        { "empty", "", 0, 0, "查看全部0个回答" },
        { "one CJK line", "公会战几点开始？", 1, 0, "查看全部0个回答" },
        { "one Latin line", "When does it start?", 1, 0, "查看全部0个回答" },
        { "two CJK lines", "这个游戏的公会战每周几开始，每次持续多长时间，奖励怎么发放，新手能参加吗？再多问一句", 2, 0, "查看全部0个回答" },
        { "one line, twelve answers", nullptr, 1, 12, "查看全部12个回答" },
        { "line count -1, one answer", nullptr, -1, 1, "查看全部1个回答" },
        { "line count 3, past two", nullptr, 3, 1234, "查看全部1234个回答" },
        { "answer count -1", nullptr, 2, -1, "查看全部-1个回答" },
    };
    auto reused = UserAskQuestionCell::initWithReuseIdentifier(UserAskQuestionCell::reuseIdentifier);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.content) {
            EXPECT_EQ(QuestionModel::lineCount(Fnd::Str(c.content), width), c.lines);
        }
        // The model's text is only a placeholder. Both counts are then set by hand, so the layout
        // checks do not depend on measuring.
        auto question = QuestionModel::modelWithDict(Fnd::Json::parse(R"({"content":"x"})"));
        question->question_line = c.lines;
        question->a_count = c.answers;
        auto fresh = UserAskQuestionCell::initWithReuseIdentifier(UserAskQuestionCell::reuseIdentifier);
        // Each case runs on a new cell and on one carried through all the cases, so a frame or
        // text left from the case before shows up as a difference between the two.
        for (auto& row : { fresh, reused }) {
            row->setQuesModel(question);
            // The second line adds 22 points to the question label (18 to 40) and moves the count
            // line down by the same 22 (90 to 112), but the row grows by only 14 (142 to 156), so
            // the space from the count line's top to the row's end shrinks from 52 to 44.
            EXPECT_EQ(row->quesLab->frame().height(), c.lines == 1 ? 18 : 40);
            EXPECT_EQ(row->countLab->frame().minY(), c.lines == 1 ? 90 : 112);
            EXPECT_EQ(UserAskQuestionCell::rowHeight(c.lines), c.lines == 1 ? 142 : 156);
            // The badge stands on the count line's row, at the right.
            EXPECT_FALSE(row->ansLab->isHidden());
            EXPECT_EQ(row->ansLab->text().utf8(), "去回答");
            EXPECT_EQ(row->ansLab->frame().minY(), row->countLab->frame().minY());
            EXPECT_EQ(row->ansLab->frame().maxX(), UI::Screen::main().width() - 15);
            ASSERT_TRUE(row->countLab->attributedText());
            EXPECT_EQ(row->countLab->attributedText()->string(), c.countLine);
            // Only the number is blue.
            const std::size_t digits = std::to_string(c.answers).size();
            const auto blue = ToolClass::colorWithHex(0x288DFF);
            EXPECT_NE(row->countLab->attributedText()->attributesAt(3).color, blue);
            EXPECT_EQ(row->countLab->attributedText()->attributesAt(4).color, blue);
            EXPECT_EQ(row->countLab->attributedText()->attributesAt(3 + digits).color, blue);
            EXPECT_NE(row->countLab->attributedText()->attributesAt(4 + digits).color, blue);
        }
    }
}

}

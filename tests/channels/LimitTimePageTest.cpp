/*
 * Drives the limited-time page against a sandbox server and checks what its head view stacks under
 * the top picture. A test usually rewrites the server's module and plaque tables, loads the page,
 * then compares the visible parts with an expected list of titles. Table changes reach the page
 * only through a later request, so they must come before the first load or a pull to refresh, and
 * settle() must follow before anything is read. Other tests cover failed and refused replies,
 * malformed data given straight to the page, and the bar's fade on scrolling.
 */
#include "kernel/models/GameManage1234Model.h"
#include "channels/ZKLimitTimeVC.h"
#include "kernel/models/GameModel.h"
#include "kernel/base/NavView.h"
#include "gamedetail/BTGameDetailVC.h"
#include "screenparts/cards/CommendGameInsertADView.h"
#include "screenparts/cards/CommendGameTypeView_4.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/support/RealFlow.h"
#include "tests/support/Toasts.h"
#include "tests/support/ReplyKind.h"

#include <algorithm>

namespace ChannelPagesTests {

class LimitTimePage : public ChannelPagesFixture {
protected:
    // The page pushed over a screen of the Home tab, as the recommend page opens it.
    void open()
    {
        // The plain screen goes underneath so that the page arrives by a push.
        show(BaseVC::make());
        page = ZKLimitTimeVC::make();
        navigation->pushViewController(page, false);
        settle();
    }

    // The shown parts of the head view under the top picture, top to bottom: "M<title>" for a
    // module, "A<title>" for an ad; each starts where the one before ends.
    std::vector<std::string> stack() const
    {
        // Hidden and zero-height views are left out, so a module that takes a slot but has nothing
        // to draw doesn't appear in the result.
        std::vector<std::shared_ptr<UI::View>> parts;
        for (auto& view : page->headView->subviews()) {
            if (view != page->topImg && !view->isHidden() && view->frame().height() > 0)
                parts.push_back(view);
        }
        // Subview order says nothing about position, so the parts are sorted by their top edge
        // before the check for gaps and overlaps.
        std::stable_sort(parts.begin(), parts.end(), [](auto& a, auto& b) { return a->frame().y() < b->frame().y(); });
        std::vector<std::string> names;
        // The first part must start where the top picture ends. With no parts, y stays here and
        // the head view must be exactly this high.
        double y = UI::Screen::fitted(217);
        for (auto& view : parts) {
            // These checks are non-fatal because GoogleTest's ASSERT macros need a function
            // returning void, and this one returns the names.
            EXPECT_DOUBLE_EQ(view->frame().y(), y);
            y = view->frame().maxY();
            if (auto module = std::dynamic_pointer_cast<CommendGameTypeView_4>(view))
                names.push_back("M" + module->titleLabel()->text().utf8());
            else if (auto ad = std::dynamic_pointer_cast<CommendGameInsertADView>(view))
                names.push_back("A" + ad->gameModel->title.utf8());
        }
        EXPECT_DOUBLE_EQ(page->headView->frame().height(), y) << "the head view ends under the last part";
        return names;
    }

    // Replaces the modules with "m1" to "m<count>", sorted by number, each holding games 201 and
    // 202. A count of 0 leaves both tables empty.
    void setModules(int count)
    {
        peer.server.withDatabase([&](Sandbox::Database& database) {
            database.query("DELETE FROM limit_time_module_games");
            database.query("DELETE FROM limit_time_modules");
            for (std::int64_t i = 1; i <= count; ++i) {
                database.query("INSERT INTO limit_time_modules (id, sort, title) VALUES (?, ?, ?)", { i, i, "m" + std::to_string(i) });
                // One insert adds two rows, so the module's id is bound twice.
                database.query("INSERT INTO limit_time_module_games (module_id, gameid, sort) VALUES (?, 201, 1), (?, 202, 2)", { i, i });
            }
        });
    }
    // Replaces the plaques with the given numbers, titled "a<number>". The number decides the
    // slot, so gaps in the list are meaningful.
    void setPlaques(std::initializer_list<std::int64_t> numbers)
    {
        peer.server.withDatabase([&](Sandbox::Database& database) {
            database.query("DELETE FROM limit_time_plaques");
            for (std::int64_t number : numbers) {
                database.query("INSERT INTO limit_time_plaques (number, tp_type, title, pic, page_type) VALUES (?, 1, ?, '{web}/img/banner/201.png', 'gameinfo')",
                    { number, "a" + std::to_string(number) });
            }
        });
    }

    // Null until open() or the test itself sets it; stack() dereferences it without a check.
    std::shared_ptr<ZKLimitTimeVC> page;
};

TEST_F(LimitTimePage, TheSampleModulesAndAdsStackUnderTheTopPicture)
{
    open();
    // A single request, for page 1, was sent by opening the page.
    EXPECT_EQ(fieldOf("index_page_recommend_zk", "page"), (std::vector<std::string> { "1" }));
    EXPECT_EQ(stack(), (std::vector<std::string> { "M今日限时 0.1折起", "A苍穹之翼 限时0.1折", "M仙侠新服 限时特惠", "A九州仙缘 周末特惠",
                           "M策略精选 折上折", "M周末狂欢 充值返利", "A春日活动 充值返利" }));
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(page->navView->titleLab()->text().utf8(), "限时折扣");
    // The limit is the picture's height less the status bar and the 44-point bar: the scroll
    // distance at which the picture's bottom edge meets the bar's.
    EXPECT_DOUBLE_EQ(page->navView->limitHeight, UI::Screen::fitted(217) - (UI::Screen::main().statusBarHeight() + 44));

    // A game of a module opens its detail page; the module's "more" does nothing here.
    page->game_manage_1[0]->game_toGameDetailVC(page->game_manage_1[0]->games().at(0));
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid.utf8(), "201");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(LimitTimePage, TwelveModulesShowTenWithTheAdsAfterTheFirstSeven)
{
    setModules(12);
    setPlaques({ 1, 2, 3, 4, 5, 6, 7, 8 });
    open();
    // Plaque n follows module n - 1: a2 comes after m1 and a8 after m7. From m8 on, modules follow
    // each other directly, and m11 and m12 are not shown.
    EXPECT_EQ(stack(), (std::vector<std::string> { "Mm1", "Aa2", "Mm2", "Aa3", "Mm3", "Aa4", "Mm4", "Aa5", "Mm5", "Aa6", "Mm6", "Aa7", "Mm7",
                           "Aa8", "Mm8", "Mm9", "Mm10" }))
        << "plaque 1 fills no slot";
    // The data and the count keep the full twelve; the limit of ten applies to what is shown.
    EXPECT_EQ(page->m_gameManage_1234_array.size(), 12u);
    EXPECT_EQ(page->game_manage_1_count, 12u);

    // A refresh with fewer modules hides the views it no longer needs and shrinks the head view.
    setModules(3);
    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    // Ads whose module is gone still show: a4 follows m3, the last module, and a5 to a8 stack
    // below it in number order.
    EXPECT_EQ(stack(), (std::vector<std::string> { "Mm1", "Aa2", "Mm2", "Aa3", "Mm3", "Aa4", "Aa5", "Aa6", "Aa7", "Aa8" }));
    // The tenth module view outlives the refresh and is merely hidden, so index 9 stays valid with
    // three modules.
    EXPECT_TRUE(page->game_manage_1[9]->isHidden());
    EXPECT_EQ(fieldOf("index_page_recommend_zk", "page"), (std::vector<std::string> { "1", "1" }));
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(LimitTimePage, WithoutModulesThePlaquesFollowTheTopPicture)
{
    setModules(0);
    setPlaques({ 2, 5 });
    open();
    EXPECT_EQ(stack(), (std::vector<std::string> { "Aa2", "Aa5" }));
    EXPECT_DOUBLE_EQ(page->m_insertADView[1]->frame().y(), UI::Screen::fitted(217));
    TestSupport::expectRealFlow(peer.server);
}

// Plaque 8 sits after module 7 when there is one, otherwise at the end. With 6 modules it follows
// m6; with 8 it stands between m7 and m8.
TEST_F(LimitTimePage, TheLastAdSlotFollowsModuleSevenOrTheLastModuleBeforeIt)
{
    setPlaques({ 8 });
    open();
    // One page goes through these counts by refreshing, so each layout must also undo the
    // positions left by the one before.
    for (int modules : { 0, 1, 2, 6, 7, 8 }) {
        SCOPED_TRACE(modules);
        setModules(modules);
        page->gameTable->refreshHeader()->beginRefreshing();
        settle();
        std::vector<std::string> expected;
        for (int i = 1; i <= modules; ++i) {
            expected.push_back("Mm" + std::to_string(i));
            if (i == 7)
                expected.push_back("Aa8");
        }
        if (modules < 7)
            expected.push_back("Aa8");
        EXPECT_EQ(stack(), expected);
    }
}

TEST_F(LimitTimePage, AModuleWithoutGamesTakesNoSlotButItsAdStays)
{
    setModules(3);
    setPlaques({ 2, 3 });
    peer.server.withDatabase([](Sandbox::Database& database) { database.query("DELETE FROM limit_time_module_games WHERE module_id = 1"); });
    open();
    // The sandbox sends an empty list for module 1: a list, so it still takes a slot.
    EXPECT_EQ(stack(), (std::vector<std::string> { "Aa2", "Mm2", "Aa3", "Mm3" }));
    // The count includes module 1 although its empty list gives it no visible part.
    EXPECT_EQ(page->game_manage_1_count, 3u);

    // A reply whose module has no list at all: the next module takes its slot.
    page->setViewData(Fnd::Json::parse(R"({"f_zk_game_manage":[{"title":"x"},"junk",{"title":"y","list":[{"gameid":"201","gamename":"g"}]}],
        "f_zk_table_plaque":{"f_zk_table_plaque_3":{"tp_type":1,"title":"b3","pic":""},"f_zk_table_plaque_4":""}})"));
    std::vector<std::string> names;
    // Of the three entries, the first has no list and "junk" is not an object, so only "y" counts
    // and it moves into view 0.
    EXPECT_EQ(page->game_manage_1_count, 1u);
    EXPECT_FALSE(page->game_manage_1[0]->isHidden());
    EXPECT_EQ(page->game_manage_1[0]->titleLabel()->text().utf8(), "y");
    EXPECT_TRUE(page->game_manage_1[1]->isHidden());
    EXPECT_EQ(stack(), (std::vector<std::string> { "Ab3", "My" }));
    TestSupport::expectRealFlow(peer.server);
}

// Before its reply, and after a reply that failed (HTTP 500), the head view holds the top picture
// alone (at its first height); the next good reply stacks the modules and ads under it.
TEST_F(LimitTimePage, BeforeAGoodReplyOnlyTheTopPictureShows)
{
    // The failure is set up before the page exists so that it meets the first request; the refresh
    // at the end relies on getting a good reply again.
    TestSupport::putReply(peer.server, "index_page_recommend_zk", TestSupport::ReplyKind::ServerError);
    show(BaseVC::make());
    page = ZKLimitTimeVC::make();
    (void)page->view();
    // Filters the parts as stack() does, but without its checks on positions and on the head
    // view's height.
    const auto partsShown = [this] {
        int shown = 0;
        for (auto& view : page->headView->subviews())
            shown += view != page->topImg && !view->isHidden() && view->frame().height() > 0 ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(partsShown(), 0) << "before the reply";
    EXPECT_FALSE(page->topImg->isHidden());
    navigation->pushViewController(page, false);
    settle();
    // One request must have gone out, otherwise the empty head view would only repeat the state
    // before the reply.
    EXPECT_EQ(fieldOf("index_page_recommend_zk", "page").size(), 1u);
    EXPECT_EQ(partsShown(), 0) << "after a failed reply";

    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_FALSE(stack().empty());
}

TEST_F(LimitTimePage, ARefusedReplyChangesNothingAndShowsNoToast)
{
    open();
    auto before = stack();
    // Added after open(), so the first load succeeds and there is a filled stack to compare with.
    peer.server.handlers().add("index_page_recommend_zk", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("维护中"); });
    page->gameTable->refreshHeader()->beginRefreshing();
    settle();
    // The second request shows that the refresh reached the server; without it, an unchanged stack
    // would prove nothing.
    EXPECT_EQ(fieldOf("index_page_recommend_zk", "page").size(), 2u);
    EXPECT_EQ(stack(), before);
    EXPECT_TRUE(TestSupport::toastTexts(*window).empty());
}

TEST_F(LimitTimePage, TheBarFadesInAsTheTopPictureScrollsUnderIt)
{
    open();
    double limit = page->navView->limitHeight;
    page->gameTable->setContentOffset({ 0, limit / 2 });
    // The bar's opacity is the scroll offset divided by the limit: half the limit gives 0.5, the
    // full limit gives 1.
    EXPECT_NEAR(page->navView->backgroundColor().a, 0.5, 0.01);
    page->gameTable->setContentOffset({ 0, limit });
    EXPECT_NEAR(page->navView->backgroundColor().a, 1, 0.01);
}

}

/*
 * Checks the strategy guides: the conversion of an article's HTML body into text and picture
 * items, the Chinese month names, and then the article and list pages running against the sandbox.
 * The first two groups call static functions and need no fixture. The page tests log in first and
 * push their pages on a blank root screen; where a reply must be odd, refused, late or lost, they
 * replace the server's answer before the request goes out. Toasts can be read only before the
 * clock moves, so those tests finish the transfers instead of settling.
 */
#include "kernel/base/BaseVC.h"
#include "kernel/util/ToolClass.h"
#include "discover/GameCollectVC.h"
#include "discover/GameStrategyCell.h"
#include "discover/GameStrategyContent.h"
#include "discover/GameStrategyDetailVC.h"
#include "discover/GameStrategyVC.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Font.h"
#include "platform/services/Pasteboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/Toasts.h"
#include "tests/support/ReplyKind.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Item = GameStrategyContent::Item;

// ---- The body conversion, line by line.

TEST(GuideBody, LinesBecomeTextAndPictureItemsAsTheRulesSay)
{
    struct Case {
        const char* body;
        std::vector<Item> items;
    };
    const std::string span = "<p><span style=\"font-family: 宋体;\">";
    const Case cases[] = {
        // A secure picture, a span run with entities, a plain paragraph: two items.
        { "<p><img src=\"https://a.test/1.png\"/></p>\n"
          "<p><span style=\"font-family: 微软雅黑;\">A&nbsp;B&ldquo;C&rdquo;</span></p>\n"
          "<p>plain</p>",
            { { "img", "https://a.test/1.png" }, { "text", "ABC" } } },
        // Only removed entities: nothing.
        { "<p><span style=\"font-family: x;\">&nbsp;&mdash;&middot;</span></p>", {} },
        // A plain-scheme picture is dropped; of two secure ones the first stays.
        { "<img src=\"http://a.test/1.png\"/>", {} },
        { "<img src=\"https://a.test/1.png\"/><img src=\"https://a.test/2.png\"/>", { { "img", "https://a.test/1.png" } } },
        // A picture and a span on one line: the picture only.
        { "<span style=\"font-family: x;\">t</span><img src=\"https://a.test/3.png\">", { { "img", "https://a.test/3.png" } } },
        // Text before an inner tag is lost; the closing word keeps its leading space.
        { "<span style=\"font-family: x;\">Hello <b>bold</b> world</span>", { { "text", " world" } } },
        // Other entities stay as typed; a span without font-family is dropped.
        { "<span style=\"font-family: x;\">a&amp;b&lt;c</span>", { { "text", "a&amp;b&lt;c" } } },
        { "<span style=\"color: red;\">red</span>", {} },
        // The tests are case-sensitive.
        { "<IMG SRC=\"https://a.test/4.png\"/>", {} },
        { "", {} },
        { "<span style=\"font-family: x;\">(null)</span>", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(GameStrategyContent::convert(c.body), c.items);
    }
}

// The month may come with or without its leading zero, as "05" or "5" would. Names of two
// characters get size 10, and the three-character names of November and December get 8.
TEST(GuideBody, MonthsReadInChineseWithTheLongNamesSmaller)
{
    struct Case {
        const char* month;
        const char* name;
        double size;
    };
    const Case cases[] = { { "01", "一月", 10 }, { "5", "五月", 10 }, { "09", "九月", 10 }, { "10", "十月", 10 },
        { "11", "十一月", 8 }, { "12", "十二月", 8 } };
    for (const auto& c : cases) {
        auto month = GameStrategyCell::chineseMonth(c.month);
        // The result is dereferenced on the next lines, so a missing one has to end the test here.
        ASSERT_TRUE(month) << c.month;
        EXPECT_EQ(month->first, c.name);
        EXPECT_EQ(month->second, c.size);
    }
    // Besides numbers outside 1 to 12, a third digit or a trailing blank is refused: "010" is not
    // read as 10, nor "1 " as 1.
    for (const char* other : { "", "00", "13", "010", "1 " })
        EXPECT_FALSE(GameStrategyCell::chineseMonth(other)) << other;
}

// ---- The pages against the sandbox, logged in as demo001.

class GuidePages : public ChannelPagesTests::ChannelPagesFixture {
protected:
    // The blank screen is the root on which openArticle and openList push their pages.
    void SetUp() override
    {
        show(BaseVC::make());
        logIn("demo001", "demo123");
    }
    // Pass keepToasts when the test reads a toast after opening; otherwise the page is settled and
    // the toast may be gone.
    std::shared_ptr<GameStrategyDetailVC> openArticle(const std::string& id, bool keepToasts = false)
    {
        auto page = GameStrategyDetailVC::make();
        page->setNewsId(Fnd::Str(id));
        navigation->pushViewController(page, false);
        if (keepToasts)
            finishTransfers();
        else
            settle();
        return page;
    }
    std::shared_ptr<GameStrategyVC> openList()
    {
        auto page = GameStrategyVC::make();
        navigation->pushViewController(page, false);
        settle();
        return page;
    }
    // Transfers end; the clock does not move, so toasts are still on screen.
    static void finishTransfers() { Fnd::RunLoop::main().runUntilOnlyTransitions(); }
    bool toasted(const std::string& text) const
    {
        auto toasts = TestSupport::toastTexts(*window);
        return std::find(toasts.begin(), toasts.end(), text) != toasts.end();
    }
    // The ids are turned into text so that they can be compared with string literals. The order is
    // that of the list, which lets the tests check paging as well.
    static std::vector<std::string> newsIds(const GameStrategyVC& page)
    {
        std::vector<std::string> ids;
        for (const auto& entry : page.m_list_arr.items())
            ids.push_back(ToolClass::dataChangeString(entry["news_id"]));
        return ids;
    }
    // Looks at direct subviews only and returns the first label, or null if there is none, so
    // callers assert the result. For an article's header this makes the headline depend on being
    // the first label added to it.
    static std::shared_ptr<UI::Label> labelIn(const UI::View& holder)
    {
        for (const auto& view : holder.subviews())
            if (auto label = std::dynamic_pointer_cast<UI::Label>(view))
                return label;
        return nullptr;
    }
    // Computes the height a paragraph should have, with the font and the side margins scaled to
    // the screen by fit(). The values must stay in step with the page's own, since the tests
    // compare for equality.
    static double measured(const std::string& text)
    {
        auto& screen = UI::Screen::main();
        return ToolClass::getSpaceLabelHeight(Fnd::Str(text), Gfx::Font::system(screen.fit(14)), screen.width() - screen.fit(26), 0.5, 0)
            .height;
    }
};

// Article 501 is the seed article whose body covers the conversion rules, and it also has a game
// and a code. Its six items are checked first, then the views built from them, one view per item
// and in the same order.
TEST_F(GuidePages, AnArticleLaysOutItsBodyLineByLine)
{
    auto page = openArticle("501");
    ASSERT_TRUE(page->m_headView);
    const auto& items = page->m_contentArray;
    ASSERT_EQ(items.size(), 6u);
    // The first three lines: the picture and "ABC".
    EXPECT_EQ(items[0].contentType, "img");
    // A search that may only match at position 0 is a "starts with" test; a result of 0 means that
    // the prefix is there.
    EXPECT_EQ(items[0].contentStr.rfind("https://web.sandbox.test", 0), 0u) << items[0].contentStr;
    EXPECT_EQ(items[1], (Item { "text", "ABC" }));
    EXPECT_EQ(items[2].contentStr.find("&"), std::string::npos) << "entities deleted";
    EXPECT_NE(items[3].contentStr.find("&amp;"), std::string::npos) << "other entities kept";
    EXPECT_EQ(items[4].contentStr.find("104.png"), std::string::npos) << "the first secure picture of a line";
    EXPECT_EQ(items[5], (Item { "text", " 每天完成远征任务。" }));
    for (const auto& item : items)
        EXPECT_EQ(item.contentStr.find("http://"), std::string::npos);

    // Pictures 165 high, paragraphs as measured, 10 apart, in the header in order.
    ASSERT_EQ(page->m_contentViews.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& view = page->m_contentViews[i];
        EXPECT_EQ(view->superview(), page->m_headView);
        if (items[i].contentType == "img") {
            EXPECT_EQ(view->frame().height(), 165);
        } else {
            auto label = labelIn(*view);
            ASSERT_TRUE(label);
            EXPECT_EQ(label->text().utf8(), items[i].contentStr);
            EXPECT_EQ(view->frame().height(), measured(items[i].contentStr));
        }
        // Each view starts 10 points below the end of the one before it, so a wrong height would
        // also shift the views that follow.
        if (i > 0) {
            EXPECT_DOUBLE_EQ(view->frame().y(), page->m_contentViews[i - 1]->frame().maxY() + 10);
        }
    }
    // With a game the header runs on by the bar's height.
    ASSERT_TRUE(page->m_gameBar);
    // The bar is fixed over the table, so the header needs this extra room for the last paragraph
    // to scroll clear of it.
    EXPECT_DOUBLE_EQ(page->m_headView->frame().height(), page->m_contentViews.back()->frame().maxY() + 10 + page->m_gameBar->frame().height());
    TestSupport::expectRealFlow(peer.server);
}

// The label shows a caption followed by the code, while the pasteboard must receive the code
// alone.
TEST_F(GuidePages, TheCopyButtonPutsTheRawCodeOnThePasteboard)
{
    auto page = openArticle("501");
    ASSERT_TRUE(page->m_codeLab);
    const std::string code = "XHZJ-2024-VIP8";
    EXPECT_EQ(page->m_codeLab->attributedText()->string(), "礼包激活码：" + code);
    bool coloured = false;
    for (const auto& run : page->m_codeLab->attributedText()->runs()) {
        if (run.attributes.color == Gfx::Color::rgb(0x288DFF)) {
            // The caption has 6 characters and the code 14, so the coloured run starts at 6 and is
            // 14 long. The byte size of the code serves as its length because it is plain ASCII.
            EXPECT_EQ(run.range, (Gfx::TextRange { 6, code.size() }));
            coloured = true;
        }
    }
    EXPECT_TRUE(coloured);
    // A known text goes in first, so that the later check cannot pass on something left on the
    // pasteboard.
    Svc::Pasteboard::general().setString(Fnd::Str("before"));
    ASSERT_TRUE(driver->tap(page->m_copyBtn));
    EXPECT_EQ(Svc::Pasteboard::general().string().utf8(), code);
    EXPECT_TRUE(toasted("激活码已复制到剪切板！"));
    TestSupport::expectRealFlow(peer.server);
}

// The tap goes to the install button inside the bar, and the page that opens must carry the
// article's game id, 101.
TEST_F(GuidePages, TheGameBarOpensTheGamesDetailPage)
{
    auto page = openArticle("501");
    ASSERT_TRUE(page->m_gameBar);
    auto& screen = UI::Screen::main();
    EXPECT_EQ(page->m_gameBar->superview(), page->view()) << "fixed over the table";
    EXPECT_EQ(page->m_gameBar->frame().maxY(), screen.height());
    ASSERT_TRUE(driver->tap(page->m_installBtn));
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid.utf8(), "101");
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(GuidePages, WithoutAGameOrACodeThereIsNoBarAndNoCodeBlock)
{
    // Article 502 sends no "gameinfo" and an empty code.
    auto plain = openArticle("502");
    EXPECT_FALSE(plain->m_gameBar);
    EXPECT_FALSE(plain->m_codeLab);
    ASSERT_EQ(plain->m_contentArray.size(), 3u) << "a run of entities only gives nothing";
    // Without a bar the header ends with 20 points in place of the bar's height, after the usual
    // 10 below the last view.
    EXPECT_DOUBLE_EQ(plain->m_headView->frame().height(), plain->m_contentViews.back()->frame().maxY() + 10 + 20);

    // Article 503's code is "(null)": the body starts 56 below the headline.
    auto nullCode = openArticle("503");
    EXPECT_FALSE(nullCode->m_codeLab);
    ASSERT_FALSE(nullCode->m_contentViews.empty());
    auto headline = labelIn(*nullCode->m_headView);
    ASSERT_TRUE(headline);
    // The gap is measured from the bottom of the headline, so it holds for headlines of any number
    // of lines.
    EXPECT_DOUBLE_EQ(nullCode->m_contentViews.front()->frame().y(), headline->frame().maxY() + 56);
    EXPECT_TRUE(nullCode->m_gameBar);

    // An empty dictionary or text as the game, no "content", a code of "": nothing of them.
    for (const char* game : { R"("gameinfo":{})", R"("gameinfo":"")", R"("gameinfo":"12345")" }) {
        SCOPED_TRACE(game);
        // The info part has no "content" key, so the item list must come out empty, and only the
        // game part changes from one round to the next.
        std::string body = std::string(R"({"info":{"title":"t","xiaobian":"x","fabutime":"0","hits":"1","extend_1":""},)") + game + "}";
        peer.server.handlers().add("strategy_info", [body](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(body); });
        auto page = openArticle("1");
        EXPECT_FALSE(page->m_gameBar);
        EXPECT_FALSE(page->m_codeLab);
        EXPECT_TRUE(page->m_contentArray.empty());
    }
    // Longer than five characters in its "%@" text: a bar, as written.
    peer.server.handlers().add("strategy_info", [](Sandbox::HandlerContext&) {
        return Sandbox::Reply::ok(R"({"info":{"title":"t"},"gameinfo":"123456"})");
    });
    EXPECT_TRUE(openArticle("1")->m_gameBar);
    TestSupport::expectRealFlow(peer.server);
}

// Covers the upper limit of a paragraph's height, then the two ways in which an article does not
// arrive.
TEST_F(GuidePages, AParagraphStopsAtAThousandPointsAndARefusalOrFailureBuildsNothing)
{
    // One unbroken run of wide letters, long enough to need far more than 1000 points at this
    // font.
    std::string longText(4000, 'W');
    peer.server.handlers().add("strategy_info", [longText](Sandbox::HandlerContext&) {
        return Sandbox::Reply::ok(R"({"info":{"title":"t","content":"<span style=\"font-family: x;\">)" + longText + R"(</span>"}})");
    });
    auto page = openArticle("1");
    ASSERT_EQ(page->m_contentViews.size(), 1u);
    // The lines that fit in 1000 points; the rest is cut off.
    double height = page->m_contentViews[0]->frame().height();
    // Only whole lines are kept, so the height falls a little short of the limit; the lower bound
    // shows that the text really ran up to it and was not just short.
    EXPECT_LE(height, 1000);
    EXPECT_GT(height, 950);
    EXPECT_EQ(height, measured(longText));

    peer.server.handlers().add("strategy_info", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("文章已删除"); });
    auto refused = openArticle("1", true);
    EXPECT_TRUE(toasted("文章已删除"));
    // The table is missing altogether, not merely empty, so code that touches it has to allow for
    // a page without an article.
    EXPECT_FALSE(refused->m_gameTable) << "nothing is built";
    TestSupport::putReply(peer.server, "strategy_info", TestSupport::ReplyKind::ServerError);
    auto failed = openArticle("1", true);
    EXPECT_FALSE(failed->m_gameTable) << "nor after a failure";
    EXPECT_TRUE(failed->m_contentViews.empty());
    TestSupport::expectRealFlow(peer.server);
}

// Page 1 brings 8 entries and page 2 the last 3, which makes 11. The page number moves on only for
// a page that arrives, even an empty one, so after a refusal or a lost reply the next load-more
// asks for the same page.
TEST_F(GuidePages, TheListPagesByEightAndAFailedPageIsAskedForAgain)
{
    auto page = openList();
    EXPECT_EQ(page->title().utf8(), "福利攻略");
    EXPECT_EQ(newsIds(*page), (std::vector<std::string> { "501", "502", "503", "504", "505", "506", "507", "508" }));
    EXPECT_EQ(fieldOf("strategy_newslist", "pagecount"), std::vector<std::string> { "8" });

    page->m_gameTable->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(page->m_page, 2);
    EXPECT_EQ(page->m_list_arr.size(), 11u);

    // Page 3 refused, then lost in transport: each time it is asked for again.
    peer.server.handlers().add("strategy_newslist", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("稍后再试"); });
    page->m_gameTable->refreshFooter()->beginRefreshing();
    // The transfers finish without the clock moving, so the refusal's toast can still be read.
    finishTransfers();
    EXPECT_TRUE(toasted("稍后再试"));
    EXPECT_EQ(page->m_page, 2);
    TestSupport::putReply(peer.server, "strategy_newslist", TestSupport::ReplyKind::ServerError);
    page->m_gameTable->refreshFooter()->beginRefreshing();
    Fnd::RunLoop::main().runUntilOnlyTransitions();
    EXPECT_EQ(page->m_page, 2);
    peer.server.handlers().add("strategy_newslist", [](Sandbox::HandlerContext&) { return Sandbox::Reply::ok(R"({"list":[]})"); });
    page->m_gameTable->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(page->m_page, 3) << "an empty page counts";
    EXPECT_EQ(page->m_list_arr.size(), 11u);
    // One entry per request sent: pages 1 and 2 arrived, then page 3 was refused, lost, and at
    // last answered with an empty list.
    EXPECT_EQ(fieldOf("strategy_newslist", "page"), (std::vector<std::string> { "1", "2", "3", "3", "3" }));
    TestSupport::expectRealFlow(peer.server);
}

// The page number already reads 2 while page 2 is on its way, so it goes up when the request is
// sent; the test above shows it back at 2 after page 3 fails. A second load-more let through here
// would make it 3.
TEST_F(GuidePages, OnePageRequestAtATimeAndAPullDropsTheRepliesBeforeIt)
{
    auto page = openList();
    TestSupport::putReply(peer.server, "strategy_newslist", TestSupport::ReplyKind::Held);
    page->m_gameTable->refreshFooter()->beginRefreshing();
    // One turn of the loop gets the request going. The reply is held, so the test steps the loop
    // by hand until it is released.
    Fnd::RunLoop::main().runOnce();
    ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
    page->m_gameTable->refreshFooter()->beginRefreshing();
    Fnd::RunLoop::main().runOnce();
    EXPECT_EQ(page->m_page, 2) << "no second load-more while page 2 is on its way";

    // Page 1 and the other pages answer with different ids, so the content of the list tells which
    // reply filled it.
    peer.server.handlers().add("strategy_newslist", [](Sandbox::HandlerContext& context) {
        if (context.request.value("page") == "1")
            return Sandbox::Reply::ok(R"({"strategy_recommend":[],"list":[{"news_id":"9"}]})");
        return Sandbox::Reply::ok(R"({"list":[{"news_id":"late"}]})");
    });
    page->m_gameTable->refreshHeader()->beginRefreshing();
    // The held reply is still out, so the test turns the loop until the refreshed list is in. The
    // deadline is in real time, and if it passes, the assertion after the loop fails instead of
    // the test hanging.
    auto giveUp = std::chrono::steady_clock::now() + TestSupport::realWaitDuration();
    while (newsIds(*page) != std::vector<std::string> { "9" } && std::chrono::steady_clock::now() < giveUp)
        Fnd::RunLoop::main().runOnce();
    ASSERT_EQ(newsIds(*page), std::vector<std::string> { "9" });
    // Page 2 is let go only after the pull has replaced the list. Appending it now would put older
    // entries behind the new first page and leave the page number wrong.
    peer.server.releaseHeld();
    settle();
    EXPECT_EQ(newsIds(*page), std::vector<std::string> { "9" }) << "the late page 2 is dropped";
    EXPECT_EQ(page->m_page, 1);
    // The load-more that was ignored has left no entry between the 2 and the second 1.
    EXPECT_EQ(fieldOf("strategy_newslist", "page"), (std::vector<std::string> { "1", "2", "1" }));
    TestSupport::expectRealFlow(peer.server);
}

// The badge splits the date over three labels: the day with two digits, the year, and the month's
// name, whose font size depends on the name.
TEST_F(GuidePages, DateBadgesShowTheMonthInChinese)
{
    auto page = openList();
    auto cell = std::dynamic_pointer_cast<GameStrategyCell>(page->m_gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    // Article 501: 8 November 2024 in Shanghai.
    EXPECT_EQ(cell->timeLab1->text().utf8(), "08");
    EXPECT_EQ(cell->timeLab2->text().utf8(), "2024");
    EXPECT_EQ(cell->timeLab3->text().utf8(), "十一月");
    EXPECT_EQ(cell->timeLab3->font().size, 8);
    // The same cell given a May article goes back to 10.
    cell->setData(page->m_list_arr[1]);
    EXPECT_EQ(cell->timeLab1->text().utf8(), "09");
    EXPECT_EQ(cell->timeLab3->text().utf8(), "五月");
    EXPECT_EQ(cell->timeLab3->font().size, 10);
    EXPECT_EQ(cell->nameLab->text().utf8(), "龙渊剑歌 门派选择全解析");
    TestSupport::expectRealFlow(peer.server);
}

// The two ways out of the list: a recommendation goes where its own data says, here to collection
// 31, while a row opens the article with its news id.
TEST_F(GuidePages, RecommendationsJumpThroughTheRouterAndRowsOpenTheirArticle)
{
    auto page = openList();
    ASSERT_EQ(page->m_recommend_arr.size(), 3u);
    ASSERT_TRUE(driver->tap(page->m_btn02));
    settle();
    auto collection = std::dynamic_pointer_cast<GameCollectVC>(navigation->topViewController());
    ASSERT_TRUE(collection) << "the second picture's jump is a collection";
    EXPECT_EQ(collection->game_list_id.utf8(), "31");
    navigation->popViewController(false);
    settle();

    // The recommendations sit above the rows, so row 2 is brought to the middle of the table
    // before it is tapped.
    page->m_gameTable->scrollToRowAtIndexPath(UI::IndexPath::forRow(2, 0), UI::TableViewScrollPosition::Middle, false);
    settle();
    auto row = page->m_gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(2, 0));
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver->tap(row));
    settle();
    auto article = std::dynamic_pointer_cast<GameStrategyDetailVC>(navigation->topViewController());
    ASSERT_TRUE(article);
    // Row 2 is the third entry of the first page, which starts 501, 502, 503.
    EXPECT_EQ(article->newsId().utf8(), "503");
    EXPECT_FALSE(article->m_contentArray.empty());
    navigation->popViewController(false);
    settle();

    // One recommendation: the other pictures keep their placeholder and do nothing.
    peer.server.handlers().add("strategy_newslist", [](Sandbox::HandlerContext&) {
        return Sandbox::Reply::ok(R"({"strategy_recommend":[{"pic":"","page_type":"gamelist","param":{"game_list_id":"32"}}],"list":[]})");
    });
    // This second list is pushed on top of the first, and it must still be the top screen after
    // each tap on a button that has no recommendation behind it.
    auto fewer = openList();
    EXPECT_EQ(fewer->img03->image(), UI::Image::named("bt_place_head"));
    for (const auto& button : { fewer->m_btn02, fewer->m_btn03 }) {
        ASSERT_TRUE(driver->tap(button));
        settle();
        EXPECT_EQ(navigation->topViewController(), fewer);
    }
    EXPECT_EQ(fewer->m_gameTable->numberOfRowsInSection(0), 0) << "an empty first page empties the list";
    TestSupport::expectRealFlow(peer.server);
}

}

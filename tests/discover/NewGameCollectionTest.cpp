/*
 * Taps through the new-game collection page and checks what it sends, shows and posts.
 * NewGameCollection seeds five vouchers in the sandbox database and starts the Home tab; its tests
 * then open the page and compare three records: the get_coupon requests received, the statuses
 * held by the page's first game, and the notification states gathered in posted. NewGameCards
 * builds cells and rows straight from JSON to check fonts, labels, heights and scrolling.
 * Animations and the minimum gap between taps run on the run loop's clock, so steps that depend on
 * them advance it by hand.
 */
#include "account/VerifyRealNameVC.h"
#include "kernel/models/GameModel.h"
#include "discover/CommendNewCollectionViewCell.h"
#include "discover/GameCollectNewGameCell.h"
#include "discover/GameCollectNewGameVC.h"
#include "discover/GameStrategyCell.h"
#include "gamedetail/BTGameDetailVC.h"
#include "home/HomeVC.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "tests/channels/ChannelPagesFixture.h"
#include "tests/support/RealFlow.h"
#include "tests/support/RealWait.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Toasts.h"
#include "tests/support/ReplyKind.h"
#include "home/popups/GetSuccessView.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Fnd::Json;

// The new-game list's first game (101) with the vouchers 12 "1", 13 "-1" (none left), 15 "1",
// 20 "10" (demo002 holds it) and 31 "1", under the Home tab.
class NewGameCollection : public ChannelPagesTests::ChannelPagesFixture {
protected:
    // The voucher rows are replaced before startHome, so nothing the app loads can come from the
    // old ones. For uid 10002 they give the statuses in seeded: remain 0 makes 13 "-1", the claim
    // row makes 20 "10", and 12, 15 and 31, with 50 left and no claim, are "1".
    NewGameCollection()
    {
        Fnd::Config::shared().set("net.platformHostSuffixes", Json::array({ "sandbox.test" }));
        sql("DELETE FROM vouchers WHERE gameid = 101");
        sql("INSERT INTO vouchers (coupon_id, gameid, title, amount, use_amount, total, remain, starttime, endtime) VALUES "
            "(12, 101, 'a', '10', '30', 100, 50, 0, 1924991999), (13, 101, 'b', '20', '60', 100, 0, 0, 1924991999), "
            "(15, 101, 'c', '30', '100', 100, 50, 0, 1924991999), (20, 101, 'd', '5', '10', 100, 50, 0, 1924991999), "
            "(31, 101, 'e', '88', '300', 100, 50, 0, 1924991999)");
        sql("INSERT INTO voucher_claims (uid, coupon_id, claimed, expires) VALUES (10002, 20, 0, 0)");
        home = startHome(R"(["1"])");
        // The callback captures this, so its token is kept and handed back in the destructor; a
        // later post would otherwise write into a destroyed fixture. States are appended in the
        // order they are posted, and the tests compare that order exactly.
        couponPosts = Fnd::NotificationCenter::defaultCenter().addObserver("ShowGetCouponSuccessView", nullptr,
            [this](const Fnd::Notification& note) { posted.push_back(note.userInfo["state"].str().utf8()); });
    }
    ~NewGameCollection() override { Fnd::NotificationCenter::defaultCenter().removeObserver(couponPosts); }

    // What lies over every tab after a step: the Home tab's returning-user and claim pop-ups,
    // the download's pop-up and its loader.
    void clearOverlays()
    {
        // Held by value, because the loop takes views out of the very list it would otherwise be
        // walking.
        const auto views = tabs->view()->subviews();
        for (const auto& view : views) {
            if (view->isKindOfClassNamed("UserGoHomeView") || view->isKindOfClassNamed("GetSuccessView")
                || view->isKindOfClassNamed("DownView") || std::dynamic_pointer_cast<UI::WebView>(view))
                view->removeFromSuperview();
        }
    }
    // Callers read gameAry and the table's cells as soon as this returns, so the page is pushed
    // without animation and settled first. The overlays go before the push, so a pop-up from an
    // earlier step does not stay above the new page.
    std::shared_ptr<GameCollectNewGameVC> open()
    {
        clearOverlays();
        auto page = GameCollectNewGameVC::make();
        navigation->pushViewController(page, false);
        settle();
        return page;
    }
    // Null when the table has no cell for the row or the cell has another type. Rows count within
    // section 0, and row 0 is game 101.
    std::shared_ptr<GameCollectNewGameCell> card(GameCollectNewGameVC& page, std::int64_t row)
    {
        return std::dynamic_pointer_cast<GameCollectNewGameCell>(page.gameTable->cellForRowAtIndexPath(UI::IndexPath::forRow(row, 0)));
    }
    // coupon_id → status of the page's first game.
    static std::map<std::string, std::string> states(const GameCollectNewGameVC& page)
    {
        // Keyed by coupon_id, so a comparison does not depend on the order in which the vouchers
        // are listed. With no games the map is empty, which fails the comparison with seeded
        // instead of reading gameAry[0] out of range.
        std::map<std::string, std::string> shown;
        if (page.gameAry.empty())
            return shown;
        for (const auto& voucher : page.gameAry[0]->coupon_list.items())
            shown[voucher["coupon_id"].str().utf8()] = voucher["status"].str().utf8();
        return shown;
    }
    static std::shared_ptr<CommendNewCollectionViewCell> voucherCard(GameCollectNewGameCell& game, std::int64_t item)
    {
        // The strip is laid out before it is asked for a cell, since a cell exists once layout has
        // placed it. Items follow the order of the voucher list: item 1 is voucher 13, item 2 is
        // 15 and item 3 is 20. An item scrolled out of the strip may have no cell, and the result
        // is then null.
        game.m_willPlayCollectView->layoutIfNeeded();
        return std::dynamic_pointer_cast<CommendNewCollectionViewCell>(
            game.m_willPlayCollectView->cellForItemAtIndexPath(UI::IndexPath::forItem(item, 0)));
    }

    std::shared_ptr<HomeVC> home;
    Fnd::NotificationCenter::Token couponPosts {};
    // "0" stands for a claim that went through, "1" for a tap on a voucher the user already holds.
    std::vector<std::string> posted;
    // The statuses as demo002 sees them. For demo001, who has no claim row, voucher 20 is "1"
    // instead.
    const std::map<std::string, std::string> seeded { { "12", "1" }, { "13", "-1" }, { "15", "1" }, { "20", "10" }, { "31", "1" } };
};

TEST_F(NewGameCollection, ClaimAllSendsTheClaimableIdsAndDownloadsOrOpensTheDetailAtOnce)
{
    // The order of the cases matters: the first uses the game's link as the sandbox has it, and
    // the second overwrites it with an empty one that is not put back.
    const struct {
        const char* name;
        const char* link;
        bool opensDetail;
    } cases[] = {
        { "an install link downloads", nullptr, false },
        { "no link opens the detail page", "", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null link means "leave the row alone", which differs from "", the value that clears
        // the link.
        if (c.link)
            sql("UPDATE games SET game_download_url = ? WHERE gameid = 101", { std::string(c.link) });
        logIn("demo002", "demo456");
        auto page = open();
        // Besides checking the seed, this proves on the second pass that the clean-up at the end
        // of the loop undid the first claim.
        ASSERT_EQ(states(*page), seeded);
        auto game = card(*page, 0);
        ASSERT_TRUE(game);
        EXPECT_EQ(game->m_allCouponLab->text().utf8(), "一键全部领取并下载");
        EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(*page->gameTable, UI::IndexPath::forRow(0, 0)).value_or(0), UI::Screen::fitted(332));

        // The claim is held: the download (or the detail page) comes before its answer.
        TestSupport::putReply(peer.server, "get_coupon", TestSupport::ReplyKind::Held);
        ASSERT_TRUE(driver->tap(game->m_getAllCouponBtn));
        // Waits in real time until the sandbox has the request in hand. From here to releaseHeld()
        // the claim is unanswered, so whatever the checks in between find was started by the tap
        // itself and not by the reply.
        ASSERT_TRUE(peer.server.waitForHeld(1, TestSupport::realWaitDuration()));
        // Voucher 13 has none left and 20 is already held, so both are left out of the five.
        // back() reads the latest request, whatever an earlier case sent.
        EXPECT_EQ(fieldOf("get_coupon", "coupon_id").back(), "12,15,31");
        if (c.opensDetail) {
            auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->gameid.utf8(), "101");
        } else {
            EXPECT_TRUE(driver->viewOfClass("DownView", false));
            EXPECT_EQ(navigation->topViewController(), page);
        }
        // Once the answer is let through, the three ids that were sent turn to "10", while 13
        // keeps "-1" and 20 keeps the "10" it had.
        peer.server.releaseHeld();
        settle();

        const std::map<std::string, std::string> claimed { { "12", "10" }, { "13", "-1" }, { "15", "10" }, { "20", "10" }, { "31", "10" } };
        EXPECT_EQ(states(*page), claimed);
        // Three vouchers went out in one request, so there is one post and not three.
        EXPECT_EQ(posted, (std::vector<std::string> { "0" }));
        auto popUp = driver->first<GetSuccessView>(false);
        ASSERT_TRUE(popUp) << "the Home tab shows its pop-up";
        EXPECT_FALSE(popUp->alreadyClaimed());
        // Looked up again, so the checks read the cell the table shows now, even if the claim made
        // it hand out another one.
        game = card(*page, 0);
        EXPECT_EQ(game->m_allCouponLab->text().utf8(), "已全部领取，去下载");
        // With no voucher left at "1" there is nothing to claim, so the button goes while the line
        // stays and changes its text.
        EXPECT_TRUE(game->m_getAllCouponBtn->isHidden());
        EXPECT_EQ(voucherCard(*game, 0)->m_lab_1_4->text().utf8(), "已领取");

        // Reopened, the page shows what the sandbox holds.
        navigation->popToRootViewController(false);
        settle();
        auto again = open();
        EXPECT_EQ(states(*again), claimed);

        // The next case starts from the seeded claims again.
        clearOverlays();
        navigation->popToRootViewController(false);
        // Without this the second pass would compare { "0", "0" } with { "0" }.
        posted.clear();
        // Voucher 20 is spared because its claim belongs to the seed; deleting it too would make
        // the next pass start with "1" for 20 and fail the comparison with seeded.
        sql("DELETE FROM voucher_claims WHERE uid = 10002 AND coupon_id <> 20");
        settle();
    }
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(NewGameCollection, OneVoucherIsClaimedAndAClaimedOneTellsTheHomeTab)
{
    logIn("demo002", "demo456");
    auto page = open();
    auto game = card(*page, 0);
    ASSERT_TRUE(game);
    // The strip shows two vouchers at a time, so items 2 and 3 come into view after one press of
    // the right arrow. The second on the clock lets the scroll end before the card is looked up.
    ASSERT_TRUE(driver->tap(game->m_rightBtn));
    Fnd::RunLoop::main().advance(1);
    auto fifteen = voucherCard(*game, 2);
    ASSERT_TRUE(fifteen);
    ASSERT_TRUE(driver->tap(fifteen->m_claimBtn));
    settle();
    EXPECT_EQ(fieldOf("get_coupon", "coupon_id"), (std::vector<std::string> { "15" }));
    // Starting from a copy of seeded shows that the claim touched voucher 15 and left the other
    // four as they were.
    auto expected = seeded;
    expected["15"] = "10";
    EXPECT_EQ(states(*page), expected);

    // A claimed voucher posts {"state":"1"}; one none is left of toasts.
    clearOverlays();
    // Buttons drop a second tap within 0.2 s, and the strip reuses its cards.
    Fnd::RunLoop::main().advance(0.3);
    game = card(*page, 0);
    // Item 3 is voucher 20, which demo002 has held since the seed. The strip still stands on its
    // second page, so no arrow is needed.
    ASSERT_TRUE(driver->tap(voucherCard(*game, 3)->m_claimBtn));
    ASSERT_TRUE(driver->first<GetSuccessView>(false) && driver->first<GetSuccessView>(false)->alreadyClaimed());
    clearOverlays();
    // Back to the first page, where item 1 is voucher 13, the one with none left.
    ASSERT_TRUE(driver->tap(game->m_leftBtn));
    Fnd::RunLoop::main().advance(1);
    ASSERT_TRUE(driver->tap(voucherCard(*game, 1)->m_claimBtn));
    ChannelFrameTests::ChannelFrameFixture::settle();
    // The "0" comes from claiming 15 and the "1" from tapping 20; the tap on 13 adds nothing here
    // and leaves its mark as the toast.
    EXPECT_EQ(posted, (std::vector<std::string> { "0", "1" }));
    EXPECT_EQ(TestSupport::toastTexts(*window), (std::vector<std::string> { "已领完" }));
    // Still the single request for 15: the taps on 20 and 13 were settled from the statuses the
    // page already had.
    EXPECT_EQ(fieldOf("get_coupon", "coupon_id").size(), 1u);
    TestSupport::expectRealFlow(peer.server);
}

// The claim request does go out for this user; the verification page follows from its answer.
// Until a claim succeeds the page must keep its statuses and post nothing, which the second half
// repeats with refusals that carry different messages.
TEST_F(NewGameCollection, AUserWithoutARealNameGoesToTheVerificationAndRefusalsKeepTheStates)
{
    logIn("demo001", "demo123");
    auto page = open();
    std::map<std::string, std::string> shown = states(*page);
    EXPECT_EQ(shown.at("20"), "1") << "demo001 holds none of them";
    ASSERT_TRUE(driver->tap(card(*page, 0)->m_getAllCouponBtn));
    settle();
    // With 20 unclaimed for this user it joins the list, so four ids are sent where demo002 sends
    // three.
    EXPECT_EQ(fieldOf("get_coupon", "coupon_id"), (std::vector<std::string> { "12,15,20,31" }));
    EXPECT_TRUE(std::dynamic_pointer_cast<VerifyRealNameVC>(navigation->topViewController()));
    EXPECT_EQ(states(*page), shown);
    EXPECT_TRUE(posted.empty());

    // A refusal with an empty or "(null)" message shows nothing; another is toasted.
    navigation->popToViewController(page, false);
    settle();
    clearOverlays();
    for (const char* msg : { "", "(null)", "已过期" }) {
        SCOPED_TRACE(msg);
        // A std::string, so that the comparison below looks at characters and not at pointers, and
        // so that the handler, which stays registered after this pass, can own its copy of the
        // text.
        std::string text = msg;
        peer.server.handlers().add("get_coupon", [text](Sandbox::HandlerContext&) { return Sandbox::Reply::error(text); });
        TestSupport::removeToasts(*window);
        // Moves past the 0.2 s in which a button drops a second tap; without it the next pass
        // could tap the same card in vain.
        Fnd::RunLoop::main().advance(0.3);
        ASSERT_TRUE(driver->tap(voucherCard(*card(*page, 0), 0)->m_claimBtn));
        ChannelFrameTests::ChannelFrameFixture::settle();
        EXPECT_EQ(TestSupport::toastTexts(*window), text == "已过期" ? std::vector<std::string> { "已过期" } : std::vector<std::string> {});
        EXPECT_EQ(states(*page), shown);
    }
    TestSupport::expectRealFlow(peer.server);
}

TEST_F(NewGameCollection, NobodyLoggedInOpensTheLoginAndSendsNothing)
{
    auto page = open();
    // The list loads without a login. It is checked before the tap because an empty list would
    // leave card() with nothing to return.
    ASSERT_FALSE(page->gameAry.empty());
    ASSERT_TRUE(driver->tap(card(*page, 0)->m_getAllCouponBtn));
    settle();
    EXPECT_TRUE(fieldOf("get_coupon", "coupon_id").empty());
    // The login is presented over the tabs, not pushed onto the navigation stack, so it is looked
    // for on tabs.
    EXPECT_TRUE(tabs->presentedViewController()) << "the login flow";
    TestSupport::expectRealFlow(peer.server);
}

// The game card outside a page: the "￥" badge and the voucher strip's arrows.
class NewGameCards : public testing::Test {
protected:
    // Builds a card with the given number of claimable vouchers, numbered from 40: three give 40,
    // 41 and 42. The strip is laid out before the cell is returned, so that its cards can be
    // looked up and its arrows have a content width to scroll over.
    std::shared_ptr<GameCollectNewGameCell> cellWith(std::size_t vouchers, const char* amount = "128")
    {
        Json list = Json::array();
        for (std::size_t i = 0; i < vouchers; ++i)
            list.pushBack(Json::object({ { "coupon_id", Json(std::to_string(40 + i)) }, { "status", "1" }, { "amount", "10" } }));
        auto cell = GameCollectNewGameCell::initWithReuseIdentifier("GameCollectNewGameCell");
        cell->setGameModel(GameModel::modelWithDict(
            Json::object({ { "gameid", "101" }, { "gamename", "星河战纪" }, { "coupon_amount", amount }, { "coupon_list", list } })));
        cell->m_willPlayCollectView->layoutIfNeeded();
        return cell;
    }
    // Taps an arrow and lets the strip's scroll animation end.
    static void press(const std::shared_ptr<UI::Button>& arrow)
    {
        // Sends the button's action directly, since the cell here is in no page that a driver
        // could tap. Checks in the middle of a scroll must send the action themselves, because
        // this runs the clock to the end of it.
        arrow->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
        Fnd::RunLoop::main().advance(1);
    }

    TestSupport::TestEnvironment environment;
};

TEST_F(NewGameCards, TheAmountFontsFollowTheTextLength)
{
    auto fit = [](double value) { return UI::Screen::fitted(value); };
    // The total's font holds at 17 up to four characters and bottoms out at 10 from seven. The
    // voucher's is not a plain descent: one character gets 18, two jump to 30, and from there it
    // shrinks back to 18.
    const struct {
        std::size_t characters;
        double total;
        double voucher;
    } cases[] = { { 1, 17, 18 }, { 2, 17, 30 }, { 3, 17, 28 }, { 4, 17, 26 }, { 5, 15, 23 }, { 6, 12, 20 }, { 7, 10, 18 }, { 8, 10, 18 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.characters);
        EXPECT_EQ(GameCollectNewGameCell::totalFont(c.characters), Gfx::Font::boldSystem(fit(c.total)));
        EXPECT_EQ(CommendNewCollectionViewCell::amountFont(c.characters), Gfx::Font::boldSystem(fit(c.voucher)));
    }
    // The "￥" counts towards the length: "1288" has four digits but five characters with the sign,
    // hence 15 and not 17. Likewise "12888" is measured as six and gets 12.
    const struct {
        const char* amount;
        double size;
    } badges[] = { { "128", 17 }, { "1288", 15 }, { "12888", 12 }, { "1288888", 10 } };
    for (const auto& badge : badges) {
        SCOPED_TRACE(badge.amount);
        auto cell = cellWith(2, badge.amount);
        EXPECT_EQ(cell->m_allCouponNumLab->font(), Gfx::Font::boldSystem(fit(badge.size)));
        EXPECT_EQ(cell->m_allCouponNumLab->text().utf8(), std::string("￥") + badge.amount);
    }
}

// A voucher card's state by "status" on one reused card; any other value leaves the last look.
TEST_F(NewGameCards, TheVoucherCardShowsItsStateByStatus)
{
    auto game = cellWith(1);
    auto card = std::dynamic_pointer_cast<CommendNewCollectionViewCell>(
        game->m_willPlayCollectView->cellForItemAtIndexPath(UI::IndexPath::forItem(0, 0)));
    ASSERT_TRUE(card);
    // The rows run in order on the same card, and the last one leans on that: "2" shows 已领取
    // because the numeric 10 before it left that look. Placed after a "1" it would show 领取. The
    // numeric 1 and 10 each follow a row with the opposite look, which shows that numbers are read
    // like their strings.
    const struct {
        Json status;
        const char* text;
        std::uint32_t colour;
        double size;
        const char* picture;
    } cases[] = {
        { Json("10"), "已领取", 0x999999, 10, "homeCouponImg_0" },
        { Json("1"), "领取", 0x288DFF, 12, "homeCouponImg_1" },
        { Json("0"), "领取", 0x288DFF, 12, "homeCouponImg_1" },
        { Json("-1"), "已领完", 0x999999, 10, "homeCouponImg_0" },
        { Json(1), "领取", 0x288DFF, 12, "homeCouponImg_1" },
        { Json::missing(), "领取", 0x288DFF, 12, "homeCouponImg_1" },
        { Json(10), "已领取", 0x999999, 10, "homeCouponImg_0" },
        { Json("2"), "已领取", 0x999999, 10, "homeCouponImg_0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.description());
        Json voucher = Json::object({ { "coupon_id", "40" }, { "amount", "10" } });
        // A missing status leaves the key out of the voucher altogether, as in a record that has
        // no such field.
        if (!c.status.isMissing())
            voucher.set("status", c.status);
        card->setCouponDict(voucher);
        EXPECT_FALSE(card->CouponView1->isHidden());
        EXPECT_EQ(card->m_lab_1_4->text().utf8(), c.text);
        EXPECT_EQ(card->m_lab_1_4->textColor(), Gfx::Color::rgb(c.colour));
        EXPECT_EQ(card->m_lab_1_4->font(), Gfx::Font::system(UI::Screen::fitted(c.size)));
        EXPECT_EQ(card->CouponView1->image(), UI::Image::named(c.picture));
    }
}

// The game card by its vouchers' states and its game type: the claim-all line, its button and the
// download title, on one reused card.
TEST_F(NewGameCards, TheClaimAllLineFollowsTheClaimableVouchersAndTheButtonTheType)
{
    // One voucher at "1", as text or number, is enough for the claim-all line and button. "0" and
    // an absent status do not count here, although a single voucher card shows 领取 for them. An
    // empty or absent list hides the line, yet its text is still set. Type 3 gives 开始; types 1, 2
    // and 4 and a record without a type give 下载.
    const struct {
        const char* record;
        bool strip;
        const char* line;
        bool claimAll;
        const char* download;
    } cases[] = {
        { R"({"game_type":3,"coupon_list":[{"status":"10"},{"status":"1"}]})", true, "一键全部领取并下载", true, "开始" },
        { R"({"game_type":2,"coupon_list":[{"status":"10"},{"status":"-1"}]})", true, "已全部领取，去下载", false, "下载" },
        { R"({"game_type":1,"coupon_list":[{"status":1}]})", true, "一键全部领取并下载", true, "下载" },
        { R"({"coupon_list":[{"status":"0"},{}]})", true, "已全部领取，去下载", false, "下载" },
        { R"({"game_type":3,"coupon_list":[]})", false, "已全部领取，去下载", false, "开始" },
        { R"({"game_type":4})", false, "已全部领取，去下载", false, "下载" },
    };
    auto cell = GameCollectNewGameCell::initWithReuseIdentifier("GameCollectNewGameCell");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        // Reusing the cell means each record must undo the one before: the button hidden by the
        // second record has to come back for the third.
        cell->setGameModel(GameModel::modelWithDict(Json::parse(c.record)));
        EXPECT_EQ(cell->m_allCouponLab->isHidden(), !c.strip);
        EXPECT_EQ(cell->m_allCouponLab->text().utf8(), c.line);
        EXPECT_EQ(cell->m_allCouponLab->font(), Gfx::Font::boldSystem(UI::Screen::fitted(12)));
        EXPECT_EQ(cell->m_getAllCouponBtn->isHidden(), !c.claimAll);
        EXPECT_EQ(cell->downLab->currentTitle().utf8(), c.download);
    }
}

// A row is taller only when its game has vouchers to show: a list with entries.
TEST_F(NewGameCards, ARowIsTallerOnlyWithVouchersToShow)
{
    auto page = GameCollectNewGameVC::make();
    auto table = UI::TableView::make();
    // The strip accounts for 66 points, 332 against 266. An empty string in place of the list
    // counts as no vouchers, while an entry without a status is enough for the taller row.
    const std::pair<const char*, double> cases[] = {
        { "{}", 266 }, { R"({"coupon_list":[]})", 266 }, { R"({"coupon_list":""})", 266 }, { R"({"coupon_list":[{"id":"1"}]})", 332 },
    };
    // The games are put into gameAry by hand, so the heights are computed without loading the
    // page; row i then belongs to case i.
    for (const auto& [record, height] : cases)
        page->gameAry.push_back(GameModel::modelWithDict(Fnd::Json::parse(record)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(*table, UI::IndexPath::forRow(static_cast<std::int64_t>(i), 0)).value_or(0),
            UI::Screen::fitted(cases[i].second));
    }
}

// The date badge sits on the picture's top-left corner.
TEST_F(NewGameCards, TheGuideRowsDateBadgeSitsOnThePicturesCorner)
{
    auto row = GameStrategyCell::initWithReuseIdentifier("GameStrategyCell");
    // Frame origins are relative to the parent view, so this comparison relies on both views
    // having the same parent.
    EXPECT_EQ(row->dateView->frame().origin, row->headImg->frame().origin);
}

TEST_F(NewGameCards, TheArrowsPageTwoVouchersAtATimeAndStopAtTheEnd)
{
    auto cell = cellWith(4);
    const double w = cell->m_willPlayCollectView->frame().width();
    // Pages count in single vouchers, while the strip is two wide: with four vouchers the last
    // start position is 4 - 2 = 2, and an offset of w corresponds to curPage 2.
    EXPECT_EQ(cell->maxPage, 2);
    press(cell->m_rightBtn);
    EXPECT_EQ(cell->curPage, 2);
    EXPECT_DOUBLE_EQ(cell->m_willPlayCollectView->contentOffset().x, w);
    press(cell->m_rightBtn);
    EXPECT_EQ(cell->curPage, 2) << "maxPage";
    EXPECT_DOUBLE_EQ(cell->m_willPlayCollectView->contentOffset().x, w) << "the second page stays";
    press(cell->m_leftBtn);
    EXPECT_EQ(cell->curPage, 0);
    EXPECT_DOUBLE_EQ(cell->m_willPlayCollectView->contentOffset().x, 0);

    // Three: the right arrow scrolls (not jumps) to the end, half a page on; the stop reads curPage from it.
    cell = cellWith(3);
    // Sent directly instead of through press(), which would run past the moment being checked.
    // After 0.05 s the offset must still be short of w / 2; a jump would already be there.
    cell->m_rightBtn->sendActionsForControlEvents(UI::ControlEventTouchUpInside);
    Fnd::RunLoop::main().advance(0.05);
    EXPECT_LT(cell->m_willPlayCollectView->contentOffset().x, w / 2) << "on its way";
    Fnd::RunLoop::main().advance(1);
    // Three cards are 1.5 w wide and the strip shows w, so the scroll can go no further than w /
    // 2, which is one voucher on.
    EXPECT_DOUBLE_EQ(cell->m_willPlayCollectView->contentOffset().x, w / 2);
    EXPECT_EQ(cell->curPage, 1);
    press(cell->m_leftBtn);
    // From 1 a step of two to the left would give -1, so the page stops at 0.
    EXPECT_EQ(cell->curPage, 0);
    EXPECT_DOUBLE_EQ(cell->m_willPlayCollectView->contentOffset().x, 0);

    // One voucher, or none: nothing to scroll to.
    for (std::size_t count : { 1u, 0u }) {
        // The content is no wider than the strip here, so both arrows must leave the offset at 0
        // instead of pushing it out of range.
        cell = cellWith(count);
        press(cell->m_rightBtn);
        press(cell->m_leftBtn);
        EXPECT_EQ(cell->curPage, 0);
        EXPECT_DOUBLE_EQ(cell->m_willPlayCollectView->contentOffset().x, 0);
    }
}

}

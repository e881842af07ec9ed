// The coupon centre's cells on their own: the count-down boxes, the end of a count-down, the
// timer's life, the opening date and the states each cell draws; the game voucher row's amount.
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Timer.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "tests/support/Driver.h"
#include "tests/support/TestEnvironment.h"
#include "welfare/CardModel.h"
#include "welfare/CouponCell.h"
#include "welfare/GoodVoucherBannerCell.h"
#include "welfare/GoodVoucherCell.h"
#include "welfare/GoodVoucherCellDelegate.h"
#include "welfare/GoodVoucherCell_1.h"
#include "welfare/GoodVoucherIntegralCell.h"
#include "welfare/GoodVoucherVipCell.h"
#include "welfare/VoucherTicket.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using Boxes = std::array<std::string, 3>;

// Stands in for the list that owns the cells and tallies the end-of-count-down calls, so a test
// can tell one call from none or several. The tests keep it in a local shared pointer for as long
// as the cell may call it.
class EndCounter : public GoodVoucherCellDelegate {
public:
    void timeEndUpdateList() override { ++ends; }
    int ends { 0 };
};

// Gives every test a visible window with a driver that moves time. The environment is declared
// first, so it is built before the window and driver and destroyed after them; keep that order
// when adding members.
class VoucherCells : public testing::Test {
protected:
    VoucherCells()
    {
        window = UI::Window::make();
        window->makeKeyAndVisible();
        driver = std::make_unique<TestSupport::Driver>(window);
    }
    // Makes a cell and puts it into the window at once. The count-down tests rely on this, because
    // they check that the cell has left its superview, which says nothing about a cell that never
    // had one.
    template <class Cell>
    std::shared_ptr<Cell> cell(const char* identifier)
    {
        auto made = BaseTableViewCell::makeWithReuseIdentifier<Cell>(identifier);
        window->addSubview(made);
        return made;
    }
    static std::int64_t now() { return Fnd::Clock::main().wallSeconds(); }
    // Builds the reply for one voucher. Times are absolute wall seconds, while status, amount and
    // the two counts are strings. The fixed counts, 3 taken of 10, are what the ring's 30% and 0.3
    // in the state test come from.
    static Fnd::Json voucher(std::int64_t begin, std::int64_t end, const char* status, const char* amount = "8")
    {
        return Fnd::Json::object({ { "begintime", begin }, { "endtime", end }, { "status", status }, { "amount", amount },
            { "use_cdt", "满30元可用" }, { "coupon_name", "全场通用券" }, { "range", "全部游戏" }, { "get_count", "3" }, { "total_count", "10" } });
    }
    // Reads the boxes in the order hours, minutes, seconds, as text, so that padding such as "00"
    // against "0" is part of each comparison.
    template <class Cell>
    static Boxes boxes(const Cell& cell)
    {
        return { cell.m_time[0]->text().utf8(), cell.m_time[1]->text().utf8(), cell.m_time[2]->text().utf8() };
    }

    TestSupport::TestEnvironment environment;
    std::shared_ptr<UI::Window> window;
    std::unique_ptr<TestSupport::Driver> driver;
};

// Below a minute the hours and minutes read "00"; from a minute on, minutes and seconds have no
// padding, so 60 gives "00", "1", "0" and 3661 = 3600 + 60 + 1 gives "1", "1", "1". Hours do not
// roll over into days: 360000 / 3600 shows as 100.
TEST_F(VoucherCells, CountDownBoxesOfBothLimitedTimeCells)
{
    struct Case {
        std::int64_t left;
        Boxes shown;
    };
    const Case cases[] = {
        { 59, { "00", "00", "59" } },
        { 60, { "00", "1", "0" } },
        { 61, { "00", "1", "1" } },
        { 3599, { "00", "59", "59" } },
        { 3600, { "1", "0", "0" } },
        { 3661, { "1", "1", "1" } },
        { 360000, { "100", "0", "0" } },
    };
    auto limited = cell<GoodVoucherCell>("GoodVoucherCell");
    auto spare = cell<GoodVoucherCell_1>("GoodVoucherCell_1");
    for (const auto& [left, shown] : cases) {
        SCOPED_TRACE(left);
        // The argument is the moment counted down to, not the time left, so the wanted remainder
        // is added to the current time.
        limited->ll_timeWithSecond(now() + left);
        spare->ll_timeWithSecond(now() + left);
        EXPECT_EQ(boxes(*limited), shown);
        EXPECT_EQ(boxes(*spare), shown);
    }
    // A target below 1000 leaves the boxes as they were.
    limited->ll_timeWithSecond(999);
    // The second cell is checked through setConfigWithSecond rather than ll_timeWithSecond, so the
    // same lower bound is pinned on both ways in.
    spare->setConfigWithSecond(999);
    // These values are left over from the last row of the table, 360000 seconds. Adding a row
    // after it or reordering the table changes what has to be expected here.
    EXPECT_EQ(boxes(*limited), (Boxes { "100", "0", "0" }));
    EXPECT_EQ(boxes(*spare), (Boxes { "100", "0", "0" }));
}

// Follows a count-down of two ticks to its end: the first tick draws one second left, the second
// reaches the target, tells the delegate, takes the cell out of the window and drops the timer.
// Three further seconds must bring no second call.
TEST_F(VoucherCells, CountDownEndsOnceAndTheCellLeaves)
{
    auto counter = std::make_shared<EndCounter>();
    auto limited = cell<GoodVoucherCell>("GoodVoucherCell");
    limited->delegate = counter;
    // The count-down runs to the opening time, two seconds ahead, and not to the end time a
    // hundred seconds ahead; otherwise the second tick below would not end it.
    limited->setDict(voucher(now() + 2, now() + 100, "1"));
    ASSERT_TRUE(limited->_timer);
    EXPECT_EQ(boxes(*limited), (Boxes { "00", "00", "00" })) << "unchanged until the first tick";
    driver->advance(1);
    EXPECT_EQ(boxes(*limited), (Boxes { "00", "00", "01" }));
    driver->advance(1);
    EXPECT_EQ(counter->ends, 1);
    EXPECT_FALSE(limited->superview());
    EXPECT_FALSE(limited->_timer);
    driver->advance(3);
    EXPECT_EQ(counter->ends, 1);
    // Without a timer a reached target does nothing.
    window->addSubview(limited);
    // The cell was put back into the window just before, so the superview check can show whether
    // this call removes it. Its timer has been gone since the first end, and the count of calls
    // has to stay at 1.
    limited->ll_timeWithSecond(now() - 1);
    EXPECT_EQ(counter->ends, 1);
    EXPECT_TRUE(limited->superview());
}

// Leaving the superview stops the timer and setDict starts it again; the timer does not keep
// its cell.
TEST_F(VoucherCells, TimerLivesWhileTheCellIsShown)
{
    auto limited = cell<GoodVoucherCell>("GoodVoucherCell");
    limited->setDict(voucher(now() + 100, now() + 200, "1"));
    // A weak pointer is needed here: a shared one would keep the timer alive, and the check below
    // could no longer tell a released timer from one that was merely stopped.
    std::weak_ptr<Fnd::Timer> first = limited->_timer;
    ASSERT_FALSE(first.expired());
    limited->removeFromSuperview();
    EXPECT_FALSE(limited->_timer);
    EXPECT_TRUE(first.expired()) << "invalidated and released";
    window->addSubview(limited);
    limited->setDict(voucher(now() + 100, now() + 200, "1"));
    ASSERT_TRUE(limited->_timer);
    // A voucher that is open stops it.
    limited->setDict(voucher(now() - 1, now() + 200, "1"));
    // Opening was a second ago, so there is nothing left to count down to, although the voucher
    // itself runs for another 200 seconds.
    EXPECT_FALSE(limited->_timer);

    // A cell let go while it counts down takes its timer with it.
    limited->setDict(voucher(now() + 100, now() + 200, "1"));
    std::weak_ptr<Fnd::Timer> timer = limited->_timer;
    // Both objects are watched weakly. Once the cell is out of the window and the local pointer is
    // cleared, a timer that owned its cell would keep the two alive in a ring and this pointer
    // would not expire.
    std::weak_ptr<GoodVoucherCell> weakCell = limited;
    limited->removeFromSuperview();
    limited = nullptr;
    EXPECT_TRUE(weakCell.expired()) << "the timer holds its cell weakly";
    EXPECT_TRUE(timer.expired());
}

// An afternoon hour is used because a twelve-hour format would print 02:00 where 14:00 is
// expected. The label of the cell and the static formatters of both limited-time cells must agree
// on the text.
TEST_F(VoucherCells, OpeningDateIsOnTheTwentyFourHourClock)
{
    // 14:00 of 2024-03-01 in UTC+8.
    const std::int64_t two = 1709222400 + 14 * 3600;
    // Sets the clock to 12:00 of the same day, two hours ahead of the opening, so the voucher is
    // not open yet and the cell prints its opening date in the third line.
    Fnd::Clock::main().setWallTime(static_cast<double>(two - 7200));
    auto limited = cell<GoodVoucherCell>("GoodVoucherCell");
    limited->setDict(voucher(two, two + 3600, "1"));
    EXPECT_EQ(limited->m_content3->text().utf8(), "·03月01日 14:00开始领取");
    EXPECT_EQ(GoodVoucherCell::getDateStrig(two), "03月01日 14:00");
    EXPECT_EQ(GoodVoucherCell_1::getDateStrig(two), "03月01日 14:00");
}

// The vouchers in the table opened ten seconds ago, so status and end time decide the look. One
// cell goes through the rows in turn, which also shows that a later state undoes what an earlier
// one had shown, such as the claimed text in the ring.
TEST_F(VoucherCells, LimitedTimeCellStatesWhenOpen)
{
    auto limited = cell<GoodVoucherCell>("GoodVoucherCell");
    const std::int64_t t = now();
    // The ring and the stamp exclude each other, so one flag covers both. The percentage stands
    // for its caption too, and progress is compared just for rows that show the ring.
    struct Case {
        Fnd::Json dict;
        bool ring;
        const char* percent; // nullptr: hidden
        bool claimed;
        const char* pill; // nullptr: hidden
        const char* picture;
        double progress;
    };
    Fnd::Json noStock = voucher(t - 10, t + 100, "1");
    // With 3 taken of a total of 0 there is no ratio to work out; the cell has to show 0% and an
    // empty ring instead of dividing by zero.
    noStock.set("total_count", "0");
    // Status 1 can be claimed and shows 3 / 10 as 30%. Status 10 is claimed: the ring stays but is
    // empty, with its centre text in place of the percentage. Status -1 gives the stamp, and so
    // does a voucher that ended a second ago even though its status is still 1.
    const Case cases[] = {
        { voucher(t - 10, t + 100, "1"), true, "30%", false, "立即领取", "voucherCellBg", 0.3 },
        { noStock, true, "0%", false, "立即领取", "voucherCellBg", 0 },
        { voucher(t - 10, t + 100, "10"), true, nullptr, true, "我的礼券", "voucherCellBg", 0 },
        { voucher(t - 10, t + 100, "-1"), false, nullptr, false, nullptr, "voucherCellBg_0", 0 },
        { voucher(t - 10, t - 1, "1"), false, nullptr, false, nullptr, "voucherCellBg_0", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dict.dump());
        limited->setDict(c.dict);
        EXPECT_EQ(!limited->m_circle->isHidden(), c.ring);
        EXPECT_EQ(!limited->m_Img0->isHidden(), !c.ring) << "the stamp";
        EXPECT_EQ(!limited->m_circle->valueLabel()->isHidden(), c.percent != nullptr);
        EXPECT_EQ(!limited->m_circle->captionLabel()->isHidden(), c.percent != nullptr);
        EXPECT_EQ(!limited->m_circle->centreLabel()->isHidden(), c.claimed);
        if (c.percent) {
            EXPECT_EQ(limited->m_circle->valueLabel()->text().utf8(), c.percent);
        }
        if (c.ring) {
            EXPECT_DOUBLE_EQ(limited->m_circle->progress(), c.progress);
        }
        EXPECT_EQ(!limited->m_pill.view->isHidden(), c.pill != nullptr);
        if (c.pill) {
            EXPECT_EQ(limited->m_pill.text->text().utf8(), c.pill);
        }
        EXPECT_EQ(limited->m_bgImg->image(), UI::Image::named(c.picture));
        EXPECT_TRUE(limited->m_tip->isHidden());
    }
    // A not-yet-open voucher without a status shows the count-down and keeps the texts.
    Fnd::Json bare = voucher(t + 100, t + 200, "1");
    // An empty status is treated as missing data: the count-down appears since opening is 100
    // seconds away, but the new name is not taken over.
    bare.set("status", "");
    bare.set("coupon_name", "另一张");
    limited->setDict(bare);
    EXPECT_FALSE(limited->m_tip->isHidden());
    EXPECT_TRUE(limited->m_circle->isHidden());
    // This name comes from the vouchers of the table above, not from the one just set, whose name
    // is 另一张.
    EXPECT_EQ(limited->m_content1->text().utf8(), "全场通用券");
}

// Both sides of each step are tried: 99 is drawn at 48, 100 and 999 at 32, and 1000 at 26, so that
// longer amounts still fit. The limited-time cell and the member cell must use the same steps.
TEST_F(VoucherCells, AmountFontsChangeAtOneHundredAndOneThousand)
{
    auto limited = cell<GoodVoucherCell>("GoodVoucherCell");
    auto member = cell<GoodVoucherVipCell>("GoodVoucherVipCell");
    // The ticket's scale. The cells multiply their font sizes by it, so the expected sizes are
    // written unscaled and multiplied in the checks.
    const double s = VoucherTicket::geometry().s;
    const std::pair<const char*, double> cases[] = { { "99", 48 }, { "100", 32 }, { "999", 32 }, { "1000", 26 } };
    for (const auto& [amount, size] : cases) {
        SCOPED_TRACE(amount);
        limited->setDict(voucher(now() - 1, now() + 10, "1", amount));
        member->setDict(voucher(now() - 1, now() + 10, "1", amount));
        EXPECT_DOUBLE_EQ(limited->m_label1->font().size, size * s);
        EXPECT_DOUBLE_EQ(member->m_label1->font().size, size * s);
        EXPECT_EQ(limited->m_label1->text().utf8(), std::string("￥") + amount);
    }
}

// The game voucher row's amount label is as wide as its text, never wider than W - 110, even
// for an amount with no place to break.
TEST_F(VoucherCells, GameVoucherAmountStaysWithinItsWidth)
{
    auto row = cell<CouponCell>(CouponCell::reuseIdentifier);
    const double limit = UI::Screen::main().width() - 110;
    const std::string thirtyDigits = "123456789012345678901234567890";
    // The list holds plain character pointers so that its elements share one type, which is why
    // the long amount goes in through c_str(); the string it points into outlives the loop.
    for (const std::string amount : { "5", "1000", "12345678901234", thirtyDigits.c_str() }) {
        SCOPED_TRACE(amount);
        row->setCardModel(CardModel::modelWithDict(Fnd::Json::object({ { "amount", amount }, { "use_cdt", "满30元可用" }, { "status", 1 } })));
        const std::string text = "￥" + amount;
        // The expected width is measured apart from the label, with the currency sign included and
        // in the bold system font of size 29. If the row changes its font, this has to follow.
        const double width = Gfx::TextLayout::measure(text, Gfx::Font::boldSystem(29), { 0, 0 }).width;
        EXPECT_LE(row->numLab()->frame().width(), limit);
        EXPECT_GT(row->numLab()->frame().width(), 0);
        // An exact width is asked for just where the text fits. For longer amounts the upper bound
        // above is the rule, and the check after this one makes sure the label still holds the
        // whole text.
        if (width <= limit) {
            EXPECT_DOUBLE_EQ(row->numLab()->frame().width(), width);
        }
        EXPECT_EQ(row->numLab()->attributedText()->string(), text);
    }
}

// The game voucher row's button by status: 1 red "领取", -1 grey "已领完", 10 grey "已领取";
// any other status leaves the button as the row last showed it.
TEST_F(VoucherCells, GameVoucherButtonByStatus)
{
    auto row = cell<CouponCell>(CouponCell::reuseIdentifier);
    auto model = [](int status) {
        return CardModel::modelWithDict(Fnd::Json::object({ { "amount", "5" }, { "use_cdt", "满30元可用" }, { "status", status } }));
    };
    // The first status sets the look the row starts from and the second is the one under test. For
    // a status the row does not know, the first therefore decides the expected title and colour.
    struct Case {
        int before;
        int status;
        const char* title;
        std::uint32_t colour;
    };
    // The first three rows start from a different look, so the button must really change. The
    // others use unknown statuses and must keep the look: 11 after 10 still reads 已领取, and -2
    // after -1 still reads 已领完.
    const Case cases[] = {
        { 10, 1, "领取", 0xFF4343 },
        { 1, -1, "已领完", 0xB1B2B3 },
        { 1, 10, "已领取", 0xB1B2B3 },
        { 1, 0, "领取", 0xFF4343 },
        { 1, 2, "领取", 0xFF4343 },
        { 10, 11, "已领取", 0xB1B2B3 },
        { -1, -2, "已领完", 0xB1B2B3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // One row serves all the cases, so this first model also clears away what the case before
        // it left on the button.
        row->setCardModel(model(c.before));
        row->setCardModel(model(c.status));
        EXPECT_EQ(row->getBtn()->currentTitle().utf8(), c.title);
        EXPECT_EQ(row->getBtn()->backgroundColor(), Gfx::Color::rgb(c.colour));
    }
}

// An end time in the past wins over the status: a voucher claimed with status 10 reads 已过期 once it
// has ended. Within its dates, 1 can be claimed and 10 is claimed, while -1, 0 and 2 all read 已领完
// with the pill hidden.
TEST_F(VoucherCells, MemberCellStates)
{
    auto member = cell<GoodVoucherVipCell>("GoodVoucherVipCell");
    const std::int64_t t = now();
    // The text is compared even for a hidden pill, since the label keeps its text. The gold flag
    // matters just for rows whose pill is shown.
    struct Case {
        Fnd::Json dict;
        bool pill;
        bool gold; // else grey
        const char* text;
        const char* picture;
    };
    const Case cases[] = {
        { voucher(t - 10, t - 1, "1"), false, false, "已过期", "voucherCellBg_0" },
        { voucher(t - 10, t + 10, "1"), true, true, "领取", "voucherCellVipBg" },
        { voucher(t - 10, t + 10, "10"), true, false, "已领取", "voucherCellVipBg" },
        { voucher(t - 10, t + 10, "-1"), false, false, "已领完", "voucherCellBg_0" },
        { voucher(t - 10, t + 10, "0"), false, false, "已领完", "voucherCellBg_0" },
        { voucher(t - 10, t + 10, "2"), false, false, "已领完", "voucherCellBg_0" },
        { voucher(t - 10, t - 1, "10"), false, false, "已过期", "voucherCellBg_0" },
        { voucher(t + 10, t + 20, "1"), true, false, "已过期", "voucherCellVipBg" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dict.dump());
        member->setDict(c.dict);
        EXPECT_EQ(!member->m_pill.view->isHidden(), c.pill);
        EXPECT_EQ(member->m_pill.text->text().utf8(), c.text);
        EXPECT_EQ(member->m_bgImg->image(), UI::Image::named(c.picture));
        if (c.pill) {
            // The pill's left end: gold 0xF1C973 or grey 0xDDDDDD.
            const auto pill = UI::ViewRenderer::render(*member->m_pill.view);
            // Half the height in from the left and from the top is the centre of the pill's round
            // left end, which keeps the sample inside the shape and off the edge.
            const auto left = pill.rgba(pill.height() / 2, pill.height() / 2);
            // Blue separates the two colours well: gold has 0x73 = 115 and grey 0xDD = 221, so 160
            // lies between them.
            EXPECT_EQ(left.b < 160, c.gold) << int(left.r) << "," << int(left.g) << "," << int(left.b);
        }
    }
    // Open without a status: the cell keeps what it last showed.
    member->setDict(voucher(t - 10, t + 10, "10"));
    // The text "(null)" counts as no status, just like an empty one. The amount 99 is sent along
    // to show that the whole voucher is passed over: the label still reads 8 from the claimed
    // voucher before it.
    for (const char* status : { "", "(null)" }) {
        member->setDict(voucher(t - 10, t + 10, status, "99"));
        EXPECT_EQ(member->m_pill.text->text().utf8(), "已领取") << status;
        EXPECT_FALSE(member->m_pill.view->isHidden()) << status;
        EXPECT_EQ(member->m_label1->text().utf8(), "￥8") << status;
    }
}

// The price font steps down with the number of digits, 20 for three, 17 for four and 14 for five,
// each times the ticket's scale. The scope line and the state of the pill are then checked on the
// same cell.
TEST_F(VoucherCells, PointsCellPriceScopeAndStock)
{
    auto points = cell<GoodVoucherIntegralCell>("GoodVoucherIntegralCell");
    const double s = VoucherTicket::geometry().s;
    auto dict = [](const char* integral, const char* goods, const char* game, const char* got, const char* total) {
        return Fnd::Json::object({ { "begintime", "0" }, { "status", "1" }, { "amount", "5" }, { "integral", integral }, { "goods_type", goods },
            { "game_type", game }, { "user_limit_count", "3" }, { "get_count", got }, { "total_count", total } });
    };
    const std::pair<const char*, double> prices[] = { { "999", 20 }, { "1000", 17 }, { "9999", 17 }, { "10000", 14 } };
    for (const auto& [integral, size] : prices) {
        points->setDict(dict(integral, "1", "0", "0", "10"));
        EXPECT_DOUBLE_EQ(points->m_imtegralLabel->font().size, size * s) << integral;
        EXPECT_EQ(points->m_imtegralLabel->text().utf8(), std::string(integral) + "积分");
    }
    struct Scope {
        const char* goods;
        const char* game;
        const char* line;
    };
    // With goods type 1 the line does not depend on a matching game type. With type 2 the game
    // type picks the wording: 3, 2 and 1 give H5, 折扣 and BT. Type 4 leaves the line empty.
    const Scope scopes[] = {
        { "1", "3", "·任意游戏(特殊游戏除外)" },
        { "2", "3", "·H5游戏通用（特殊游戏除外）" },
        { "2", "2", "·折扣游戏通用（特殊游戏除外）" },
        { "2", "1", "·BT游戏通用（特殊游戏除外）" },
        { "3", "1", "3" },
        { "4", "1", "" },
    };
    for (const auto& [goods, game, line] : scopes) {
        points->setDict(dict("80", goods, game, "0", "10"));
        EXPECT_EQ(points->m_content2->text().utf8(), line) << goods << "/" << game;
    }
    // The number is the user_limit_count of 3 that the helper puts into every voucher, so one
    // check after the loop is enough.
    EXPECT_EQ(points->m_content3->text().utf8(), "·限兑换3次");
    // Stock is used up when the taken count reaches the total: 10 of 10 reads 已兑完, while 9 of 10
    // leaves one to exchange.
    points->setDict(dict("80", "1", "0", "10", "10"));
    EXPECT_EQ(points->m_pill.text->text().utf8(), "已兑完");
    points->setDict(dict("80", "1", "0", "9", "10"));
    EXPECT_EQ(points->m_pill.text->text().utf8(), "兑换");
    points->setDict(dict("80", "1", "0", "4", "0"));
    EXPECT_EQ(points->m_pill.text->text().utf8(), "兑换") << "no stock limit";
    EXPECT_FALSE(points->m_pill.view->isHidden());
}

TEST_F(VoucherCells, BannerEntryForThisClient)
{
    // Each picture name is made from its appid, so the text found in the chosen entry tells which
    // appid was picked.
    auto list = [](std::initializer_list<const char*> appids) {
        Fnd::Json entries = Fnd::Json::array();
        for (const char* appid : appids)
            entries.push_back(Fnd::Json::object({ { "appid", appid }, { "pic", std::string("p") + appid } }));
        return Fnd::Json::object({ { "list", entries } });
    };
    // The matching entry stands in the middle, so taking simply the first or the last one would
    // not give p1.
    EXPECT_EQ(GoodVoucherBannerCell::chosenEntry(list({ "4", "1", "2" }))["pic"].text(), "p1");
    EXPECT_EQ(GoodVoucherBannerCell::chosenEntry(list({ "4", "4", "4" }))["appid"].text(), "4") << "the last when none matches";
    EXPECT_TRUE(GoodVoucherBannerCell::chosenEntry(list({})).isMissing());
    // A reply without any list must behave like one whose list is empty: the result is a missing
    // value, and the caller has to be ready for it.
    EXPECT_TRUE(GoodVoucherBannerCell::chosenEntry(Fnd::Json::object()).isMissing());
}

}

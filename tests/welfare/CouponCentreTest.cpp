// The coupon centre against the sandbox: the claim decision of a tapped row in its order
// (membership, opening time, closing time, status), the claim and its reload, and what the
// sandbox refuses.
#include "account/VerifyRealNameVC.h"
#include "api/facades/GameApi.h"
#include "api/transport/HTTPError.h"
#include "kernel/base/BaseNavVC.h"
#include "gamedetail/BTGameDetailVC.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Reply.h"
#include "platform/ui/Button.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "tests/support/RealFlow.h"
#include "tests/welfare/CouponCentreFixture.h"
#include "tests/support/ReplyKind.h"
#include "vip/VipSystemVC.h"
#include "welfare/GoodVoucherCell.h"
#include "welfare/GoodVoucherIntegralCell.h"
#include "welfare/GoodVoucherVC.h"
#include "welfare/GoodVoucherVipCell.h"
#include "welfare/MyCouponVC.h"
#include "welfare/PointShopVC.h"

#include <string>
#include <vector>

namespace CouponCentreTests {
namespace {

constexpr std::int64_t noon = midnight + 43200;
// The featured zone's sections: the limited-time list (2401 … 2406), the banner, the points
// mall (2101 … 2105); the members' zone's: weekly (2411 … 2413), banner, monthly (2421, 2422).
constexpr std::int64_t limitSection = 0;
constexpr std::int64_t mallSection = 2;
constexpr std::int64_t weekSection = 0;
constexpr std::int64_t monthSection = 2;

using Texts = std::vector<std::string>;

class CouponCentre : public CouponCentreFixture {
protected:
    // "get_coupon" through the facade as the logged-in user; the reply's "msg".
    std::string claimDirectly(std::int32_t couponId)
    {
        std::string msg;
        GameApi::getGameVoucher(couponId, [&](const Fnd::Json& reply) { msg = reply["msg"].text(); }, [](const Fnd::Json&) { ADD_FAILURE(); },
            [](const HTTPError&) { ADD_FAILURE(); });
        idle();
        return msg;
    }
    std::string pillText(std::int64_t row)
    {
        auto cell = std::dynamic_pointer_cast<GoodVoucherCell>(rowCell(*page->m_voucherTable, limitSection, row));
        return cell ? cell->m_pill.text->text().utf8() : std::string("no cell");
    }
};

TEST_F(CouponCentre, LimitedTimeVoucherIsClaimedInsideItsWindowThenOpensMyVouchers)
{
    logIn("demo002", "demo456");
    struct Refused {
        std::int64_t time;
        std::int64_t row;
        const char* toast;
    };
    const Refused refused[] = {
        { noon, 1, "时间没到，还不能领取！" }, // 2402 opens at 13:00
        { noon, 3, "已领完" }, // 2404 closed at 11:00
        { noon, 4, "已领完" }, // 2405 sold out (status -1)
        { midnight + 79201, 0, "已领完" }, // 2401, a second past its end
    };
    for (const auto& [time, row, toast] : refused) {
        SCOPED_TRACE(row);
        openAt(time, 1);
        EXPECT_EQ(toastsOfTap(*page->m_voucherTable, limitSection, row), Texts { toast });
    }
    EXPECT_TRUE(requests("get_coupon").empty());

    // The last second of the window still claims; the list is loaded again.
    openAt(midnight + 79200, 1);
    EXPECT_EQ(pillText(0), "立即领取");
    server.clearRequests();
    clearToasts();
    tapRow(*page->m_voucherTable, limitSection, 0);
    auto claims = requests("get_coupon");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].decoded->value("coupon_id"), "2401");
    EXPECT_EQ(toasts(), Texts { "领取成功" });
    EXPECT_EQ(requests("couponlist_v2").size(), 1u);
    EXPECT_EQ(pillText(0), "我的礼券") << "the reloaded row is claimed (status 10)";
    EXPECT_EQ(claimDirectly(2401), "您已领取过该代金券") << "the sandbox refuses a second claim";

    // Claimed: the tap opens the user's vouchers and sends nothing.
    tapRow(*page->m_voucherTable, limitSection, 0);
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<MyCouponVC>(navigation->topViewController()));
    EXPECT_EQ(requests("get_coupon").size(), 2u) << "the tap sent nothing";
    TestSupport::expectRealFlow(server);
}

TEST_F(CouponCentre, MembersVouchersShowThePopUpToOthersWhateverTheTime)
{
    logIn("demo003", "demo789");
    openAt(noon, 0);
    const std::pair<std::int64_t, std::int64_t> rows[] = { { weekSection, 0 }, { weekSection, 1 }, { weekSection, 2 }, { monthSection, 0 } };
    for (const auto& [section, row] : rows) {
        SCOPED_TRACE(row);
        tapRow(*page->m_vipTable, section, row);
        ASSERT_TRUE(page->m_vipTipView) << "open, not yet open and closed alike";
        EXPECT_EQ(page->m_vipTipView->superview(), tabs->view()) << "over the tab bar";
        EXPECT_TRUE(driver->viewWithText("此代金券只有会员可以领取哟~"));
        // The heading is centred across its card.
        auto heading = driver->viewWithText("温馨提示");
        ASSERT_TRUE(heading && heading->superview());
        EXPECT_DOUBLE_EQ(heading->frame().minX(), 0);
        EXPECT_DOUBLE_EQ(heading->frame().width(), heading->superview()->frame().width());
        // So is the join button.
        auto join = driver->viewWithText("立即开通会员");
        ASSERT_TRUE(join && join->superview());
        EXPECT_DOUBLE_EQ(join->frame().midX(), join->superview()->bounds().midX());
        page->closeVipTipPopup();
    }
    EXPECT_TRUE(requests("get_coupon").empty());
    tapRow(*page->m_vipTable, weekSection, 0);
    ASSERT_TRUE(driver->tapText("立即开通会员"));
    settle();
    EXPECT_FALSE(page->m_vipTipView) << "opening the membership centre closes the pop-up";
    EXPECT_TRUE(std::dynamic_pointer_cast<VipSystemVC>(navigation->topViewController()));
    EXPECT_EQ(claimDirectly(2411), "此代金券只有会员可以领取") << "the sandbox refuses a non-member";
    TestSupport::expectRealFlow(server);
}

TEST_F(CouponCentre, MemberClaimsAWeeklyVoucherOnceAndItShowsClaimed)
{
    logIn("demo002", "demo456");
    openAt(noon, 0);
    auto vipPill = [&](std::int64_t row) {
        auto cell = std::dynamic_pointer_cast<GoodVoucherVipCell>(rowCell(*page->m_vipTable, weekSection, row));
        return cell ? cell->m_pill.text->text().utf8() : std::string("no cell");
    };
    EXPECT_EQ(vipPill(0), "领取");
    EXPECT_EQ(vipPill(1), "已过期") << "not open yet";
    EXPECT_EQ(toastsOfTap(*page->m_vipTable, weekSection, 1), Texts { "时间没到，还不能领取！" });
    clearToasts();
    tapRow(*page->m_vipTable, weekSection, 0);
    EXPECT_FALSE(page->m_vipTipView);
    EXPECT_EQ(toasts(), Texts { "领取成功" });
    EXPECT_EQ(vipPill(0), "已领取");
    EXPECT_EQ(toastsOfTap(*page->m_vipTable, weekSection, 0), Texts { "已领取" });
    EXPECT_EQ(requests("get_coupon").size(), 1u);
    TestSupport::expectRealFlow(server);
}

// Membership starts at level 1: such a member's tap on a weekly or monthly voucher claims it.
TEST_F(CouponCentre, AMemberOfTheFirstLevelClaimsMemberVouchersWithoutThePopUp)
{
    logIn("demo004", "demo246");
    openAt(noon, 0);
    const std::pair<std::int64_t, std::int64_t> rows[] = { { weekSection, 0 }, { monthSection, 0 } };
    for (const auto& [section, row] : rows) {
        SCOPED_TRACE(section);
        clearToasts();
        tapRow(*page->m_vipTable, section, row);
        EXPECT_FALSE(page->m_vipTipView);
        EXPECT_EQ(toasts(), Texts { "领取成功" });
    }
    EXPECT_EQ(requests("get_coupon").size(), 2u);
    TestSupport::expectRealFlow(server);
}

TEST_F(CouponCentre, MallVouchersAreExchangedForPointsUntilTheirLimit)
{
    logIn("demo002", "demo456");
    openAt(noon, 1);
    // 2103: 160 points, once per user.
    EXPECT_EQ(toastsOfTap(*page->m_voucherTable, mallSection, 2), Texts { "领取成功" });
    EXPECT_EQ(points(10002), 3000 - 160);
    EXPECT_EQ(toastsOfTap(*page->m_voucherTable, mallSection, 2), Texts { "已兑换" }) << "at its limit of 1 (status 10)";
    EXPECT_EQ(requests("get_coupon").size(), 1u);
    EXPECT_EQ(claimDirectly(2103), "兑换次数已达上限") << "the sandbox refuses an exchange past the limit";

    // 2102: 100 points, three times per user: below the limit a tap exchanges again.
    for (int i = 0; i < 2; ++i) {
        tapRow(*page->m_voucherTable, mallSection, 1);
        auto cell = std::dynamic_pointer_cast<GoodVoucherIntegralCell>(rowCell(*page->m_voucherTable, mallSection, 1));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->m_pill.text->text().utf8(), "兑换");
    }
    EXPECT_EQ(requests("get_coupon").size(), 4u) << "two taps and the direct exchange before them";
    EXPECT_EQ(points(10002), 3000 - 160 - 2 * 100);

    // The section's link opens the points shop.
    page->m_voucherTable->setContentOffset({ 0, page->m_voucherTable->rectForHeaderInSection(mallSection).y() - 10 });
    page->m_voucherTable->layoutIfNeeded();
    // The link ends at the header's right edge.
    for (const auto& view : driver->viewsWithText("商城券推荐 >"))
        if (auto link = std::dynamic_pointer_cast<UI::Button>(view))
            EXPECT_DOUBLE_EQ(link->frame().maxX(), link->superview()->frame().width());
    ASSERT_TRUE(driver->tapText("商城券推荐 >"));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<PointShopVC>(navigation->topViewController()));
    TestSupport::expectRealFlow(server);
}

TEST_F(CouponCentre, RefusalsOfTheSandboxReachTheUser)
{
    // Short of points: the sandbox's message as a toast, nothing taken.
    logIn("demo003", "demo789");
    openAt(noon, 1);
    EXPECT_EQ(toastsOfTap(*page->m_voucherTable, mallSection, 3), Texts { "您的积分不足" });
    EXPECT_EQ(points(10007), 100);

    // No real name: the real-name page, no toast.
    logIn("demo001", "demo123");
    openAt(noon, 1);
    clearToasts();
    tapRow(*page->m_voucherTable, limitSection, 0);
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<VerifyRealNameVC>(navigation->topViewController()));
    EXPECT_TRUE(toasts().empty());
    TestSupport::expectRealFlow(server);
}

// A reload that fails keeps both zones; one the server refuses empties both under the empty
// picture, the banner row kept.
TEST_F(CouponCentre, AFailedReloadKeepsTheZonesARefusedOneEmptiesThem)
{
    logIn("demo002", "demo456");
    openAt(noon, 1);
    const std::size_t limited = page->m_couponData.size();
    const std::size_t weekly = page->m_couponVipData.size();
    ASSERT_GT(limited, 0u);
    ASSERT_GT(weekly, 0u);

    TestSupport::putReply(server, "couponlist_v2", TestSupport::ReplyKind::ServerError);
    page->getCouponlist();
    settle();
    EXPECT_EQ(page->m_couponData.size(), limited);
    EXPECT_EQ(page->m_couponVipData.size(), weekly);
    EXPECT_FALSE(page->m_voucherTable->tableFooterView());
    EXPECT_FALSE(page->m_vipTable->tableFooterView());

    server.handlers().add("couponlist_v2", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("系统繁忙"); });
    page->getCouponlist();
    settle();
    EXPECT_TRUE(page->m_couponData.empty());
    EXPECT_TRUE(page->m_couponVipData.empty());
    for (auto* table : { page->m_voucherTable.get(), page->m_vipTable.get() }) {
        auto footer = table->tableFooterView();
        ASSERT_TRUE(footer);
        auto picture = std::dynamic_pointer_cast<UI::ImageView>(footer->subviews().front());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->image(), UI::Image::named("qj_none2"));
    }
    ASSERT_EQ(page->numberOfSectionsInTableView(*page->m_vipTable), 1);
    EXPECT_EQ(page->getDataType(0, *page->m_vipTable), "bannerType");
}

// The zones and the banner: a swipe back restyles the tabs; a zone without vouchers shows the
// empty picture under its banner row; the banner follows this client's entry, and a banner
// without entries keeps its row and follows nothing.
TEST_F(CouponCentre, ZonesEmptyStateAndBanner)
{
    logIn("demo002", "demo456");
    server.withDatabase([](Sandbox::Database& database) { database.run("DELETE FROM vouchers WHERE zone IN ('week', 'month')"); });
    openAt(noon, 1);
    EXPECT_DOUBLE_EQ(page->mainScroll->contentOffset().x, UI::Screen::main().width());
    page->mainScroll->setContentOffset({ 0, 0 });
    page->scrollViewDidEndDecelerating(*page->mainScroll);
    settle();
    EXPECT_TRUE(page->m_voucherBtn->titleLabel()->font().weight == Gfx::Font::Weight::Bold);
    EXPECT_FALSE(page->m_guideBtn->titleLabel()->font().weight == Gfx::Font::Weight::Bold);

    // The members' zone: only the banner row, the empty picture as the table's footer.
    ASSERT_EQ(page->numberOfSectionsInTableView(*page->m_vipTable), 1);
    EXPECT_EQ(page->getDataType(0, *page->m_vipTable), "bannerType");
    auto footer = page->m_vipTable->tableFooterView();
    ASSERT_TRUE(footer);
    auto picture = std::dynamic_pointer_cast<UI::ImageView>(footer->subviews().front());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->image(), UI::Image::named("qj_none2"));
    EXPECT_FALSE(page->m_voucherTable->tableFooterView());

    // This client's entry (appid "1") opens its game.
    tapRow(*page->m_vipTable, 0, 0);
    settle();
    auto detail = std::dynamic_pointer_cast<BTGameDetailVC>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->gameid, "101");
    navigation->popViewController(false);
    settle();
    page->m_bannerListData = Fnd::Json::object({ { "list", Fnd::Json::array() } });
    page->m_vipTable->reloadData();
    tapRow(*page->m_vipTable, 0, 0);
    settle();
    EXPECT_EQ(navigation->topViewController(), page);
    TestSupport::expectRealFlow(server);
}

}
}

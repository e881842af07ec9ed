#include "api/facades/UserApi.h"
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/base/BaseVC.h"
#include "kernel/startup/TempData.h"
#include "payment/PayDoVC.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Json.h"
#include "platform/services/AlipayStandIn.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "sandbox/Database.h"
#include "sandbox/HandlerRegistry.h"
#include "sandbox/Hosts.h"
#include "sandbox/Reply.h"
#include "tests/support/RealFlow.h"
#include "tests/vip/EditionFixture.h"
#include "tests/support/ReplyKind.h"
#include "vip/PurchaseServiceVC.h"
#include "vip/VipPayRows.h"

#include <string>
#include <utility>
#include <vector>

namespace EditionTests {
namespace {

class PurchaseServiceTest : public EditionFixture {
protected:
    PurchaseServiceTest()
    {
        Fnd::Config::shared().set(UserApi::webHostKey, std::string(Sandbox::Hosts::web) + ":" + std::to_string(peer.ports.tls));
    }

    // The page of one goods entry pushed as the recharge page pushes it.
    std::shared_ptr<PurchaseServiceVC> open(const std::string& pageType, const std::string& goodsId = "2")
    {
        auto page = PurchaseServiceVC::make();
        page->setDict(Fnd::Json::object({ { "page_type", pageType }, { "jump_target", "15" }, { "goods_id", goodsId },
            { "pic", "https://web.zentho.test/img/banner/103.png" } }));
        navigation->pushViewController(page, false);
        settle();
        return page;
    }
    void setPaySort(const std::string& list)
    {
        server.withDatabase([&](Sandbox::Database& database) { database.run("UPDATE vip_centre SET pay_sort = ? WHERE id = 1", { list }); });
    }
    // Leaves the page for another screen and comes back.
    void reappear()
    {
        navigation->pushViewController(BaseVC::make(), false);
        settle();
        navigation->popViewController(false);
        settle();
    }
    std::vector<int> visibleRows(const PurchaseServiceVC& page)
    {
        std::vector<int> rows;
        for (int i = 0; i < PurchaseServiceVC::rowCount; ++i)
            if (driver->isVisible(*page.payBtn(i)))
                rows.push_back(i);
        return rows;
    }
    std::string shownAmount(const PurchaseServiceVC& page)
    {
        for (int i = 0; i < PurchaseServiceVC::rowCount; ++i)
            if (driver->isVisible(*page.payNumber(i)))
                return page.payNumber(i)->text().utf8();
        return {};
    }
    std::vector<Sandbox::RecordedRequest> couponPosts() const
    {
        std::vector<Sandbox::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == UserApi::couponPurchasePath)
                found.push_back(request);
        return found;
    }
};

// demo003 (real name, no membership) orders a membership term from the page: the goods id goes
// out as vip_level with the chosen channel and its currency; the web pay page opens.
TEST_F(PurchaseServiceTest, MembershipOrderSendsGoodsChannelAndCurrency)
{
    logIn("demo003", "demo789");
    auto page = open("vip_center");
    EXPECT_EQ(page->title().utf8(), "支付");
    EXPECT_EQ(requests("user_vip_center_v2").size(), 1u);
    EXPECT_EQ(visibleRows(*page), (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(page->payLab(4)->text().utf8(), "PayPal");
    ASSERT_TRUE(driver->tap(page->payBtn(4)));
    EXPECT_EQ(shownAmount(*page), "-3 USD");
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    settle();
    auto orders = requests("user_vip_pay_order_v2");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].decoded->value("vip_level"), "2");
    EXPECT_EQ(orders[0].decoded->value("paytype"), "5");
    EXPECT_EQ(orders[0].decoded->value("currency_code"), "USD");
    EXPECT_TRUE(std::dynamic_pointer_cast<PayDoVC>(driver->topViewController()));
    EXPECT_TRUE(couponPosts().empty());
    TestSupport::expectRealFlow(server);
}

// A coupon pack goes to the web host's form post with the session's token, never to the API
// host, and without the real-name gate; a paid Alipay order closes the page with "购买成功".
TEST_F(PurchaseServiceTest, CouponOrderGoesThroughTheWebHostPost)
{
    logIn("demo003", "demo789");
    const std::string token = TempData::getuserdata()->token.utf8();
    auto page = open("coupon");
    std::weak_ptr<PurchaseServiceVC> weak = page;
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    EXPECT_EQ(shownToasts(), (std::vector<std::string> { "购买成功" }));
    settle();
    auto posts = couponPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].host, Sandbox::Hosts::web);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_TRUE(posts[0].tls);
    EXPECT_EQ(posts[0].decoded->value("token"), token);
    EXPECT_EQ(posts[0].decoded->value("goods_id"), "2");
    EXPECT_EQ(posts[0].decoded->value("paytype"), "2");
    EXPECT_EQ(posts[0].decoded->value("currency_code"), "CNY");
    EXPECT_TRUE(requests("user_vip_pay_order_v2").empty());
    EXPECT_NE(Svc::AlipayStandIn::shared().lastCall("payOrder").arguments.dump().find("CPN"), std::string::npos);
    page.reset();
    EXPECT_TRUE(weak.expired()) << "the paid page pops";

    // An unknown pack is refused by the sandbox and shown as its message.
    clearToasts();
    auto other = open("coupon", "99");
    ASSERT_TRUE(driver->tap(other->confirmButton()));
    EXPECT_EQ(shownToasts(), (std::vector<std::string> { "商品不存在" }));
    settle();
    TestSupport::expectRealFlow(server);
}

// The list reloads on every appearance: a currency chosen on the sheet stays while the marked
// row keeps its code; when the list changes under it, row 0 is marked and sets the currency.
TEST_F(PurchaseServiceTest, ReloadKeepsChosenCurrencyUntilTheListChanges)
{
    logIn("demo003", "demo789");
    auto page = open("vip_center");
    ASSERT_TRUE(driver->tap(page->payBtn(6)));
    settle();
    ASSERT_TRUE(driver->tapText("SGD"));
    driver->advance(0.3);
    settle();
    EXPECT_EQ(page->currencyCode(), "SGD");
    reappear();
    EXPECT_EQ(requests("user_vip_center_v2").size(), 2u);
    EXPECT_EQ(page->choseIndex(), 6);
    EXPECT_EQ(page->currencyCode(), "SGD");
    EXPECT_EQ(shownAmount(*page), "-4 SGD");

    setPaySort(R"(["5","2"])");
    reappear();
    EXPECT_EQ(visibleRows(*page), (std::vector<int> { 0, 1 }));
    EXPECT_EQ(page->choseIndex(), 0);
    EXPECT_EQ(page->currencyCode(), "USD");
    page->toPay();
    settle();
    auto orders = requests("user_vip_pay_order_v2");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].decoded->value("paytype"), "5");
    EXPECT_EQ(orders[0].decoded->value("currency_code"), "USD");

    // A new first row with the currency sheet reads as on a first load: "MYR".
    navigation->popToViewController(page, false);
    settle();
    setPaySort(R"(["7","2"])");
    reappear();
    EXPECT_EQ(page->choseIndex(), 0);
    EXPECT_EQ(page->currencyCode(), "MYR");
    EXPECT_EQ(shownAmount(*page), "MYR");
    TestSupport::expectRealFlow(server);
}

// Until a list comes no row shows; a failed or refused reload (its message shown) keeps the
// rows and the choice.
TEST_F(PurchaseServiceTest, FailedAndRefusedListsKeepTheRows)
{
    logIn("demo003", "demo789");
    TestSupport::putReply(server, "user_vip_center_v2", TestSupport::ReplyKind::ServerError);
    auto page = open("vip_center");
    EXPECT_TRUE(visibleRows(*page).empty());
    reappear();
    const std::vector<int> rows = visibleRows(*page);
    ASSERT_FALSE(rows.empty());
    ASSERT_TRUE(driver->tap(page->payBtn(rows.back())));
    settle();
    const int chosen = page->choseIndex();

    TestSupport::putReply(server, "user_vip_center_v2", TestSupport::ReplyKind::ServerError);
    reappear();
    EXPECT_EQ(visibleRows(*page), rows);
    EXPECT_EQ(page->choseIndex(), chosen);

    server.handlers().add("user_vip_center_v2", [](Sandbox::HandlerContext&) { return Sandbox::Reply::error("系统繁忙"); });
    navigation->pushViewController(BaseVC::make(), false);
    settle();
    navigation->popViewController(false);
    EXPECT_EQ(shownToasts(), (std::vector<std::string> { "系统繁忙" }));
    settle();
    EXPECT_EQ(visibleRows(*page), rows);
    EXPECT_EQ(page->choseIndex(), chosen);
}

// No code or more than eight: every row hidden and confirm sends nothing, for both goods.
TEST_F(PurchaseServiceTest, EmptyAndLongListsHideRowsAndLeaveConfirmInert)
{
    logIn("demo003", "demo789");
    for (const char* list : { "[]", R"(["2","3","8","1","5","4","6","7","51"])" }) {
        SCOPED_TRACE(list);
        setPaySort(list);
        for (const char* type : { "vip_center", "coupon" }) {
            auto page = open(type);
            EXPECT_TRUE(visibleRows(*page).empty());
            ASSERT_TRUE(driver->tap(page->confirmButton()));
            settle();
            EXPECT_EQ(driver->topViewController(), page);
            navigation->popViewController(false);
            settle();
        }
    }
    EXPECT_TRUE(requests("user_vip_pay_order_v2").empty());
    EXPECT_TRUE(couponPosts().empty());
    TestSupport::expectRealFlow(server);
}

// A code outside the table shows a bare row; choosing it keeps the currency of the row before.
TEST_F(PurchaseServiceTest, CodeOutsideTheTableKeepsTheCurrency)
{
    logIn("demo003", "demo789");
    setPaySort(R"(["4","99"])");
    auto page = open("vip_center");
    EXPECT_EQ(visibleRows(*page), (std::vector<int> { 0, 1 }));
    EXPECT_EQ(page->currencyCode(), "TWD");
    EXPECT_EQ(shownAmount(*page), "-71 TWD");
    ASSERT_TRUE(driver->tap(page->payBtn(1)));
    EXPECT_EQ(page->payLab(1)->text().utf8(), "");
    EXPECT_EQ(page->choseIndex(), 1);
    EXPECT_EQ(shownAmount(*page), "");
    EXPECT_EQ(page->currencyCode(), "TWD");
    TestSupport::expectRealFlow(server);
}

// The web pay page's result: "1" success, "2" nothing, anything else failure, 3 seconds later.
TEST_F(PurchaseServiceTest, PayPageResults)
{
    auto page = open("coupon");
    expectPayPageResults(*page);
    TestSupport::expectRealFlow(server);
}

}
}

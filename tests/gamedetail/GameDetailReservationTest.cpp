#include "gamedetail/BTGameDetailVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/gamedetail/GameDetailFixture.h"
#include "tests/support/RealFlow.h"

#include <string>
#include <vector>

namespace GameDetailTests {

namespace {

class GameDetailReservation : public GameDetailFixture {
protected:
    std::shared_ptr<BTGameDetailVC> openReservable(const std::string& gameid, const char* state)
    {
        return openGame(gameid, [this, state](BTGameDetailVC& page) {
            page.setReserveState(Fnd::Str(state));
            page.setReserveChange([this](const Fnd::Str& id) { changes.push_back(id.utf8()); });
        });
    }

    std::vector<std::string> changes;
};

// Reserving a game with a voucher shows the coupon card and tells the opener; reopened as
// reserved, the page cancels after the confirmation, and the server answers the other "op".
TEST_F(GameDetailReservation, ReserveWithCouponThenCancel)
{
    logIn();
    auto page = openReservable("104", "0");
    EXPECT_EQ(page->downBtn->currentTitle(), "预约");
    // A second tap while the request is in flight is ignored (the button's own throttle
    // aside, which lasts 0.2 s only).
    EXPECT_TRUE(driver->tap(page->downBtn));
    page->reserveGame();
    settle();
    EXPECT_EQ(requests("reserve").size(), 1u);
    ASSERT_NE(page->m_SuccessTipView, nullptr);
    EXPECT_NE(driver->viewWithText("10元无门槛代金券"), nullptr);
    EXPECT_EQ(changes, std::vector<std::string> { "104" });
    EXPECT_EQ(page->reserveState, "1");
    EXPECT_EQ(page->downBtn->currentTitle(), "已预约");
    page->closeSuccessTipView();
    EXPECT_EQ(page->m_SuccessTipView, nullptr);

    changes.clear();
    auto reopened = openReservable("104", "1");
    EXPECT_EQ(reopened->downBtn->currentTitle(), "已预约");
    EXPECT_TRUE(driver->tap(reopened->downBtn));
    settle();
    ASSERT_NE(reopened->m_cancelTipView, nullptr);
    EXPECT_EQ(requests("reserve").size(), 1u);
    // "关闭" changes nothing.
    EXPECT_TRUE(driver->tapText("关闭"));
    EXPECT_EQ(reopened->m_cancelTipView, nullptr);
    EXPECT_EQ(reopened->reserveState, "1");

    driver->advance(0.3);
    EXPECT_TRUE(driver->tap(reopened->downBtn));
    settle();
    ASSERT_NE(reopened->m_cancelTipView, nullptr);
    EXPECT_TRUE(driver->tap(reopened->m_cancelConfirmBtn));
    settle();
    auto sent = requests("reserve");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].decoded->value("gameid"), "104");
    EXPECT_NE(sent[1].replyBody.find("cancel"), std::string::npos);
    EXPECT_EQ(changes, std::vector<std::string> { "104" });
    EXPECT_EQ(reopened->reserveState, "0");
    EXPECT_EQ(reopened->downBtn->currentTitle(), "预约");
    TestSupport::expectRealFlow(server);
}

// The confirmation sends the page's id as a whole number: a page opened as "0104" cancels the
// reservation of game 104, and the opener hears the page's own id.
TEST_F(GameDetailReservation, CancelSendsTheIdAsAWholeNumber)
{
    logIn();
    auto reserving = openReservable("104", "0");
    reserving->reserveGame();
    settle();
    ASSERT_EQ(changes, std::vector<std::string> { "104" });
    reserving->closeSuccessTipView();

    auto page = openReservable("0104", "1");
    EXPECT_TRUE(driver->tap(page->downBtn));
    settle();
    ASSERT_NE(page->m_cancelTipView, nullptr);
    EXPECT_EQ(page->m_cancelConfirmBtn->tag(), 104);
    EXPECT_TRUE(driver->tapText("确定取消"));
    settle();
    auto sent = requests("reserve");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].decoded->value("gameid"), "104");
    EXPECT_NE(sent[1].replyBody.find("cancel"), std::string::npos);
    EXPECT_EQ(changes, (std::vector<std::string> { "104", "0104" }));
    EXPECT_EQ(page->reserveState, "0");
    TestSupport::expectRealFlow(server);
}

// A game that grants no voucher gets the plain card; a page without a change block still
// reserves; logged out the sandbox asks for the login.
TEST_F(GameDetailReservation, PlainCardAndTheLoginGate)
{
    auto loggedOut = openGame("105", [](BTGameDetailVC& page) { page.setReserveState("0"); });
    loggedOut->reserveGame();
    settle();
    EXPECT_TRUE(loginShown());
    EXPECT_EQ(loggedOut->reserveState, "0");
    closeLogin();

    logIn();
    auto page = openGame("105", [](BTGameDetailVC& p) { p.setReserveState("0"); });
    page->reserveGame();
    settle();
    ASSERT_NE(page->m_SuccessTipView, nullptr);
    EXPECT_NE(driver->viewWithText("预约成功!"), nullptr);
    EXPECT_EQ(page->downBtn->currentTitle(), "已预约");
    EXPECT_TRUE(driver->tapText("我知道了"));
    EXPECT_EQ(page->m_SuccessTipView, nullptr);
    TestSupport::expectRealFlow(server);
}

}

}

/*
 * Runs the gift tab of a game page, from its lists to claiming a code, against the test server.
 * showTab() puts the tab on the host's view; actionButton() then finds a row's button, the driver
 * taps it, settle() lets the request finish, and popUp() looks for the window that opened. Results
 * are read from four places: the view tree, the calls the host recorded, the requests the server
 * received and the toasts. Two table tests skip the tab and build GiftView and GiftDetailView
 * directly from JSON to check how a record decides what is drawn.
 */
#include "kernel/models/GameModel.h"
#include "kernel/models/GiftModel.h"
#include "kernel/startup/TempData.h"
#include "gamedetail/gifts/BTGiftScroll.h"
#include "gamedetail/gifts/GetGiftSuccessView.h"
#include "gamedetail/gifts/GiftDetailView.h"
#include "gamedetail/gifts/GiftView.h"
#include "gamedetail/gifts/TaohaoSuccessView.h"
#include "platform/services/Pasteboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "sandbox/Database.h"
#include "tests/gamedetail/DetailTabsFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

namespace DetailTabsTests {

// The helpers find views by tag, width and type, so a change to the row layout can make them
// return null. Tests that go on to use a pop-up therefore assert on it first.
class BTGiftScrollTest : public DetailTabsFixture {
protected:
    // The gift tab of the game as the page shows it: the frames first, then the game.
    std::shared_ptr<BTGiftScroll> showTab(const std::shared_ptr<GameModel>& record)
    {
        auto tab = BTGiftScroll::make();
        tab->setDelegate(host);
        const double width = UI::Screen::main().width();
        tab->setFrame({ 0, 100, width, 500 });
        tab->mainScroll()->setFrame({ 0, 0, width, 500 });
        host->view()->addSubview(tab);
        tab->setGameModel(record);
        // Lets pending work finish, so callers can read the lists as soon as the tab is returned.
        settle();
        return tab;
    }

    // The action button of row `index` of the list on show.
    std::shared_ptr<UI::Button> actionButton(const BTGiftScroll& tab, std::int64_t index, bool recharge = false)
    {
        const auto& list = recharge ? tab.giftView()->rechargeGiftView() : tab.giftView()->normalGiftView();
        for (const auto& row : list->subviews()) {
            // Rows are tagged 1000 plus their index, so row 2 carries tag 1002.
            if (row->tag() != 1000 + index)
                continue;
            for (const auto& child : row->subviews()) {
                auto button = std::dynamic_pointer_cast<UI::Button>(child);
                // The action button carries its row's tag too, but the tag alone does not settle
                // it; the width of 60 tells it from another button in the row, such as the usage
                // link.
                if (button && button->tag() == 1000 + index && button->frame().width() == 60)
                    return button;
            }
        }
        return nullptr;
    }

    // Searches the direct children of the root controller's view and returns the first of type T,
    // or null when there is none. A pop-up nested deeper, or added to another screen's view, is
    // not found.
    template<class T>
    std::shared_ptr<T> popUp() const
    {
        for (const auto& view : UI::rootViewController(*window)->view()->subviews()) {
            if (auto found = std::dynamic_pointer_cast<T>(view))
                return found;
        }
        return nullptr;
    }
};

TEST_F(BTGiftScrollTest, ListsOrdinaryAndRechargeGiftsAndSizesTheList)
{
    // 星河战纪: three ordinary packs (one out of stock) and five recharge packs.
    auto tab = showTab(game(101));
    const auto& list = *tab->giftView();
    EXPECT_EQ(list.normalGiftBtn()->currentTitle(), "普通礼包(3)");
    EXPECT_EQ(list.rechargeGiftBtn()->currentTitle(), "充值礼包(5)");
    // The same 442 is expected again after the switch to the recharge list, so the height does not
    // change between three packs and five.
    EXPECT_EQ(list.frame().height(), 442);
    EXPECT_TRUE(list.noneImg()->isHidden());
    EXPECT_FALSE(list.normalGiftView()->isHidden());
    EXPECT_TRUE(list.rechargeGiftView()->isHidden());
    EXPECT_EQ(actionButton(*tab, 0)->currentTitle(), "领取");
    EXPECT_EQ(actionButton(*tab, 2)->currentTitle(), "淘号");
    EXPECT_TRUE(driver->viewWithText("剩余：0"));
    // The content scrolls a little even when the list fits.
    EXPECT_EQ(tab->mainScroll()->contentSize().height, 505);

    tab->giftView()->showRechargeGift();
    EXPECT_TRUE(list.normalGiftView()->isHidden());
    EXPECT_FALSE(list.rechargeGiftView()->isHidden());
    EXPECT_EQ(list.frame().height(), 442);
    EXPECT_EQ(actionButton(*tab, 0, true)->currentTitle(), "查看");
    EXPECT_TRUE(driver->viewWithText("首充"));
    // A recharge pack opens its detail screen, logged in or not, and sends nothing.
    ASSERT_TRUE(driver->tap(actionButton(*tab, 3, true)));
    // Index 3 counts within the recharge list, not within all packs: its fourth entry is pack
    // 1104.
    EXPECT_EQ(host->calls, (std::vector<std::string> { "toGiftDetail:1104" }));
    EXPECT_TRUE(server.requests().empty());
    TestSupport::expectRealFlow(server);
}

// A row by its pack's type and stock: the action's title, the pill's fill and the stock's colour;
// a recharge pack's label pill in place of the usage link.
TEST_F(BTGiftScrollTest, EachRowDrawsItsTypeAndStock)
{
    struct Case {
        const char* name;
        const char* gift;
        const char* title;
        bool inStock;
        bool recharge;
    };
    // Type 2 goes to the recharge list and reads "查看" whatever its stock. The other types, a
    // missing one included, go to the ordinary list, where stock decides: "5" gives "领取", while
    // "0" or no stock gives "淘号". A stock of -1 counts as in stock, so the test is for zero and
    // not for a positive number. Types and stocks arrive as numbers or as text and must behave
    // alike.
    const Case cases[] = {
        { "type 1 in stock", R"({"card_type":1,"cardkucun":"5"})", "领取", true, false },
        { "type 1 out", R"({"card_type":1,"cardkucun":"0"})", "淘号", false, false },
        { "type 1, stock -1", R"({"card_type":1,"cardkucun":"-1"})", "领取", true, false },
        { "type 4 in stock", R"({"card_type":4,"cardkucun":"3"})", "领取", true, false },
        { "type 4 out", R"({"card_type":"4","cardkucun":"0"})", "淘号", false, false },
        { "type 2 in stock", R"({"card_type":2,"cardkucun":"3","label":"首充"})", "查看", true, true },
        { "type 2 out, as text", R"({"card_type":"2","cardkucun":"0","label":"首充"})", "查看", false, true },
        { "type 3 in stock", R"({"card_type":3,"cardkucun":"2"})", "领取", true, false },
        { "type 3 out", R"({"card_type":3,"cardkucun":0})", "淘号", false, false },
        { "type 0, stock missing", R"({"card_type":0})", "淘号", false, false },
        { "fields missing", R"({})", "淘号", false, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Wraps the pack in a game with a one-entry cardlist, so the list under test holds exactly
        // one row.
        auto record = GameModel::modelWithDict(Fnd::Json::parse(std::string(R"({"gameid":"101","cardlist":[)") + test.gift + "]}"));
        auto list = GiftView::make({ 0, 0, 345, 400 }, record);
        const auto& shown = test.recharge ? list->rechargeGiftView() : list->normalGiftView();
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->subviews().size(), 1u);
        std::shared_ptr<UI::View> pill;
        std::shared_ptr<UI::Button> action, usage;
        std::shared_ptr<UI::Label> stock, labelPill;
        // Sorts the row's children by kind and geometry. Buttons are taken out first because the
        // action button and the pill behind it are both 60 wide; only a child that is neither
        // button nor label can be the pill. A label starting with "剩余：" is the stock, and one at x
        // 100 is the recharge label.
        for (const auto& child : shown->subviews()[0]->subviews()) {
            if (auto button = std::dynamic_pointer_cast<UI::Button>(child))
                (button->frame().width() == 60 ? action : usage) = button;
            else if (auto label = std::dynamic_pointer_cast<UI::Label>(child)) {
                if (label->text().utf8().starts_with("剩余："))
                    stock = label;
                else if (label->frame().x() == 100)
                    labelPill = label;
            } else if (child->frame().width() == 60)
                pill = child;
        }
        ASSERT_TRUE(action && pill && stock);
        EXPECT_EQ(action->currentTitle().utf8(), test.title);
        // Compares two truths, so it fails both ways: a grey pill in stock and a coloured one out
        // of stock.
        EXPECT_EQ(pill->backgroundColor() == Gfx::Color::rgb(0xCCCCCC), !test.inStock);
        EXPECT_EQ(pill->layer().sublayers().size(), test.inStock ? 1u : 0u) << "the gradient";
        EXPECT_EQ(stock->textColor(), Gfx::Color::rgb(test.inStock ? 0x666666 : 0x999999));
        // Exactly one of the two is present in a row: the label pill for recharge packs, the usage
        // link for the others.
        EXPECT_EQ(static_cast<bool>(labelPill), test.recharge);
        EXPECT_EQ(static_cast<bool>(usage), !test.recharge);
        if (labelPill)
            EXPECT_EQ(labelPill->text().utf8(), "首充");
    }
}

// The detail pop-up's three text boxes by what the record holds: contents h1 high unless the
// record has none, usage h2 high and its stand-in text when empty, validity "无限制" when empty.
TEST_F(BTGiftScrollTest, TheDetailPopUpsBoxesByTheRecordsTexts)
{
    struct Case {
        const char* name;
        const char* gift;
        double contents;
        double usage;
        const char* usageText;
        const char* validity;
    };
    const Case cases[] = {
        { "all three", R"({"cardcontent":"钻石","cardusage":"进入游戏兑换","youxiaoqi":"2030-01-01"})", 50, 60, "进入游戏兑换", "2030-01-01" },
        { "all three empty", R"({"cardcontent":"","cardusage":"","youxiaoqi":""})", 50, 20, "请在游戏内兑换使用", "无限制" },
        { "none of them", R"({})", 20, 20, "请在游戏内兑换使用", "无限制" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // 50 and 60 are the h1 and h2 of the table, passed in by the caller and not measured from
        // the texts.
        auto popUp = GiftDetailView::make(UI::Screen::main().bounds(), 50, 60, GiftModel::modelWithDict(Fnd::Json::parse(test.gift)));
        std::vector<std::shared_ptr<UI::Label>> boxes;
        for (const auto& child : popUp->card()->subviews())
            if (auto label = std::dynamic_pointer_cast<UI::Label>(child); label && label->frame().x() == 30 && label->numberOfLines() == 0)
                boxes.push_back(label);
        ASSERT_EQ(boxes.size(), 3u);
        EXPECT_EQ(boxes[0]->frame().height(), test.contents);
        EXPECT_EQ(boxes[1]->frame().height(), test.usage);
        EXPECT_EQ(boxes[1]->text().utf8(), test.usageText);
        EXPECT_EQ(boxes[2]->frame().height(), 20);
        EXPECT_EQ(boxes[2]->text().utf8(), test.validity);
        // The card stays centred on the screen whatever its height.
        EXPECT_DOUBLE_EQ(popUp->card()->frame().midY(), UI::Screen::main().height() / 2);
    }
}

TEST_F(BTGiftScrollTest, GameWithoutGiftsShowsTheEmptyPicture)
{
    auto tab = showTab(game(105));
    const auto& list = *tab->giftView();
    EXPECT_EQ(list.normalGiftBtn()->currentTitle(), "普通礼包(0)");
    EXPECT_EQ(list.rechargeGiftBtn()->currentTitle(), "充值礼包(0)");
    EXPECT_FALSE(list.noneImg()->isHidden());
    const double width = UI::Screen::main().width();
    // The picture keeps a 750 by 270 shape with 100 taken off the width, plus 80: on a screen 375
    // wide that is 275 * 270 / 750 + 80 = 179. The width is a double, so nothing is rounded.
    EXPECT_DOUBLE_EQ(list.frame().height(), (width - 100) * 270 / 750 + 80);
}

TEST_F(BTGiftScrollTest, ClaimShowsTheCodeAndASecondClaimIsRefused)
{
    // The tab is shown before logging in and kept afterwards, so the same button is tapped in both
    // states without a rebuild.
    auto tab = showTab(game(101));
    // Logged out: the host opens the login, nothing is sent.
    ASSERT_TRUE(driver->tap(actionButton(*tab, 0)));
    EXPECT_EQ(host->calls, (std::vector<std::string> { "toLogin" }));
    EXPECT_TRUE(requests("getcard").empty());

    logIn();
    // Past the buttons' repeated-tap guard.
    driver->advance(1);
    ASSERT_TRUE(driver->tap(actionButton(*tab, 0)));
    settle();
    ASSERT_EQ(requests("getcard").size(), 1u);
    EXPECT_EQ(requests("getcard")[0].decoded->value("cardid"), "1001");
    // A claim pop-up lands on the root view, where popUp() looks.
    auto success = popUp<GetGiftSuccessView>();
    ASSERT_TRUE(success);
    EXPECT_EQ(success->code().size(), 10u);
    // Copy: the code as received on the pasteboard, a toast each time, the pop-up stays.
    success->copyDHM();
    success->copyDHM();
    // Compared with code() because the claimed code is not known beforehand; the test fixes only
    // its length.
    EXPECT_EQ(Svc::Pasteboard::general().string(), success->code());
    EXPECT_EQ(toasts(), (std::vector<std::string> { "兑换码已复制到剪切板", "兑换码已复制到剪切板" }));
    EXPECT_TRUE(success->superview());
    // My gifts: the host hears it, then the pop-up closes.
    success->to_myGift();
    EXPECT_FALSE(success->superview());
    EXPECT_EQ(host->calls.back(), "toMyGift");

    // The list does not change; a second tap sends its own request, which the sandbox refuses.
    EXPECT_TRUE(driver->viewWithText("剩余：836"));
    driver->advance(1);
    ASSERT_TRUE(driver->tap(actionButton(*tab, 0)));
    settle();
    EXPECT_EQ(requests("getcard").size(), 2u);
    // The first pop-up was closed by to_myGift() above, so finding none here means the refused
    // claim opened none.
    EXPECT_FALSE(popUp<GetGiftSuccessView>());
    // toasts() keeps everything since the start, so the two copy messages are still in front of
    // the refusal.
    EXPECT_EQ(toasts(), (std::vector<std::string> { "兑换码已复制到剪切板", "兑换码已复制到剪切板", "您已领取过该礼包" }));
    TestSupport::expectRealFlow(server);
}

TEST_F(BTGiftScrollTest, OutOfStockDrawsASharedCode)
{
    logIn();
    auto tab = showTab(game(101));
    // Row 2 is the pack with no stock, whose button reads "淘号"; the empty getcard list shows that
    // it takes the randcard route instead of an ordinary claim.
    ASSERT_TRUE(driver->tap(actionButton(*tab, 2)));
    settle();
    EXPECT_TRUE(requests("getcard").empty());
    ASSERT_EQ(requests("randcard").size(), 1u);
    EXPECT_EQ(requests("randcard")[0].decoded->value("cardid"), "1008");
    auto drawn = popUp<TaohaoSuccessView>();
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(driver->viewWithText("※淘号礼包均被他人领取过；很可能已经无法使用，可以多淘几次碰碰运气哦！"));
    drawn->close();
    TestSupport::expectRealFlow(server);
}

TEST_F(BTGiftScrollTest, ClaimWithoutRealNameOpensTheVerificationWithoutAToast)
{
    // Logs in with an account other than the default one, since the outcome depends on the user
    // and not on the pack.
    logIn("demo001", "demo123");
    auto tab = showTab(game(101));
    ASSERT_TRUE(driver->tap(actionButton(*tab, 0)));
    settle();
    // The request is sent all the same, so it is the server's answer, not a check before sending,
    // that leads to the verification screen.
    ASSERT_EQ(requests("getcard").size(), 1u);
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(popUp<GetGiftSuccessView>());
    auto top = host->navigationController()->topViewController();
    ASSERT_TRUE(top);
    EXPECT_STREQ(top->className(), "VerifyRealNameVC");
    TestSupport::expectRealFlow(server);
}

TEST_F(BTGiftScrollTest, OtherPackTypesOpenTheDetailScreenAndTheUsageLinkTheDetailPopUp)
{
    // 幻海传说 (103): one pack of type 3, claimed on its own screen.
    logIn();
    auto tab = showTab(game(103));
    ASSERT_TRUE(driver->tap(actionButton(*tab, 0)));
    EXPECT_EQ(host->calls, (std::vector<std::string> { "toGiftDetail:1004" }));
    // Tapping only told the host which pack to open; nothing was claimed, so the title stays as it
    // was.
    EXPECT_EQ(actionButton(*tab, 0)->currentTitle(), "领取");
    ASSERT_TRUE(driver->tapText("使用说明>"));
    auto detail = popUp<GiftDetailView>();
    ASSERT_TRUE(detail);
    // Its validity is empty: "无限制".
    EXPECT_TRUE(driver->viewWithText("无限制"));
    const auto card = detail->card()->frame();
    EXPECT_NEAR(card.midY(), UI::Screen::main().height() / 2, 0.5);
    ASSERT_TRUE(driver->tapText("关闭"));
    EXPECT_FALSE(detail->superview());
    // Covers the whole test: opening the tab, the button, the usage link and closing the pop-up
    // must all do without the server.
    EXPECT_TRUE(server.requests().empty());
}

}

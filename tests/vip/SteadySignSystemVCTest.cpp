/*
 * Checks the edition purchase page in two ways. The first two tests build the page without pushing
 * it, so they can pass it hand-written replies or read its notice text directly. The last one logs
 * in and pushes the page on the fixture's navigation, where appearing sends the request and the
 * sandbox server answers. Rates from a reply land in the shared AppDelegate rather than in the
 * page, so those checks compare against a value saved beforehand.
 */
#include "kernel/startup/AppDelegate.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "tests/support/RealFlow.h"
#include "tests/vip/EditionFixture.h"
#include "vip/SteadySignPayVC.h"
#include "vip/SteadySignSystemVC.h"

namespace EditionTests {
namespace {

using SteadySignSystemVCTest = EditionFixture;

Fnd::Json parsed(const char* text) { return Fnd::Json::parse(text); }

// The page's bands span the screen. The offer reply: the price and channels only together, the
// selling points, the rates named in the reply alone; a refusal is a toast and changes nothing.
TEST_F(SteadySignSystemVCTest, ReplyFillsPriceChannelsTipsAndRates)
{
    auto page = SteadySignSystemVC::make();
    page->view();
    auto& app = AppDelegate::shared();
    // Copied before any reply, so the null-rate check below compares with whatever value was in
    // force, not with an assumed default.
    const std::string usd = app.rate_USD_CNY;

    // Its bands span the screen.
    auto scroll = page->buyBtn()->superview();
    // The climb ends with null when no ancestor is a scroll view, and the assertion below then
    // stops the test before scroll is dereferenced.
    while (scroll && !std::dynamic_pointer_cast<UI::ScrollView>(scroll))
        scroll = scroll->superview();
    ASSERT_TRUE(scroll);
    for (const auto& band : scroll->subviews()) {
        SCOPED_TRACE(band->className());
        EXPECT_EQ(band->frame().x(), 0);
        EXPECT_EQ(band->frame().width(), UI::Screen::main().width());
    }

    // Before any reply the button keeps its built-in price; buying hands over nothing.
    EXPECT_EQ(page->buyBtn()->currentTitle().utf8(), "15元立即购买");
    EXPECT_TRUE(page->paySort().empty());

    // Amount and channels are JSON numbers here and must come out as strings: 15 as "15", [2,3,5]
    // as "2", "3", "5". The button title equals the built-in one, so amountStr and paySort are
    // what show that the reply was taken.
    page->purchasePageReply(parsed(R"({"state":"ok","data":{"amount":15,"pay_sort":[2,3,5],
        "tips":[["A","a"],["B","b"],["C","c"]],"rate_arr":{"CNY_TWD":"5","USD_CNY":null}}})"));
    EXPECT_EQ(page->buyBtn()->currentTitle().utf8(), "15元立即购买");
    EXPECT_EQ(page->amountStr(), "15");
    EXPECT_EQ(page->paySort(), (std::vector<std::string> { "2", "3", "5" }));
    EXPECT_EQ(page->tipTitleLab(1)->text().utf8(), "B");
    EXPECT_EQ(page->tipContentLab(2)->text().utf8(), "c");
    EXPECT_EQ(app.rate_CNY_TWD, "5");
    EXPECT_EQ(app.rate_USD_CNY, usd) << "a null rate keeps its value";

    // The same fields now arrive as strings. The new channel list replaces the old one instead of
    // adding to it, leaving "7" alone.
    page->purchasePageReply(parsed(R"({"state":"ok","data":{"amount":"20","pay_sort":["7"],"tips":[["X"]]}})"));
    EXPECT_EQ(page->buyBtn()->currentTitle().utf8(), "20元立即购买");
    EXPECT_EQ(page->paySort(), (std::vector<std::string> { "7" }));
    EXPECT_EQ(page->tipTitleLab(0)->text().utf8(), "A") << "an incomplete pair keeps the card's text";

    // Without an amount the title stays at the earlier 20, yet the channels are emptied: neither
    // the new "2" nor the earlier "7" remains.
    page->purchasePageReply(parsed(R"({"state":"ok","data":{"amount":null,"pay_sort":["2"]}})"));
    EXPECT_EQ(page->buyBtn()->currentTitle().utf8(), "20元立即购买");
    EXPECT_TRUE(page->paySort().empty()) << "no price, no channels";

    page->purchasePageReply(parsed(R"({"state":"error","msg":"暂停销售"})"));
    EXPECT_EQ(toasts(), (std::vector<std::string> { "暂停销售" }));
}

// The notice's last four characters are the customer-service words in blue, in either script.
TEST_F(SteadySignSystemVCTest, NoticeHighlightsTheServiceWords)
{
    for (const char* language : { "zh-Hans", "zh-Hant" }) {
        SCOPED_TRACE(language);
        // Set before the page is made, and a new page is made for each language, so the notice is
        // built under the script being tested.
        Fnd::UserDefaults::standard().setString(LanguageManage::languageDataKey, Fnd::Str(language));
        auto page = SteadySignSystemVC::make();
        page->view();
        const auto& text = *page->noticeLab()->attributedText();
        // Positions count characters, not UTF-8 bytes: the four words take 12 bytes but a length
        // of 4.
        const std::string words = Fnd::Text16::substring(text.string(), SteadySignSystemVC::serviceWordsFrom, 4);
        EXPECT_EQ(words, ZMChineseConvert::languageAutoConvert(Fnd::Str("联系客服")));
        // One more character follows the four words, hence 4 + 1.
        EXPECT_EQ(Fnd::Text16::length(text.string()), SteadySignSystemVC::serviceWordsFrom + 5u);
        // The two colour checks straddle the start of the words, so a highlight beginning one
        // character early fails.
        EXPECT_EQ(text.attributesAt(SteadySignSystemVC::serviceWordsFrom).color, Gfx::Color::rgb(0x288DFF));
        EXPECT_NE(text.attributesAt(SteadySignSystemVC::serviceWordsFrom - 1).color, Gfx::Color::rgb(0x288DFF));
    }
}

// Pushed, the page asks for the offer at every appearance, pushes the pay page with it and the
// customer-service hub; back only pops.
TEST_F(SteadySignSystemVCTest, PushedPageAsksAtEveryAppearanceAndBackOnlyPops)
{
    logIn();
    auto page = SteadySignSystemVC::make();
    navigation->pushViewController(page, false);
    settle();
    EXPECT_EQ(requests("ios_purchase_page").size(), 1u);
    // Must follow the settle above: the channels stay empty until the offer reply arrives, and the
    // pay page is given what the page holds at the click.
    page->buyBtnClick();
    settle();
    auto pay = std::dynamic_pointer_cast<SteadySignPayVC>(navigation->topViewController());
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->paySort(), page->paySort());
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(requests("ios_purchase_page").size(), 2u);
    page->kefuClick();
    settle();
    EXPECT_EQ(std::string(navigation->topViewController()->className()), "ServiceVC");
    navigation->popViewController(false);
    settle();
    // Counted just before back, so requests sent earlier in the test do not matter.
    const size_t asked = requests("ios_personal_pop").size();
    page->back();
    settle();
    EXPECT_NE(navigation->topViewController(), page);
    EXPECT_EQ(requests("ios_personal_pop").size(), asked) << "only a presented page asks again";
    TestSupport::expectRealFlow(server);
}

}
}

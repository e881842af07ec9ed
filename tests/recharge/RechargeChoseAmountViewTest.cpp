/*
 * Exercises the recharge amount sheet from opening to payment. A test gets its sheet from
 * openSheet, with a lambda that sets sub-codes, amount lists or offers on the view, then taps or
 * calls it and compares labels, borders and frames. The order tests log in first, press pay, call
 * settle() and then read the decoded pay_gold requests next to what tabs and opener recorded.
 * Rates, payment type, region flag and user sit in the shared AppDelegate and TempData, so each
 * test sets the ones it depends on. Closing is animated, which is why a sheet counts as gone only
 * after the driver has advanced 0.25 seconds.
 */
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "payment/APWebViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/Json.h"
#include "platform/render/Color.h"
#include "platform/services/AlipayStandIn.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "recharge/AmountSheetRules.h"
#include "tests/recharge/AmountSheetFixture.h"
#include "tests/support/RealFlow.h"

#include <gtest/gtest.h>

namespace AmountSheetTests {
namespace {

// The sheet marks a selection with this blue: the border of the amount button in use and the title
// of the currency button in use.
constexpr Gfx::Color chosen = Gfx::Color::rgb(0x288DFF);

// Attributed text wins because a label that carries it is read through that string; plain text is
// the fallback. Tests can then compare wording without caring which kind a label uses.
std::string text(const std::shared_ptr<UI::Label>& label)
{
    if (label->attributedText())
        return label->attributedText()->string();
    return label->text().utf8();
}

// Collects the tags of all buttons with the chosen border, not just the first, so a comparison
// with a one-element vector also fails when an old mark was left behind.
std::vector<int> markedButtons(const RechargeChoseAmountView& sheet)
{
    std::vector<int> marked;
    for (auto& button : sheet.numberButtons())
        if (button->layer().borderColor() == chosen)
            marked.push_back(static_cast<int>(button->tag()));
    return marked;
}

// Puts the channel into both paytype fields, so the offer matches whichever one the view reads for
// the user's region. One is a number and the other a string, which means both JSON forms have to
// be understood.
void offerPaymentDay(RechargeChoseAmountView& sheet, int channel)
{
    sheet.setRecommend_ex_array(Fnd::Json::array({ Fnd::Json::object(
        { { "num_id", 2 }, { "paytype_1", channel }, { "paytype_2", std::to_string(channel) } }) }));
}

// Replaces the process-wide user and does not touch an open sheet. A test that calls this has to
// reset the user itself.
void setUser(int vipLevel)
{
    auto user = std::make_shared<UserModel>();
    user->vip_level = vipLevel;
    TempData::setuserdata(user);
}

using Fixture = AmountSheetFixture;

TEST_F(Fixture, DefaultAmountIndexSelectsItsButtonAndFallsBackToTheFirst)
{
    auto sheet = openSheet(2);
    struct Case {
        Fnd::Json index;
        int tag;
    };
    // The index counts from 1 and may be text or a number: "3" and 3 both give tag 2003. Valid
    // values run from 1 to 8; 0, 9, -1, null, missing, empty, "(null)" and an array all end at the
    // first button.
    const Case cases[] = { { Fnd::Json("3"), 2003 }, { Fnd::Json(3), 2003 }, { Fnd::Json("8"), 2008 },
        { Fnd::Json::missing(), 2001 }, { Fnd::Json(), 2001 }, { Fnd::Json(""), 2001 }, { Fnd::Json("(null)"), 2001 },
        { Fnd::Json("0"), 2001 }, { Fnd::Json("9"), 2001 }, { Fnd::Json("-1"), 2001 }, { Fnd::Json::array(), 2001 } };
    for (const auto& item : cases) {
        // Button 5 is chosen first because no case expects it. Without this step a rejected index
        // that left the selection alone could pass as a fallback to button 1.
        sheet->setDefaultAmountIndex(Fnd::Json("5"));
        sheet->setDefaultAmountIndex(item.index);
        EXPECT_EQ(sheet->chosenAmount(), item.tag - 2000) << item.index.description();
        EXPECT_EQ(markedButtons(*sheet), std::vector<int> { item.tag }) << item.index.description();
    }
    sheet->setDefaultAmountIndex(Fnd::Json("3"));
    // The third CNY amount is 50, and CNY converts one to one, so the coins read 50.00 with two
    // decimals.
    EXPECT_EQ(text(sheet->payableLabel()), "50 CNY");
    EXPECT_EQ(text(sheet->rateLabel()), "50CNY = 50.00代币");
    // The title bar's hairline lies right under the bar's title.
    auto bar = sheet->titleLabel()->superview();
    ASSERT_TRUE(bar);
    std::vector<double> hairlines;
    // A hairline is recognised by shape alone: 1 point high and as wide as the bar. Comparing the
    // whole vector also proves there is exactly one.
    for (const auto& part : bar->subviews())
        if (part->frame().height() == 1 && part->frame().width() == bar->bounds().width())
            hairlines.push_back(part->frame().minY());
    EXPECT_EQ(hairlines, std::vector<double> { sheet->titleLabel()->frame().maxY() });
    // Right after showing: the pay button reads "确认付款" and no badge shows.
    EXPECT_EQ(sheet->payButton()->currentTitle().utf8(), "确认付款");
    for (auto& badge : sheet->badges())
        EXPECT_TRUE(badge->isHidden());
}

// One row per channel and sub-code, covering title, currency, channel row, currency buttons, extra
// height and first amount together, since all of them depend on the same binding.
TEST_F(Fixture, BindingFollowsTheChannel)
{
    struct Case {
        int channel;
        const char* subCode;
        int molpay;
        const char* title;
        const char* currency;
        int rowTag; // 0: no channel row
        int currencyButtons;
        float extraHeight;
        const char* firstAmount;
    };
    // An unlisted sub-code falls back to the plain family name: 4/"99" reads MyCard and 6/"777"
    // reads GASH. For channel 7 the molpay value decides instead, with 1, 2 and 3 giving three
    // different titles.
    const Case cases[] = {
        { 2, "0", 0, "支付宝支付", "CNY", 1001, 0, 0, "10" },
        { 3, "0", 0, "微信支付", "CNY", 1001, 0, 0, "10" },
        { 8, "0", 0, "微信极速支付", "CNY", 1001, 0, 0, "10" },
        { 26, "0", 0, "银联支付", "CNY", 1001, 0, 0, "10" },
        { 5, "0", 0, "PayPal", "USD", 1001, 0, 0, "5" },
        { 4, "1", 0, "MyCard点数卡", "TWD", 3001, 0, 0, "150" },
        { 4, "28", 0, "MyCard台湾信用卡 3D验证", "TWD", 3001, 0, 0, "150" },
        { 4, "6", 0, "MyCard电子钱包", "TWD", 4001, 0, 0, "150" },
        { 4, "99", 0, "MyCard", "TWD", 1001, 0, 0, "150" },
        { 6, "202", 0, "GASH钱包扣点", "TWD", 1001, 0, 0, "150" },
        { 6, "777", 0, "GASH", "TWD", 1001, 0, 0, "150" },
        { 7, "302", 3, "Visa & Master", "MYR", 9001, 0, 0, "20" },
        { 7, "0", 1, "Razer Gold", "MYR", 0, 8, 0, "5" },
        { 7, "301", 2, "Razer Gold PIN", "MYR", 0, 8, 0, "20" },
        { 51, "0", 0, "UniPin", "MYR", 0, 10, 37, "5" },
        { 1, "0", 0, "PayPal", "TWD", 0, 0, 0, "5" },
    };
    for (const auto& item : cases) {
        // Every row gets the same setters, including channels that ignore them. The two lists
        // start with 5 and 20, so the first amount tells them apart: Razer Gold shows 5, the Visa
        // & Master card 20.
        auto sheet = openSheet(item.channel, [&](RechargeChoseAmountView& view) {
            view.setPaytype_code_id(Fnd::Str(item.subCode));
            view.setMolpayType(item.molpay);
            view.setMyr_arr(Fnd::Json::array({ 5, 10 }));
            view.setCredit_arr(Fnd::Json::array({ 20, 40 }));
        });
        // Names the row in failure messages, since all sixteen share the assertions below.
        SCOPED_TRACE(std::to_string(item.channel) + "/" + item.subCode);
        EXPECT_EQ(text(sheet->titleLabel()), item.title);
        EXPECT_EQ(sheet->currencyCode().utf8(), item.currency);
        EXPECT_EQ(sheet->channelRow() ? sheet->channelRow()->tag() : 0, item.rowTag);
        int buttons = 0;
        // The array has empty slots for currencies that a channel does not offer, so its size says
        // nothing and the filled slots are counted.
        for (auto& button : sheet->currencyButtons())
            buttons += button ? 1 : 0;
        EXPECT_EQ(buttons, item.currencyButtons);
        EXPECT_EQ(sheet->panelExtraHeight(), item.extraHeight);
        EXPECT_EQ(amountTexts(*sheet)[0], item.firstAmount);
        EXPECT_EQ(sheet->bankCardButton() != nullptr, item.channel == 26);
        if (item.channel == 7 && item.molpay == 1) {
            EXPECT_EQ(text(sheet->choseRechargeLabel()), "你当前选择的储值货币：");
        }
        // Takes the sheet off before the next row opens its own, so that sheets do not pile up
        // over each other.
        sheet->removeFromSuperview();
    }
}

TEST_F(Fixture, UniPinShortensThousandsAndKeepsTheLayoutTextsPastItsList)
{
    auto sheet = openSheet(51, [](RechargeChoseAmountView& view) { view.setMyr_arr(Fnd::Json::array({ 10, 50, 10000, 25000 })); });
    // The four listed amounts fill the first four buttons, with 10000 shown as 10K and 25000 as
    // 25K. The other four buttons keep the texts they were laid out with.
    EXPECT_EQ(amountTexts(*sheet), (std::vector<std::string> { "10", "50", "10K", "25K", "100", "200", "500", "1000" }));
    for (auto& label : sheet->numberTypeLabels())
        EXPECT_EQ(label->text().utf8(), "MYR");
    ASSERT_TRUE(sheet->currencyButtons()[2]);
    EXPECT_EQ(sheet->currencyButtons()[2]->currentTitleColor(), chosen);
    // The panel rose into place, 37 points taller.
    EXPECT_EQ(sheet->panel()->frame().height(), 480 + 37);
    // The bottom edge has to meet the bottom of the sheet, so the extra 37 points grow upwards.
    EXPECT_EQ(sheet->panel()->frame().maxY(), sheet->bounds().height());

    // VND: its own list, cut to thousands, its rate; a button past the list shows nothing.
    AppDelegate::shared().rate_VND_CNY = "0.0003";
    sheet->setVnd_arr(Fnd::Json::array({ 50000, 100000 }));
    ASSERT_TRUE(sheet->currencyButtons()[7]);
    // Checks the slot's tag before tapping, so a reordered currency row fails here and not as a
    // puzzling amount further down.
    ASSERT_EQ(sheet->currencyButtons()[7]->tag(), 5108);
    driver->tap(sheet->currencyButtons()[7]);
    EXPECT_EQ(sheet->currencyCode().utf8(), "VND");
    // Unlike the MYR case above, buttons past the list are blank here, because switching currency
    // rewrites all eight.
    EXPECT_EQ(amountTexts(*sheet), (std::vector<std::string> { "50K", "100K", "", "", "", "", "", "" }));
    // The shortened text is for the button only. The payable line keeps the full 50000, and the
    // coins come from it: 50000 × 0.0003 = 15.00.
    EXPECT_EQ(text(sheet->payableLabel()), "50000 VND");
    EXPECT_EQ(text(sheet->rateLabel()), "50000VND = 15.00代币");
    sheet->setDefaultAmountIndex(Fnd::Json("8"));
    // Button 8 has no VND amount behind it, so choosing it yields 0.00 and not the figure of the
    // button chosen before.
    EXPECT_EQ(text(sheet->payableLabel()), "0.00 VND");
}

TEST_F(Fixture, RatesConvertInSinglePrecisionPerChannel)
{
    // Rates are held as text and set before the sheet opens, because the first rate line is
    // already computed with them.
    AppDelegate::shared().rate_TWD_CNY = "0.21111";
    auto sheet = openSheet(4);
    EXPECT_EQ(text(sheet->payableLabel()), "150 TWD");
    // 150 × 0.21111 = 31.6665, which rounds to 31.67. The next check asks the rule directly, tying
    // the label to AmountSheetRules.
    EXPECT_EQ(text(sheet->rateLabel()), "150TWD = 31.67代币");
    EXPECT_EQ(AmountSheetRules::coins("150", "0.21111"), "31.67");
    // Not a number counts as 0.
    EXPECT_EQ(AmountSheetRules::coins("abc", "0.21111"), "0.00");
    // A list shorter than the chosen button: the amount in use is 0.00.
    sheet->setTwdData(Fnd::Json::array({ 1, 2, 3, 4, 5, 6 }));
    sheet->setDefaultAmountIndex(Fnd::Json("8"));
    EXPECT_EQ(sheet->amountInUse().utf8(), "0.00");
    // The two getters differ for a missing amount: amountInUse gives "0.00" for display, while
    // payAmount stays empty.
    EXPECT_EQ(sheet->payAmount().utf8(), "");
}

TEST_F(Fixture, PaymentDayBonusForMembersAndOthers)
{
    auto sheet = openSheet(2, [](RechargeChoseAmountView& view) {
        offerPaymentDay(view, 2);
        // A member tier is lower bound, upper bound, percent; the last tier has no upper bound and
        // is just lower bound and percent. The list for other users is a single threshold and
        // percent.
        view.setRebateArray(Fnd::Json::array({ Fnd::Json::array({ 100, 499, 5 }), Fnd::Json::array({ 500, 999, 7 }),
            Fnd::Json::array({ 1000, 10 }) }));
        view.setNoVipRebateArray(Fnd::Json::array({ 100, 4.8 }));
    });
    // The offer adds 54 points to the panel, and the ordinary rate line gives way to the
    // payment-day line.
    EXPECT_EQ(sheet->panelExtraHeight(), 54);
    EXPECT_TRUE(sheet->rateLabel()->isHidden());
    EXPECT_FALSE(sheet->paymentDayRateLabel()->isHidden());

    struct Case {
        int vipLevel;
        const char* amount;
        const char* line;
    };
    // The bonus is added to the coins: 300 falls in 100 to 499, so 300 × 1.05 = 315.00, and 120
    // for a non-member gives 120 × 1.048 = 125.76. Below 100 coins the line states the condition
    // for joining instead, for members and others alike.
    const Case cases[] = {
        { 2, "300", "支付日活动多赠送5%：300CNY = 315.00代币" },
        { 2, "600", "支付日活动多赠送7%：600CNY = 642.00代币" },
        { 3, "2000", "支付日活动多赠送10%：2000CNY = 2200.00代币" },
        // Coins equal to a tier's upper bound take that tier; four digits stay whole.
        { 2, "499", "支付日活动多赠送5%：499CNY = 523.95代币" },
        { 2, "999", "支付日活动多赠送7%：999CNY = 1068.93代币" },
        { 2, "1000", "支付日活动多赠送10%：1000CNY = 1100.00代币" },
        { 2, "50", "*储值大于100代币，可参加支付日赠送代币活动" },
        { 0, "120", "支付日活动多赠送4.8%：120CNY = 125.76代币" },
        { 1, "99", "*储值大于100代币，可参加支付日赠送代币活动" },
        // A PLUS member (level 1) takes the others' tier, not the members' 7 %.
        { 1, "600", "支付日活动多赠送4.8%：600CNY = 628.80代币" },
    };
    for (const auto& item : cases) {
        // The user has to be in place before setNumberLabel, which is the call that makes the
        // sheet work out its lines again.
        setUser(item.vipLevel);
        sheet->setNumberLabel(Fnd::Str(item.amount));
        EXPECT_EQ(text(sheet->paymentDayRateLabel()), item.line) << item.vipLevel << " " << item.amount;
        // The everyday line leaves the bonus out, so it shows the one-to-one value whatever the
        // level.
        EXPECT_EQ(text(sheet->dailyRateLabel()), std::string("日常：") + item.amount + "CNY = " + item.amount + ".00代币");
    }
    // The user is shared by the whole process; clearing it keeps the last VIP level from reaching
    // later tests.
    TempData::setuserdata(nullptr);
}

// Runs the same offer for two regions. Only the region flag changes, so the difference in height
// can come from nothing but the choice between paytype_1 and paytype_2.
TEST_F(Fixture, AnOfferForAnotherChannelChangesNothing)
{
    AppDelegate::shared().is_cn_ip = "0";
    // paytype_1 (mainland users) names channel 2, paytype_2 (everybody else) channel 3.
    auto sheet = openSheet(2, [](RechargeChoseAmountView& view) {
        view.setRecommend_ex_array(Fnd::Json::array({ Fnd::Json::object({ { "num_id", "2" }, { "paytype_1", "2" }, { "paytype_2", "3" } }) }));
    });
    EXPECT_EQ(sheet->panelExtraHeight(), 0);
    EXPECT_FALSE(sheet->rateLabel()->isHidden());
    EXPECT_TRUE(sheet->paymentDayRateLabel()->isHidden());
    sheet->removeFromSuperview();

    // With "1" the view reads paytype_1, which names channel 2, the channel being opened, so the
    // offer applies and the 54 points appear.
    AppDelegate::shared().is_cn_ip = "1";
    auto mainland = openSheet(2, [](RechargeChoseAmountView& view) {
        view.setRecommend_ex_array(Fnd::Json::array({ Fnd::Json::object({ { "num_id", "2" }, { "paytype_1", "2" }, { "paytype_2", "3" } }) }));
    });
    EXPECT_EQ(mainland->panelExtraHeight(), 54);
}

TEST_F(Fixture, TypedAmountRules)
{
    auto sheet = openSheet(5);
    auto field = sheet->customInput();
    driver->tap(field);
    settle();
    EXPECT_TRUE(sheet->isCustomInput());
    // Entering the field drops the button selection, so the payable amount starts again from 0.00
    // until something is typed.
    EXPECT_TRUE(markedButtons(*sheet).empty());
    EXPECT_EQ(text(sheet->payableLabel()), "0.00 USD");
    // A leading zero is refused, and so is a sixth digit for USD. A refused insertion returns
    // false and leaves the text as it was.
    EXPECT_FALSE(field->insertText("0"));
    EXPECT_TRUE(field->insertText("12345"));
    EXPECT_FALSE(field->insertText("6"));
    EXPECT_EQ(field->text().utf8(), "12345");
    EXPECT_EQ(text(sheet->payableLabel()), "12345 USD");

    // A button again: the typed amount is given up.
    driver->tap(sheet->numberButtons()[1]);
    settle();
    EXPECT_FALSE(sheet->isCustomInput());
    EXPECT_EQ(field->text().utf8(), "");
    EXPECT_EQ(text(sheet->payableLabel()), "10 USD");
    sheet->removeFromSuperview();

    // Seven digits for IDR; the Visa & Master card caps at 460.
    auto uniPin = openSheet(51);
    // Slot 0 is IDR. The switch comes before typing because the length limit depends on the
    // currency: seven digits here against five for USD.
    uniPin->selectCurrency(uniPin->currencyButtons()[0]);
    ASSERT_EQ(uniPin->currencyCode().utf8(), "IDR");
    driver->tap(uniPin->customInput());
    EXPECT_TRUE(uniPin->customInput()->insertText("1234567"));
    EXPECT_FALSE(uniPin->customInput()->insertText("8"));
    uniPin->removeFromSuperview();

    auto card = openSheet(7, [](RechargeChoseAmountView& view) {
        view.setMolpayType(3);
        view.setPaytype_code_id(Fnd::Str("302"));
    });
    driver->tap(card->customInput());
    // The cap is not a refusal: insertText accepts 999 and the field then holds 460, so the
    // returned value alone does not reveal the change.
    EXPECT_TRUE(card->customInput()->insertText("999"));
    EXPECT_EQ(card->customInput()->text().utf8(), "460");
    EXPECT_EQ(text(card->payableLabel()), "460 MYR");
}

TEST_F(Fixture, TheVisaAndMasterCardShowsTheAmountsItCharges)
{
    auto sheet = openSheet(7, [](RechargeChoseAmountView& view) {
        view.setMolpayType(3);
        view.setPaytype_code_id(Fnd::Str("302"));
        // The lists start with 20 and 1, so a sheet that shows one list and charges from the other
        // fails on either the label or the pay amount.
        view.setCredit_arr(Fnd::Json::array({ 20, 40, 60 }));
        view.setMyr_arr(Fnd::Json::array({ 1, 2, 3 }));
    });
    // Tapping the channel row must not swap the card over to the MYR list or change its currency.
    driver->tap(sheet->channelRow());
    EXPECT_EQ(sheet->currencyCode().utf8(), "MYR");
    EXPECT_EQ(amountTexts(*sheet)[0], "20");
    EXPECT_EQ(sheet->payAmount().utf8(), "20");
}

TEST_F(Fixture, TextSizesAndThePanelFollowTheScreen)
{
    struct Case {
        double width, height, scale;
        double mainSize, smallSize;
        bool tall;
    };
    // Size alone does not make a phone tall: 414 × 896 at scale 2 is not, while 375 × 812 at scale
    // 3 is. The larger fonts appear at width 375 in both rows that have it.
    const Case cases[] = { { 375, 667, 2, 17, 15, false }, { 320, 568, 2, 15, 12, false }, { 414, 896, 2, 15, 12, false },
        { 375, 812, 3, 17, 15, true } };
    for (const auto& item : cases) {
        // The screen is set before the sheet is opened, because the sheet takes its sizes from the
        // device profile.
        Fnd::DeviceProfile::current().setScreen(item.width, item.height, item.scale);
        auto sheet = openSheet(2);
        SCOPED_TRACE(item.height);
        EXPECT_EQ(RechargeChoseAmountView::isTallPhone(), item.tall);
        EXPECT_EQ(sheet->mainFontSize(), item.mainSize);
        EXPECT_EQ(sheet->smallFontSize(), item.smallSize);
        // A tall phone: 34 points more panel, the bar 34 points higher, the narrower button.
        double panel = 480 + (item.tall ? 34 : 0);
        EXPECT_EQ(sheet->panel()->frame().height(), panel);
        // The bar starts at 430 either way: 480 - 50 on an ordinary phone and 514 - 84 on a tall
        // one. The added height all goes below that point.
        EXPECT_EQ(sheet->payButton()->superview()->frame().y(), panel - (item.tall ? 84 : 50));
        EXPECT_EQ(sheet->payButton()->frame().x(), item.tall ? 40 : 16);
        sheet->removeFromSuperview();
    }
}

// --- Orders and hand-offs, against the sandbox.

TEST_F(Fixture, AlipayOrderIsRecordedBeforeTheHandOff)
{
    logIn();
    AppDelegate::shared().ali_pay_type = "app";
    // Index 4 is the 100 CNY button. Picking something other than the first shows that the
    // selected amount is what reaches the request.
    auto sheet = openSheet(2, {}, Fnd::Json("4"));
    ASSERT_EQ(sheet->payAmount().utf8(), "100");
    ASSERT_TRUE(driver->tap(sheet->payButton()));
    settle();

    auto orders = requests("pay_gold");
    ASSERT_EQ(orders.size(), 1u);
    auto& fields = *orders[0].decoded;
    EXPECT_EQ(fields.value("paytype"), "2");
    EXPECT_EQ(fields.value("amount"), "100");
    EXPECT_EQ(fields.value("currency_code"), "CNY");
    EXPECT_EQ(fields.value("paytype_code_id"), "0");
    EXPECT_EQ(fields.value("ali_pay_type"), "app");

    auto& alipay = Svc::AlipayStandIn::shared();
    ASSERT_EQ(alipay.callCount("payOrder"), 1);
    ASSERT_EQ(tabs->orders.size(), 1u);
    // Holds how many payOrder calls had been made when each order was recorded. A 0 proves the
    // record came first, so the order number is already kept if the payment app never returns.
    EXPECT_EQ(tabs->alipayCallsAtRecord, std::vector<int> { 0 });
    // The recorded number must appear in the string given to Alipay and in the sheet's
    // out_trade_no, so all three refer to one order.
    EXPECT_NE(alipay.lastCall("payOrder").arguments["orderString"].text().find(tabs->orders[0]), std::string::npos);
    EXPECT_EQ(sheet->out_trade_no.utf8(), tabs->orders[0]);
    EXPECT_EQ(opener->results, std::vector<std::string> { "1" });
    EXPECT_EQ(toasts(), std::vector<std::string> { "充值成功" });
    // The sheet slides away; the page's chooser is not told.
    driver->advance(0.25);
    EXPECT_FALSE(sheet->superview());
    EXPECT_EQ(opener->closes, 0);
    TestSupport::expectRealFlow(server);
}

TEST_F(Fixture, APressWithinThreeSecondsMakesNoSecondOrder)
{
    logIn();
    AppDelegate::shared().ali_pay_type = "h5";
    auto sheet = openSheet(4);
    sheet->paydo();
    // Pressed again with no time passing between the calls, so the second press meets the lock set
    // by the first and only produces the toast.
    sheet->paydo();
    settle();
    EXPECT_EQ(requests("pay_gold").size(), 1u);
    EXPECT_EQ(toasts(), std::vector<std::string> { "订单正在处理中，请勿重复操作。" });
    // The lock runs on time and not on the answer: the order has already gone through here, yet
    // the button stays unarmed until three seconds have passed.
    EXPECT_FALSE(sheet->isPayButtonArmed());
    driver->advance(3);
    EXPECT_TRUE(sheet->isPayButtonArmed());
    sheet->paydo();
    settle();
    EXPECT_EQ(requests("pay_gold").size(), 2u);
    EXPECT_EQ(tabs->orders.size(), 2u);
    TestSupport::expectRealFlow(server);
}

TEST_F(Fixture, WebPayHandsTheCashierAddressToTheOpenerOrTheH5PayPage)
{
    logIn();
    AppDelegate::shared().ali_pay_type = "h5";
    auto sheet = openSheet(4, [](RechargeChoseAmountView& view) { view.setPaytype_code_id(Fnd::Str("1")); });
    driver->tap(sheet->payButton());
    settle();
    auto orders = requests("pay_gold");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].decoded->value("currency_code"), "TWD");
    EXPECT_EQ(orders[0].decoded->value("paytype_code_id"), "1");
    EXPECT_EQ(orders[0].decoded->value("ali_pay_type"), "h5");
    ASSERT_EQ(opener->cashierAddresses.size(), 1u);
    EXPECT_NE(opener->cashierAddresses[0].find("/cashier/" + tabs->orders.at(0)), std::string::npos);
    // On this route the opener is told of the close, whereas the Alipay app route leaves its count
    // at 0.
    EXPECT_EQ(opener->closes, 1);
    driver->advance(0.25);
    EXPECT_FALSE(sheet->superview());

    // Channel 8: the H5 pay page with the client's scheme, not the opener's cashier.
    auto express = openSheet(8);
    driver->tap(express->payButton());
    settle();
    auto page = std::dynamic_pointer_cast<APWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->payType, 8);
    EXPECT_EQ(page->vcType.utf8(), "pushVC");
    EXPECT_NE(page->webURL.utf8().find("&schemeUrl=vrelgame1"), std::string::npos);
    // Still 1 from the first sheet, which shows that channel 8 went to its own page and bypassed
    // the opener.
    EXPECT_EQ(opener->cashierAddresses.size(), 1u);
    EXPECT_EQ(tabs->orders.size(), 2u);
    TestSupport::expectRealFlow(server);
}

TEST_F(Fixture, TheCashierAppOpensOrItsPlugInIsOffered)
{
    logIn();
    auto& application = Fnd::Application::shared();
    // The installed scheme decides the route: with it the order goes to the cashier app, without
    // it the plug-in alert appears.
    application.addInstalledScheme("zenthocashier");
    auto sheet = openSheet(3, {}, Fnd::Json("2"));
    driver->tap(sheet->payButton());
    settle();
    auto orders = requests("pay_gold");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].decoded->value("paytype"), "3");
    EXPECT_EQ(orders[0].decoded->value("amount"), "30");
    EXPECT_EQ(orders[0].decoded->value("wx_pay_type"), "app");
    ASSERT_EQ(tabs->orders.size(), 1u);
    EXPECT_EQ(sheet->money.utf8(), "30");
    ASSERT_FALSE(application.openedURLs().empty());
    std::string link = application.openedURLs().back();
    // The link has three parts joined by plus signs: the info prefix, the https cashier address
    // and the client's own scheme at the end.
    EXPECT_TRUE(link.starts_with("zenthocashier://info+https://")) << link;
    // The order's cashier address with its secret.
    EXPECT_NE(link.find("/cashier/" + tabs->orders[0] + "/"), std::string::npos) << link;
    EXPECT_TRUE(link.ends_with("+vrelgame1")) << link;
    driver->advance(0.25);
    EXPECT_FALSE(sheet->superview());

    // Without the cashier app: the plug-in alert, its install page loaded in a hidden web view.
    application.removeInstalledScheme("zenthocashier");
    auto again = openSheet(3);
    again->paydo();
    settle();
    auto alert = std::dynamic_pointer_cast<UI::AlertController>(driver->topViewController());
    ASSERT_TRUE(alert);
    // The sheet stays up behind the alert and leaves only after the user has agreed to the
    // plug-in.
    EXPECT_TRUE(again->superview());
    ASSERT_TRUE(driver->tapText("朕准了"));
    // Lets the web view finish loading, since the install link reaches the system only through
    // that load.
    ASSERT_TRUE(driver->runUntilIdle());
    // The hidden web view hands the install link to the system.
    EXPECT_FALSE(driver->viewsOfClass(UI::WebView::staticClassName(), false).empty());
    EXPECT_TRUE(application.openedURLs().back().starts_with("itms-services://?action=download-manifest&url=https://"));
    driver->advance(0.25);
    EXPECT_FALSE(again->superview());
    TestSupport::expectRealFlow(server);
}

TEST_F(Fixture, AlipayInTheBrowserOpensTheH5PayPage)
{
    logIn();
    AppDelegate::shared().ali_pay_type = "h5";
    auto sheet = openSheet(2);
    driver->tap(sheet->payButton());
    settle();
    ASSERT_EQ(requests("pay_gold").size(), 1u);
    EXPECT_EQ(requests("pay_gold")[0].decoded->value("ali_pay_type"), "h5");
    auto page = std::dynamic_pointer_cast<APWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->payType, 2);
    // Channel 2 shares the page with channel 8 but must not carry a schemeUrl.
    EXPECT_EQ(page->webURL.utf8().find("&schemeUrl="), std::string::npos);
    EXPECT_EQ(Svc::AlipayStandIn::shared().callCount("payOrder"), 0);
    TestSupport::expectRealFlow(server);
}

TEST_F(Fixture, AWrongAmountOrderIsNotSent)
{
    logIn();
    // The first amount is "0", and it is the one selected on opening. The sheet turns it down
    // itself, so no request leaves and the user can still choose another amount.
    auto sheet = openSheet(2, [](RechargeChoseAmountView& view) { view.setCnyData(Fnd::Json::array({ "0", 5 })); });
    driver->tap(sheet->payButton());
    settle();
    EXPECT_EQ(toasts(), std::vector<std::string> { "支付金额不正确" });
    EXPECT_TRUE(requests("pay_gold").empty());
    EXPECT_TRUE(sheet->superview());
}

TEST_F(Fixture, AUserWithoutARealNameIsAskedForOne)
{
    logIn("demo001", "demo123");
    auto sheet = openSheet(8);
    driver->tap(sheet->payButton());
    settle();
    // The request does go out, and it is the reply that leads to the name page. No order may be
    // recorded, and the sheet stays so the user can try again.
    ASSERT_EQ(requests("pay_gold").size(), 1u);
    EXPECT_TRUE(tabs->orders.empty());
    EXPECT_TRUE(sheet->superview());
    auto presented = driver->presentedChain();
    ASSERT_FALSE(presented.empty());
    // This local hides the fixture's navigation on purpose of the check: the name page sits in a
    // controller presented on top, not in the one below.
    auto navigation = std::dynamic_pointer_cast<UI::NavigationController>(presented.back());
    ASSERT_TRUE(navigation);
    EXPECT_STREQ(navigation->topViewController()->className(), "VerifyRealNameVC");
}

TEST_F(Fixture, BackAndDimmedBackgroundClose)
{
    auto sheet = openSheet(2);
    // The two ways out differ in one point: blackClick closes quietly, while blackViewClick also
    // tells the opener.
    sheet->blackClick();
    driver->advance(0.25);
    EXPECT_FALSE(sheet->superview());
    EXPECT_EQ(opener->closes, 0);
    auto again = openSheet(2);
    again->blackViewClick();
    driver->advance(0.25);
    EXPECT_FALSE(again->superview());
    EXPECT_EQ(opener->closes, 1);
}

}
}

/*
 * Exercises the sheet that changes a listing's price: the proceeds text, its place on the
 * keyboard, the clean-up of typed digits, the order of the checks on confirm and the ways to close
 * it. The fee rule is checked directly through the static proceedsText, the rest on a live sheet
 * that open() lays over the navigation view. Taps and typing go through the driver, with settle()
 * or an advance of the clock where an effect needs time. A successful confirm hands price and
 * password to a callback that stores them in handed, so an empty handed shows that nothing was
 * submitted.
 */
#include "kernel/models/UserModel.h"
#include "kernel/base/BaseNavVC.h"
#include "kernel/startup/TempData.h"
#include "platform/foundation/Text16.h"
#include "platform/render/Color.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "tests/payment/LedgerFixture.h"
#include "tests/support/TestEnvironment.h"
#include "trade/TradeModifyPriceView.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

// The red part of a proceeds line.
std::string redPart(const Gfx::AttributedText& line)
{
    // Joins the text of the runs coloured exactly 0xFF0000. A line without such a run gives an
    // empty string, so comparing it with an amount also fails when the colour is lost.
    std::string red;
    for (const auto& run : line.runs())
        if (run.attributes.color == Gfx::Color::rgb(0xFF0000))
            red += Fnd::Text16::substring(line.string(), run.range.location, run.range.length);
    return red;
}

TEST(TradeFeeTest, TheProceedsFollowTheFeeRuleWithItsMinimum)
{
    TestSupport::TestEnvironment environment;
    struct Case {
        double price;
        std::int32_t vipLevel;
        const char* amount;
    };
    // The fee is the rate times the price but at least 5, and the result never drops below 0. At 5
    // %, 99 gives a fee of 4.95, raised to 5, so 94.00 is left; 101 gives 5.05 and leaves 95.95.
    // At level 2 the rate of 3 % passes the minimum between 166 (4.98) and 167 (5.01). Level 1
    // still pays 5 %: 150 loses 7.50.
    const Case cases[] = {
        { 5, 0, "0.00" },
        { 6, 0, "1.00" },
        { 99, 0, "94.00" },
        { 100, 0, "95.00" },
        { 101, 0, "95.95" },
        { 150, 1, "142.50" },
        { 0, 0, "0.00" },
        { 166, 2, "161.00" },
        { 167, 2, "161.99" },
        { 200, 2, "194.00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.price << " at level " << c.vipLevel);
        const auto line = TradeModifyPriceView::proceedsText(c.price, c.vipLevel);
        const std::string prefix = c.vipLevel > 1 ? "（手续费3%，最低5钱包）" : "（手续费5%，最低5钱包）";
        EXPECT_EQ(line.string(), prefix + "出售可得" + c.amount + "钱包");
        EXPECT_EQ(redPart(line), c.amount);
    }
}

class TradeModifyPriceViewTest : public LedgerTests::LedgerFixture {
protected:
    std::shared_ptr<TradeModifyPriceView> open(std::int32_t price)
    {
        auto sheet = UI::alloc<TradeModifyPriceView>();
        sheet->initWithFrame(navigation->view()->bounds(), Fnd::Str("105"));
        sheet->setGoodsPrice(price);
        navigation->view()->addSubview(sheet);
        // The callback writes into the fixture through this, so the sheet must not call it after
        // the test has ended. Its price parameter hides the price passed to open().
        sheet->containModifyPriceClick = [this](const Fnd::Str& price, const Fnd::Str& code) {
            handed = std::make_pair(price.utf8(), code.utf8());
        };
        driver->advance(0.5);
        settle();
        return sheet;
    }
    void type(const std::shared_ptr<UI::TextField>& field, std::string_view text)
    {
        ASSERT_TRUE(driver->typeText(field, text));
        settle();
    }

    // Gives an empty string when no toast is shown, because back() needs a non-empty list.
    std::string lastToast() const
    {
        auto shown = toasts();
        return shown.empty() ? std::string() : shown.back();
    }

    // Stays empty until a confirm gets through. open() does not reset it, so within one test it
    // covers every sheet opened so far.
    std::optional<std::pair<std::string, std::string>> handed;
};

TEST_F(TradeModifyPriceViewTest, OpensOnTheNumberPadWithTheProceedsOfItsPrice)
{
    auto sheet = open(120);
    EXPECT_EQ(sheet->priceText->text().utf8(), "120");
    EXPECT_TRUE(sheet->priceText->isFirstResponder());
    EXPECT_EQ(sheet->priceText->keyboardType(), UI::KeyboardType::NumberPad);
    EXPECT_EQ(sheet->priceLab->attributedText()->string(), "（手续费5%，最低5钱包）出售可得114.00钱包");
    EXPECT_EQ(redPart(*sheet->priceLab->attributedText()), "114.00");
    // The password is typed masked.
    EXPECT_TRUE(sheet->codeText->isSecureTextEntry());
    // The price field keeps the same inset from both sides of its box.
    const auto priceBox = sheet->priceText->superview();
    ASSERT_TRUE(priceBox);
    EXPECT_DOUBLE_EQ(sheet->priceText->frame().minX(), priceBox->bounds().width() - sheet->priceText->frame().maxX());
    // Its box is rounded like the price box above it.
    ASSERT_TRUE(sheet->codeText->superview() && sheet->priceText->superview());
    // Checked before the two radii are compared, since two square boxes would be equal as well.
    EXPECT_GT(sheet->priceText->superview()->layer().cornerRadius(), 0);
    EXPECT_EQ(sheet->codeText->superview()->layer().cornerRadius(), sheet->priceText->superview()->layer().cornerRadius());
    // The sheet sits on the keyboard.
    auto& keyboard = UI::Keyboard::shared();
    ASSERT_TRUE(keyboard.isVisible());
    // The sheet's lower edge must meet the keyboard's upper edge exactly, without gap or overlap.
    EXPECT_DOUBLE_EQ(sheet->downView->frame().maxY(), keyboard.shownFrame().y());
    EXPECT_FALSE(sheet->downView->isHidden());

    // A taller keyboard moves it up with the keyboard.
    keyboard.setHeight(340);
    driver->advance(0.5);
    EXPECT_DOUBLE_EQ(sheet->downView->frame().maxY(), keyboard.shownFrame().y());

    // A member above level 1 pays 3 %.
    TempData::getuserdata()->vip_level = 2;
    // The level changes after the sheet was opened at 5 % and must still count: 3 % of 200 is 6,
    // which leaves 194.00, where 5 % would leave 190.00.
    sheet->caculateGold(200);
    EXPECT_EQ(sheet->priceLab->attributedText()->string(), "（手续费3%，最低5钱包）出售可得194.00钱包");
}

TEST_F(TradeModifyPriceViewTest, ThePriceKeepsFiveDigitsAndNoLoneZero)
{
    auto sheet = open(100);
    sheet->priceText->setText(Fnd::Str(""));
    type(sheet->priceText, "123456");
    EXPECT_EQ(sheet->priceText->text().utf8(), "12345");
    // The proceeds follow the shortened text: 5 % of 12345 is 617.25, which leaves 11727.75. The
    // six digits typed would have given 117283.20.
    EXPECT_EQ(redPart(*sheet->priceLab->attributedText()), "11727.75");

    sheet->priceText->setText(Fnd::Str(""));
    type(sheet->priceText, "0");
    EXPECT_EQ(sheet->priceText->text().utf8(), "");
    EXPECT_EQ(redPart(*sheet->priceLab->attributedText()), "0.00");
}

TEST_F(TradeModifyPriceViewTest, ConfirmChecksPriceThenMinimumThenPassword)
{
    auto sheet = open(100);
    struct Case {
        const char* price;
        const char* code;
        const char* toast;
    };
    // Each row isolates one check. The first has a password but no price; the second breaks both
    // the minimum and the password rule, and the minimum must win; the third has the lowest
    // accepted price, so only the password is left to refuse.
    const Case refused[] = {
        { "", "demo123", "请输入价格" },
        { "5", "", "出售价不低于6元" },
        { "6", "", "请输入帐号登录密码" },
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.price);
        sheet->priceText->setText(Fnd::Str(c.price));
        sheet->codeText->setText(Fnd::Str(c.code));
        driver->advance(0.3); // past the button's repeated-tap guard
        ASSERT_TRUE(driver->tapText("确定"));
        settle();
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(lastToast(), c.toast);
        EXPECT_FALSE(handed);
    }
    sheet->priceText->setText(Fnd::Str("6"));
    type(sheet->codeText, "pw");
    driver->advance(0.3);
    ASSERT_TRUE(driver->tapText("确定"));
    // Read without settle(), so the callback has to run within the tap itself.
    ASSERT_TRUE(handed);
    EXPECT_EQ(*handed, std::make_pair(std::string("6"), std::string("pw")));
    // The creator closes it.
    EXPECT_TRUE(sheet->superview());
}

TEST_F(TradeModifyPriceViewTest, TheVeilAndCancelCloseTheSheetWithTheKeyboard)
{
    for (const bool veil : { true, false }) {
        SCOPED_TRACE(veil ? "veil" : "cancel");
        auto sheet = open(100);
        // The point has to hit the veil, so it must lie outside downView.
        if (veil)
            ASSERT_TRUE(driver->tapAt({ 100, 100 }));
        else
            ASSERT_TRUE(driver->tapText("取消"));
        driver->advance(0.5);
        settle();
        EXPECT_FALSE(sheet->superview());
        EXPECT_FALSE(UI::Keyboard::shared().isVisible());
        EXPECT_FALSE(handed);
    }
    // Covers both rounds: neither opening nor closing the sheet may send a request.
    EXPECT_TRUE(server.requests().empty());
}

}

/*
 * Works out which amounts, currency and yuan rate belong to the chosen channel, and keeps the
 * sheet's texts in step with what the user picks or types. The taps and the text field change
 * m_currency_code, m_pechargeChose or m_isCustomInput, then call setNumberLabel, which writes the
 * payable sum and passes the same amount to setRateLabel. The list, currency and rate lookups each
 * switch on payType separately, so a new channel has to be entered in all three. payAmount is the
 * common source of the amount: the texts read it through amountInUse, and the pay button reads it
 * directly.
 */
#include "recharge/RechargeChoseAmountView.h"

#include "kernel/models/UserModel.h"
#include "kernel/startup/AppDelegate.h"
#include "kernel/startup/TempData.h"
#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "kernel/util/ToolClass.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text16.h"
#include "platform/render/AttributedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "recharge/AmountSheetRules.h"

#include <array>
#include <utility>

namespace {


// The currency of each currency button tag.
constexpr std::array<std::pair<int, const char*>, 18> currencyTags { {
    { 9001, "MYR" }, { 9002, "SGD" }, { 9003, "USD" }, { 9004, "THB" }, { 9005, "TWD" }, { 9006, "HKD" },
    { 9007, "VND" }, { 9008, "IDR" },
    { 5101, "IDR" }, { 5102, "PHP" }, { 5103, "MYR" }, { 5104, "BUK" }, { 5105, "SGD" }, { 5106, "THB" },
    { 5107, "USD" }, { 5108, "VND" }, { 5109, "LAK" }, { 5110, "BRL" },
} };

// Text ranges are counted in UTF-16 units, not UTF-8 bytes. The prefix "日常：" is 3 units but 9
// bytes, so byte counts would shift the colours to the wrong characters.
std::size_t units(const std::string& text) { return Fnd::Text16::length(text); }

// Font sizes are given for a 375-point-wide screen and scaled by the real width: 16 becomes about
// 17.7 on a 414-point screen.
Gfx::TextAttributes look(std::uint32_t rgb, double designSize)
{
    Gfx::TextAttributes attributes;
    attributes.color = Gfx::Color::rgb(rgb);
    attributes.font = Gfx::Font::system(designSize * UI::Screen::main().width() / 375);
    return attributes;
}

}

// The pointer leads to a member of this sheet, so it must not outlive the sheet. A list that was
// never set still gives a non-null pointer to a missing value, which is why callers also test
// isArray. Null comes back when a currency lookup finds no match.
const Fnd::Json* RechargeChoseAmountView::amountList() const
{
    const Fnd::Str& code = m_currency_code;
    auto byCurrency = [&](bool uniPin) -> const Fnd::Json* {
        const std::pair<const char*, const Fnd::Json*> lists[] = { { "MYR", &myr_arr }, { "SGD", &sgd_arr },
            { "USD", &usd_arr }, { "THB", &thb_arr }, { "TWD", &twd_arr }, { "HKD", &hkd_arr }, { "VND", &vnd_arr },
            { "IDR", &idr_arr }, { "BRL", &brl_arr }, { "BUK", &buk_arr }, { "LAK", &lak_arr }, { "PHP", &php_arr } };
        for (std::size_t i = 0; i < std::size(lists); ++i) {
            // The order of the table matters: the first eight currencies serve both channel 7 and
            // channel 51, the last four (BRL, BUK, LAK, PHP) channel 51 alone. A currency inserted
            // among the first eight would push VND or IDR out of reach of channel 7.
            if (!uniPin && i >= 8)
                break;
            if (!code.isNil() && code.utf8() == lists[i].first)
                return lists[i].second;
        }
        return nullptr;
    };
    switch (payType) {
    case 2:
    case 3:
    case 8:
    case 26:
        return &cnyData;
    case 4:
    case 6:
        return &twdData;
    case 7:
        // Channel 7 looks at the currency in mode 1; its other modes charge from credit_arr
        // whatever m_currency_code says.
        return molpayType == 1 ? byCurrency(false) : &credit_arr;
    case 51:
        return byCurrency(true);
    default:
        return &usdData;
    }
}

std::string RechargeChoseAmountView::displayCurrency() const
{
    switch (payType) {
    case 2:
    case 3:
    case 8:
    case 26:
        return "CNY";
    case 4:
    case 6:
        return "TWD";
    case 7:
    case 51:
        return m_currency_code.isNil() ? std::string() : m_currency_code.utf8();
    default:
        return "USD";
    }
}

std::string RechargeChoseAmountView::rateText() const
{
    auto& app = AppDelegate::shared();
    switch (payType) {
    case 2:
    case 3:
    case 8:
    case 26:
        return "1.00";
    case 4:
    case 6:
        return app.rate_TWD_CNY;
    case 5:
        return app.rate_USD_CNY;
    case 7:
    case 51: {
        const std::pair<const char*, const std::string*> rates[] = { { "MYR", &app.rate_MYR_CNY },
            { "SGD", &app.rate_SGD_CNY }, { "USD", &app.rate_USD_CNY }, { "THB", &app.rate_THB_CNY },
            { "TWD", &app.rate_TWD_CNY }, { "HKD", &app.rate_HKD_CNY }, { "VND", &app.rate_VND_CNY },
            { "IDR", &app.rate_IDR_CNY }, { "BRL", &app.rate_BRL_CNY }, { "BUK", &app.rate_BUK_CNY },
            { "LAK", &app.rate_LAK_CNY }, { "PHP", &app.rate_PHP_CNY } };
        // Unlike the amount lists, all twelve rates are open to both channels. A nil or unknown
        // code falls through to the MYR rate below.
        for (auto& [code, rate] : rates) {
            if (!m_currency_code.isNil() && m_currency_code.utf8() == code)
                return *rate;
        }
        return app.rate_MYR_CNY;
    }
    default:
        return "1.00";
    }
}

// Once m_isCustomInput is set the typed text wins, even while it is empty; the chosen button's
// number is kept but not read. The result may be nil if the field's text is nil, so callers test
// for both nil and empty.
Fnd::Str RechargeChoseAmountView::payAmount() const
{
    if (m_isCustomInput)
        return m_customInputText ? m_customInputText->text() : Fnd::Str("");
    const Fnd::Json* list = amountList();
    // m_pechargeChose counts from 1. Zero passes the size test, so the separate check against 1
    // keeps the index below from becoming -1. With six entries and button 8 chosen, the amount is
    // empty.
    if (!list || !list->isArray() || list->size() < static_cast<std::size_t>(m_pechargeChose) || m_pechargeChose < 1)
        return Fnd::Str("");
    return Fnd::Str(ToolClass::dataChangeString((*list)[static_cast<std::size_t>(m_pechargeChose - 1)]));
}

Fnd::Str RechargeChoseAmountView::amountInUse() const
{
    Fnd::Str amount = payAmount();
    return amount.isNil() || amount.utf8().empty() ? Fnd::Str("0.00") : amount;
}

// An explicit amount is shown as given, without changing the amount in use; the text field uses
// this to show "0.00" when editing starts.
void RechargeChoseAmountView::setNumberLabel(const std::optional<Fnd::Str>& amount)
{
    Fnd::Str shown = amount ? *amount : amountInUse();
    if (m_rechargeNumberlabel)
        m_rechargeNumberlabel->setText(Fnd::Str(Fnd::format("%@ %@", shown, displayCurrency())));
    setRateLabel(shown);
}

void RechargeChoseAmountView::setRateLabel(const Fnd::Str& amountText)
{
    // Before the labels are built there is nothing to write. This one test stands for all three
    // rate labels, so they have to be created together.
    if (!m_rate_cny_label)
        return;
    const std::string amount = amountText.isNil() ? std::string("(null)") : amountText.utf8();
    const std::string rate = rateText();
    const std::string currency = m_currency_code.isNil() ? std::string("(null)") : m_currency_code.utf8();
    const std::string coinWord = [] {
        auto& table = LanguageManage::shared().rechargeChoseAmountTextData;
        return table && table->size() > 6 ? (*table)[6] : std::string();
    }();
    const std::string coins = AmountSheetRules::coins(amount, rate);
    // The 3 covers " = " after the currency. For "100TWD = 450" the amount takes units 0 to 2, the
    // currency with the equals sign 3 to 8, and the coins start at 9.
    const std::size_t a = units(amount), c = units(currency) + 3, v = units(coins);

    // Builds one rate line in four coloured spans, all moved along by the length of the prefix.
    // The last span takes whatever is left, so the coin word may have any length.
    auto rateLine = [&](const std::string& prefix) {
        std::string text = prefix + Fnd::format("%@%@ = %@%@", amount, currency, coins, coinWord);
        Gfx::AttributedText attributed(text);
        std::size_t p = units(prefix), n = units(text);
        attributed.addAttributes({ p, a }, look(AmountSheetRules::chosenColour, 16));
        attributed.addAttributes({ p + a, c }, look(0x333333, 13));
        attributed.addAttributes({ p + a + c, v }, look(AmountSheetRules::chosenColour, 16));
        attributed.addAttributes({ p + a + c + v, n - p - a - c - v }, look(0x333333, 13));
        return attributed;
    };
    m_rate_cny_label->setAttributedText(rateLine(""));
    m_rate_cny_label_1->setAttributedText(rateLine("日常："));

    AmountSheetRules::Bonus bonus;
    if (offerApplies()) {
        auto user = TempData::getuserdata();
        // Members from level 2 are looked up in the tiers by the order's value in yuan, amount
        // times rate: 200 at a rate of 0.22 is looked up as 44. Everyone else, including when no
        // user data is loaded, gets the flat offer.
        if (user && user->vip_level >= 2)
            bonus = AmountSheetRules::memberBonus(
                rebateArray, AmountSheetRules::floatValue(amount) * static_cast<float>(AmountSheetRules::doubleValue(rate)));
        else
            bonus = AmountSheetRules::otherBonus(noVipRebateArray);
    }
    // The threshold is compared with the coins, not with the money paid. Reaching it exactly is
    // enough for the bonus line.
    if (AmountSheetRules::floatValue(coins) < bonus.threshold) {
        // Removes the styled bonus line left by an earlier amount before the plain hint is set.
        m_rate_cny_label_2->setAttributedText(std::nullopt);
        m_rate_cny_label_2->setText(Fnd::Str(ZMChineseConvert::languageAutoConvert(Fnd::Str("*储值大于100代币，可参加支付日赠送代币活动"))));
        m_rate_cny_label_2->setTextColor(Gfx::Color::rgb(0xFD5700));
        m_rate_cny_label_2->setFont(Gfx::Font::system(13 * UI::Screen::main().width() / 375));
    } else {
        m_rate_cny_label_2->setTextColor(Gfx::Color::rgb(0x333333));
        m_rate_cny_label_2->setFont(Gfx::Font::system(13 * UI::Screen::main().width() / 375));
        const std::string boosted = AmountSheetRules::bonusCoins(amount, rate, bonus.percent);
        std::string text = Fnd::format("支付日活动多赠送%@%%：%@%@ = %@%@", bonus.percent, amount, currency, boosted, coinWord);
        Gfx::AttributedText attributed(text);
        std::size_t p = units(bonus.percent), n = units(text), b = units(boosted);
        // The fixed opening words are 8 units long, and "%：" adds 2 after the percentage. With a
        // percentage of "5" the amount therefore starts at 8 + 1 + 2 = 11, which is p + 10.
        // Changing the wording means changing these offsets.
        attributed.addAttributes({ 8, p }, look(0xFD5700, 13));
        attributed.addAttributes({ p + 10, a }, look(AmountSheetRules::chosenColour, 16));
        // The boosted coins are found by counting back from the end, taking the coin word as two
        // units long. The test keeps the unsigned subtraction from wrapping round.
        if (n >= b + 2)
            attributed.addAttributes({ n - b - 2, b }, look(AmountSheetRules::chosenColour, 16));
        m_rate_cny_label_2->setAttributedText(attributed);
    }
    updateRechargeActionState();
}

void RechargeChoseAmountView::selectCurrency(const std::shared_ptr<UI::Button>& button)
{
    // Channel 51 has ten currency buttons and the others at most eight; empty slots are skipped.
    // All are greyed first so that one highlight remains.
    std::size_t shown = payType == 51 ? 10 : 8;
    for (std::size_t i = 0; i < shown; ++i) {
        if (!m_typeBtns[i])
            continue;
        m_typeBtns[i]->setTitleColor(Gfx::Color::rgb(0x666666));
        m_typeBtns[i]->layer().setBorderColor(Gfx::Color::rgb(0xBFBFBF));
    }
    const char* code = nullptr;
    for (auto& [tag, currency] : currencyTags) {
        if (tag == button->tag())
            code = currency;
    }
    if (!code)
        return;
    button->setTitleColor(Gfx::Color::rgb(AmountSheetRules::chosenColour));
    button->layer().setBorderColor(Gfx::Color::rgb(AmountSheetRules::chosenColour));
    // The code must be stored before amountList is called, because that lookup reads it.
    m_currency_code = Fnd::Str(code);
    // The texts come from the list the amount in use is charged from (for the Visa & Master
    // card row that is the card list, whatever currency the button names).
    const Fnd::Json* list = amountList();
    // Buttons past the end of the list get an empty amount. The shortened form is for display;
    // payAmount still reads the full entry from the list.
    for (std::size_t i = 0; i < m_numberBtnArray.size(); ++i) {
        std::string text = list && list->isArray() && list->size() > i ? ToolClass::dataChangeString((*list)[i]) : std::string();
        m_numberLabelArray[i]->setText(Fnd::Str(AmountSheetRules::shortened(text)));
        m_numberTypeLabelArray[i]->setText(m_currency_code);
    }
    // The chosen position survives a currency change: with button 3 chosen, the third entry of the
    // new list becomes the amount. A typed amount stays as typed.
    setNumberLabel();
}

void RechargeChoseAmountView::selectNumberBtnClick(const std::shared_ptr<UI::Button>& button)
{
    // Tag 2003 gives 3, which payAmount reads as list index 2. The custom flag must be dropped
    // before setNumberLabel runs, or the texts would still follow the text field.
    m_pechargeChose = static_cast<std::int32_t>(button->tag() - 2000);
    setNumberBtnColor(static_cast<std::int32_t>(button->tag()));
    m_isCustomInput = false;
    clearCustomInput();
    setNumberLabel();
}

void RechargeChoseAmountView::setNumberBtnColor(std::int32_t tag)
{
    for (std::size_t i = 0; i < m_numberBtnArray.size(); ++i) {
        bool chosen = tag == 2001 + static_cast<std::int32_t>(i);
        m_numberBtnArray[i]->layer().setBorderColor(Gfx::Color::rgb(chosen ? AmountSheetRules::chosenColour : 0xC1C1C1));
        m_numberLabelArray[i]->setTextColor(Gfx::Color::rgb(chosen ? AmountSheetRules::chosenColour : 0x777777));
        m_numberTypeLabelArray[i]->setTextColor(Gfx::Color::rgb(chosen ? AmountSheetRules::chosenColour : 0xC1C1C1));
    }
}

void RechargeChoseAmountView::textFieldDidBeginEditing(UI::TextField& field)
{
    // From here on the typed text is the amount, and it stays so after editing ends, until an
    // amount button is tapped.
    m_isCustomInput = true;
    Gfx::Rect frame = m_scrollView->frame();
    // The content grows by the same 75 points it is scrolled by, so the offset is still within the
    // scrollable range.
    m_scrollView->setContentSize({ frame.width(), frame.height() + 75 });
    m_scrollView->setContentOffset({ 0, 75 }, true);
    if (&field == m_customInputText.get() && (field.text().isNil() || field.text().utf8().empty())) {
        m_customView->layer().setBorderColor(Gfx::Color::rgb(AmountSheetRules::chosenColour));
        setNumberBtnColor(0);
        setNumberLabel(Fnd::Str("0.00"));
    }
}

void RechargeChoseAmountView::textFieldDidEndEditing()
{
    m_scrollView->setContentSize(m_scrollView->frame().size);
    m_scrollView->setContentOffset({ 0, 0 }, true);
}

bool RechargeChoseAmountView::shouldChangeCharacters(UI::TextField& field, Gfx::TextRange range, const std::string& replacement)
{
    const std::string current = field.text().isNil() ? std::string() : field.text().utf8();
    // A lone "0" cannot be the first character typed.
    if (current.empty() && replacement == "0")
        return false;
    if (&field != m_customInputText.get())
        return true;
    // This is the length after the edit: replacing 2 of 5 characters with 3 new ones gives 6,
    // which is over the limit of 5. VND and IDR amounts may have 7 characters.
    std::size_t length = units(current) - range.length + units(replacement);
    std::string code = m_currency_code.isNil() ? std::string() : m_currency_code.utf8();
    std::size_t limit = code == "VND" || code == "IDR" ? 7 : 5;
    return length <= limit;
}

void RechargeChoseAmountView::textFieldDidChange()
{
    // In mode 3 a typed 500 turns into 460, while 460 itself stays. The cap comes before
    // setNumberLabel so that the texts show the capped amount.
    if (molpayType == 3 && Fnd::Json(m_customInputText->text()).intValue() > 460)
        m_customInputText->setText(Fnd::Str("460"));
    setNumberLabel();
}

/*
 * Answers what to show and do for a pay channel by searching constant tables. gridRows serves the
 * grid, the recommended card and the amount sheet's currency, subLists the sub-channel sheets, and
 * lastUsedRows the last-used channel. The tables hold a TitleSource in place of a text, and it is
 * resolved at each call, so a change of language needs no rebuilding. A code missing from the
 * first two yields an empty, None or nullopt result, while the last-used look-up falls back to a
 * default row.
 */
#include "screenparts/payment/PayChannelCode.h"

#include "kernel/texts/LanguageManage.h"
#include "kernel/texts/ZMChineseConvert.h"

#include <array>

namespace {

// A table that is not loaded or is too short gives an empty text, so titles taken from it can be
// blank.
std::string tableEntry(const TextArrayRef& table, std::size_t index)
{
    if (!table || index >= table->size())
        return {};
    return (*table)[index];
}

// The special titles use negative numbers so that they cannot clash with a real index of the
// pay-type table, which starts at 0.
constexpr int walletTitle = -2; // the user centre's "钱包"
constexpr int fixedTitle = -1;

// A title: a fixed text, or an entry of the pay-type table.
struct TitleSource {
    int payTypeIndex;
    const char* fixed;

    // The two negative markers must be handled before the cast: as a std::size_t, -1 would become
    // a huge index and the title would come back empty.
    std::string text() const
    {
        if (payTypeIndex == walletTitle)
            return tableEntry(LanguageManage::shared().userCenterTextData, 433);
        if (payTypeIndex == fixedTitle)
            return fixed;
        return PayChannelCode::payTypeText(static_cast<std::size_t>(payTypeIndex));
    }
};

// Only the pointer is kept, so pass a string literal or other text that lives as long as the
// tables.
constexpr TitleSource fixed(const char* text) { return { fixedTitle, text }; }
constexpr TitleSource payType(int index) { return { index, "" }; }

struct GridRow {
    const char* code;
    TitleSource title;
    const char* icon;
    PayChannelCode::GridAction action;
    const char* currency;
};

using Action = PayChannelCode::GridAction;

// The array size must equal the number of rows. A row left out would be zero-filled, and its null
// code cannot be compared with a std::string in gridRow. The currency is filled in just for
// AmountSheet rows.
const std::array<GridRow, 11> gridRows { {
    { "1", { walletTitle, "" }, "", Action::None, "" },
    { "2", payType(19), "recharge_type_6", Action::AmountSheet, "cny" },
    { "3", payType(0), "recharge_type_5", Action::AmountSheet, "cny" },
    { "4", fixed("MyCard"), "recharge_type_3", Action::SubChannelList, "" },
    { "5", fixed("PayPal"), "recharge_type_1", Action::AmountSheet, "usd" },
    { "6", fixed("GASH"), "recharge_type_4", Action::SubChannelList, "" },
    { "7", fixed("Razer Gold"), "recharge_type_2", Action::SubChannelList, "" },
    { "8", payType(20), "recharge_type_5", Action::AmountSheet, "cny" },
    { "26", fixed("银联支付"), "recharge_type_8", Action::AmountSheet, "cny" },
    { "51", fixed("UniPin"), "recharge_type_unipin", Action::AmountSheet, "cny" },
    { "301", payType(18), "recharge_type_4", Action::SubChannelList, "" },
} };

// The pointer leads into the constant table and stays valid; it is null for an unknown code, so
// callers test it first.
const GridRow* gridRow(const std::string& code)
{
    for (auto& row : gridRows) {
        if (code == row.code)
            return &row;
    }
    return nullptr;
}

struct SubRow {
    TitleSource title;
    const char* paytype;
    const char* subCode;
    const char* currency;
};

// Each list has room for four rows, and count says how many are real. Razer Gold uses three, and
// its blank fourth row must stay outside the count.
struct SubList {
    const char* code;
    int state;
    TitleSource title;
    std::array<SubRow, 4> rows;
    std::size_t count;
};

// The code that opens a list need not be the paytype of its rows: "301" opens rows that carry
// paytype "6" with sub-codes such as "208".
const std::array<SubList, 4> subLists { {
    { "7", 12, fixed("Razer Gold"), { {
        { fixed("Razer Gold"), "7", "0", "MYR" },
        { fixed("Razer Gold PIN"), "7", "301", "0" },
        { fixed("Visa & Master"), "7", "302", "0" },
        { fixed(""), "", "", "" },
    } }, 3 },
    { "4", 13, fixed("MyCard"), { {
        { payType(1), "4", "28", "0" },
        { payType(2), "4", "1", "0" },
        { payType(3), "4", "2", "0" },
        { payType(5), "4", "0", "0" },
    } }, 4 },
    { "6", 14, fixed("GASH"), { {
        { payType(11), "6", "206", "0" },
        { payType(6), "6", "201", "0" },
        { payType(8), "6", "202", "0" },
        { payType(10), "6", "0", "0" },
    } }, 4 },
    { "301", 301, payType(18), { {
        { payType(14), "6", "208", "0" },
        { payType(15), "6", "213", "0" },
        { payType(16), "6", "212", "0" },
        { payType(17), "6", "211", "0" },
    } }, 4 },
} };

// The last-used table; a null sub-code matches any.
struct LastUsedRow {
    const char* code;
    const char* subCode;
    TitleSource title;
    const char* icon;
};

// Order matters, as the first match wins. Rows with a sub-code must stand before the null row of
// the same code, which would otherwise hide them: "6" with "201" finds its own row, while "6" with
// "0" falls through to the null row.
const std::array<LastUsedRow, 22> lastUsedRows { {
    { "4", "1", payType(2), "recharge_type_32.png" },
    { "4", "2", payType(3), "recharge_type_33.png" },
    { "4", "6", payType(4), "recharge_type_34.png" },
    { "4", "28", payType(1), "recharge_type_31.png" },
    { "4", nullptr, fixed("MyCard"), "recharge_type_35.png" },
    { "5", nullptr, fixed("PayPal"), "recharge_type_1.png" },
    { "6", "201", payType(6), "recharge_type_42.png" },
    { "6", "202", payType(8), "recharge_type_44.png" },
    { "6", "206", payType(11), "recharge_type_41.png" },
    { "6", "208", payType(14), "recharge_type_4.png" },
    { "6", "211", payType(17), "recharge_type_4.png" },
    { "6", "212", payType(16), "recharge_type_4.png" },
    { "6", "213", payType(15), "recharge_type_4.png" },
    { "6", nullptr, payType(10), "recharge_type_4.png" },
    { "3", nullptr, payType(0), "recharge_type_5.png" },
    { "8", nullptr, payType(20), "recharge_type_5.png" },
    { "2", nullptr, payType(19), "recharge_type_6.png" },
    { "7", "301", fixed("Razer Gold PIN"), "recharge_type_22.png" },
    { "7", "302", fixed("Visa & Master"), "recharge_type_23.png" },
    { "7", nullptr, fixed("Razer Gold"), "recharge_type_21.png" },
    { "51", nullptr, fixed("UniPin"), "recharge_type_unipin.png" },
    { "26", nullptr, fixed("银联支付"), "recharge_type_8.png" },
} };

// Kept outside the table because its null code must not reach the comparison in lastUsedRow.
const LastUsedRow otherLastUsed { nullptr, nullptr, fixed("PayPal"), "recharge_type_1.png" };

const LastUsedRow& lastUsedRow(const std::string& code, const std::string& subCode)
{
    for (auto& row : lastUsedRows) {
        // The null test comes first, since comparing a std::string with a null pointer is
        // undefined.
        if (code == row.code && (!row.subCode || subCode == row.subCode))
            return row;
    }
    return otherLastUsed;
}

}

std::string PayChannelCode::gridTitle(const std::string& code)
{
    auto* row = gridRow(code);
    return row ? row->title.text() : std::string();
}

std::string PayChannelCode::gridIcon(const std::string& code)
{
    auto* row = gridRow(code);
    return row ? row->icon : "";
}

PayChannelCode::GridAction PayChannelCode::gridAction(const std::string& code)
{
    auto* row = gridRow(code);
    return row ? row->action : GridAction::None;
}

std::string PayChannelCode::sheetCurrency(const std::string& code)
{
    auto* row = gridRow(code);
    return row ? row->currency : "";
}

std::string PayChannelCode::gridIconForTitle(const std::string& title)
{
    // A title whose language table is missing resolves to an empty text, so without this test an
    // empty title could match such a row and return its icon.
    if (title.empty())
        return {};
    for (auto& row : gridRows) {
        // Titles are compared in the current language, so one saved before a language change may
        // no longer match. Rows without an icon, such as the wallet, are passed over.
        if (*row.icon && title == row.title.text())
            return row.icon;
    }
    return {};
}

std::optional<PayChannelCode::Card> PayChannelCode::recommendedCard(const std::string& code)
{
    auto* row = gridRow(code);
    if (!row)
        return std::nullopt;
    // The wallet has no icon in the grid table, so the card names its own.
    if (code == wallet)
        return Card { row->title.text(), "recharge_type_0" };
    // This title is a fixed Chinese text and not an entry of a language table, so it has to be
    // converted here.
    if (code == unionPay)
        return Card { ZMChineseConvert::languageAutoConvert(Fnd::Str(row->title.text())), row->icon };
    return Card { row->title.text(), row->icon };
}

std::optional<PayChannelCode::SubChannelList> PayChannelCode::subChannelList(const std::string& code)
{
    for (auto& list : subLists) {
        if (code != list.code)
            continue;
        SubChannelList result { list.state, list.title.text(), {} };
        // Stopping at count leaves out filler rows: "7" returns state 12 with three rows, "4"
        // returns state 13 with four.
        for (std::size_t i = 0; i < list.count; ++i) {
            auto& row = list.rows[i];
            result.rows.push_back({ row.title.text(), row.paytype, row.subCode, row.currency });
        }
        return result;
    }
    return std::nullopt;
}

std::string PayChannelCode::getPayTypeTitleName(const std::string& paytype, const std::string& paytype_code_id,
    const std::string&)
{
    // The title and the icon use the same look-up, so for the same codes they come from the same
    // row.
    return lastUsedRow(paytype, paytype_code_id).title.text();
}

std::string PayChannelCode::getPayTypeImageName(const std::string& paytype, const std::string& paytype_code_id,
    const std::string&)
{
    return lastUsedRow(paytype, paytype_code_id).icon;
}

std::string PayChannelCode::payTypeText(std::size_t index)
{
    return tableEntry(LanguageManage::shared().payTypeTextData, index);
}

std::string PayChannelCode::currencyText(std::size_t index)
{
    return tableEntry(LanguageManage::shared().currencyTextData, index);
}

#pragma once

#include <optional>
#include <string>
#include <vector>

// The pay channel codes ("paytype", with the sub-code "paytype_code_id") and what the pay
// pages show for them. Codes are texts compared exactly ("7", never 7); sub-code "0" means no
// sub-channel. Pure look-ups: titles are read from the current language's tables at each call.
class PayChannelCode {
public:
    static constexpr const char* wallet = "1";
    static constexpr const char* alipay = "2";
    static constexpr const char* weChat = "3";
    static constexpr const char* myCard = "4";
    static constexpr const char* payPal = "5";
    static constexpr const char* gash = "6";
    static constexpr const char* razerGold = "7";
    static constexpr const char* weChatExpress = "8";
    static constexpr const char* unionPay = "26";
    static constexpr const char* uniPin = "51";
    // A `pay_sort` entry: the GASH telecom group (as a sub-code of "7": Razer Gold PIN).
    static constexpr const char* gashTelecom = "301";

    // What a tap on a channel's grid button or recommended card does.
    enum class GridAction { None, AmountSheet, SubChannelList };

    // The grid title of a `pay_sort` entry; "" for a code outside the table.
    static std::string gridTitle(const std::string& code);
    // The grid icon of a code ("recharge_type_6"); "" for the wallet and unknown codes.
    static std::string gridIcon(const std::string& code);
    static GridAction gridAction(const std::string& code);
    // The amount sheet's currency of a code whose tap opens it ("cny", "usd"); "" otherwise.
    static std::string sheetCurrency(const std::string& code);
    // The grid icon by title (the grid button's content); "" for a title without one ("钱包").
    static std::string gridIconForTitle(const std::string& title);

    // The recommended card's title and icon; nothing for a code without an entry (the card
    // keeps what it showed). "26" comes back converted for the interface language.
    struct Card {
        std::string title;
        std::string icon;
    };
    static std::optional<Card> recommendedCard(const std::string& code);

    // One row of a sub-channel list: choosing it sets these three.
    struct SubChannel {
        std::string title;
        std::string paytype;
        std::string paytype_code_id;
        std::string currency_code;
    };
    // A sub-channel list: the sheet's state (12 Razer Gold, 13 MyCard, 14 GASH, 301 GASH
    // telecoms), its title and its rows.
    struct SubChannelList {
        int state { 0 };
        std::string title;
        std::vector<SubChannel> rows;
    };
    // The list a code's tap opens ("7", "4", "6", "301"); nothing for any other code.
    static std::optional<SubChannelList> subChannelList(const std::string& code);

    // The last-used channel's title and icon image name by code and sub-code (the currency
    // is ignored; first matching row wins; an unknown code gives "PayPal").
    static std::string getPayTypeTitleName(const std::string& paytype, const std::string& paytype_code_id,
        const std::string& currency_code = {});
    static std::string getPayTypeImageName(const std::string& paytype, const std::string& paytype_code_id,
        const std::string& currency_code = {});

    // Entry k of the current language's pay-type and currency tables; "" past the end.
    static std::string payTypeText(std::size_t index);
    static std::string currencyText(std::size_t index);
};

#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <string>

namespace Sandbox {

// Bank-card quick pay: the SMS form of "pay_gold" (channel 26) issues a random code per order,
// and "pay_gold_yilian" pays the order when the code (and, for a credit card, the expiry and
// security code) are right; the fifth wrong code uses it up. An order without an amount only
// binds its card.
class YiLianActions {
public:
    YiLianActions() = delete;

    // The bank-card channel of "pay_gold".
    static constexpr std::int64_t payType = 26;

    // The card a bank-card order names: a saved card's number, or a new card's data.
    struct Card {
        std::string accountNumber;
        std::string realName;
        std::string idcard;
        std::string mobile;
    };

    // Keeps the code and card of a new bank-card order and returns the reply's data:
    // "orderid" and "NeedPwd" ("1" when the user's saved card with that number is a credit
    // card). A new card paid with is saved for its user.
    static std::string issueCode(Database&, std::int64_t uid, const std::string& orderid, const Card& card);
    // The SMS code of an order, "" when there is none (what the phone would receive).
    static std::string codeOf(Server&, const std::string& orderid);
};

}

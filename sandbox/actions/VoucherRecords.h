#pragma once

#include "sandbox/Forward.h"

#include <cstdint>
#include <string>

namespace Sandbox {

// The vouchers of the catalogue (table vouchers, and the claims of voucher_claims).
class VoucherRecords {
public:
    VoucherRecords() = delete;

    // The game's vouchers as the "gameinfo" reply carries them ("coupon_list"): a JSON array
    // text, one object per voucher in id order, every field a text; "status" is "1" while the
    // user may claim it, "10" once the user has claimed it and "-1" when none is left (uid 0,
    // nobody logged in, has claimed nothing).
    static std::string couponList(Database&, std::int64_t gameid, std::int64_t uid);
    // The same vouchers as the game's voucher list sends them, by the voucher record's keys
    // ("coupon_id" and "status" numbers, "amount", "use_cdt", "range", "expiry", "coupon_name",
    // "gameid" and "game_type").
    static std::string cardList(Database&, std::int64_t gameid, std::int64_t uid);
    // The condition line of a voucher applying from `useAmount` yuan.
    static std::string useCondition(const std::string& useAmount);
    // The vouchers granted under `kind` (table granted_vouchers), in their order, as
    // {"coupon_id", "coupon_name", "amount", "use_cdt", "range"} objects of a JSON array text.
    static std::string granted(Database&, const std::string& kind);
    // Gives the user one claim of each voucher granted under `kind`, counting from `now`, with
    // `kind` as its source. Call it inside the handler's transaction.
    static void grant(Database&, std::int64_t uid, const std::string& kind, std::int64_t now);
};

}

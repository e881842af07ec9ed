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
};

}

#pragma once

#include "sandbox/Database.h"
#include "sandbox/Forward.h"

#include <cstdint>
#include <string>

namespace Sandbox {

struct Paging;

// The vouchers as the coupon centre and the claims see them: a voucher's claim window on the
// sandbox clock, the user's claims of it and the state the user is shown.
class CentreVouchers {
public:
    CentreVouchers() = delete;

    // The voucher columns the helpers below read.
    static constexpr const char* columns
        = "coupon_id, gameid, title, amount, use_amount, total, remain, starttime, endtime, zone, open_offset, close_offset, "
          "range, goods_type, game_type, integral, user_limit_count, valid_days, goods_pic";

    struct Window {
        std::int64_t begin { 0 };
        std::int64_t end { 0 };
    };
    // starttime..endtime, or, when both offsets are set, that far from midnight UTC+8 of `now`'s day.
    static Window window(const Database::Row& voucher, std::int64_t now);
    // A membership (of any kind) running at `now`.
    static bool isMember(Database&, std::int64_t uid, std::int64_t now);
    // How often the user has claimed (or exchanged) the voucher.
    static std::int64_t claims(Database&, std::int64_t uid, std::int64_t couponId);
    // How many were claimed by everybody: the stock taken, or the claim rows without a stock.
    static std::int64_t claimedByAll(Database&, const Database::Row& voucher);
    // The user has claimed it as often as one may (user_limit_count above 0).
    static bool limitReached(const Database::Row& voucher, std::int64_t claims);
    // The stock is limited (total above 0) and gone.
    static bool soldOut(const Database::Row& voucher);

    // One zone's vouchers ('limit', 'week', 'month', 'mall') as a JSON array text, one page, each
    // with its window on the clock and "status" for the user: "10" once the user reached the
    // voucher's limit, "-1" when none is left, else "1" (uid 0: nobody, who has claimed nothing).
    static std::string zoneList(Database&, const std::string& zone, std::int64_t uid, std::int64_t now, const Paging&);
};

}

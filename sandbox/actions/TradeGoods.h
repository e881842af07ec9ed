#pragma once

#include "sandbox/Database.h"
#include "sandbox/Forward.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Sandbox {

// The trade listings' shared rules: the reservation of an unpaid order and the goods record a
// viewer receives.
class TradeGoods {
public:
    TradeGoods() = delete;

    // The lowest asking price, in yuan.
    static constexpr std::int64_t minimumPrice = 6;
    // Seconds an order reserves its listing for its buyer.
    static constexpr std::int64_t reservationSeconds = 900;
    // A listing's columns for `record`, from trade_goods as "t" joined with games as "g".
    static constexpr const char* columns
        = "t.*, g.gamename, g.gameicon, g.game_type, g.client_type, g.client_size, g.genre_str, "
          "EXISTS (SELECT 1 FROM trade_closed_games c WHERE c.gameid = t.gameid) AS game_is_close "
          "FROM trade_goods t JOIN games g ON g.gameid = t.gameid";

    // An asking price as typed: one to five digits, optionally a point and one or two decimals;
    // its whole yuan. Nothing for any other text (signs, letters, exponents, six digits).
    static std::optional<std::int64_t> price(const std::string& text);
    // The refusal text of an asking price, empty when `price` reads it and it is at least the minimum.
    static std::string priceRefusal(const std::string& text);

    // A whole (real) number column of a row; 0 when absent or not a number.
    static std::int64_t number(const Database::Row&, const std::string& column);
    static double real(const Database::Row&, const std::string& column);

    // Ends every unpaid order whose reservation is over at `now` (remaining time 0 or less):
    // the order becomes 'expired' and its listing goes back on sale.
    static void releaseExpired(Database&, std::int64_t now);
    // The seconds left of the listing's unpaid order at `now`, 0 without one.
    static std::int64_t remaining(Database&, std::int64_t gid, std::int64_t now);

    // One listing row (selected with `columns`) as the goods record `viewer` receives, a JSON
    // object text with placeholders expanded: a sold listing is 5 for its buyer and 10 for
    // everyone else; the second password goes to the seller and to the buyer of a sold listing
    // only; `pic_list` is added when `withPictures`.
    static std::string record(Database&, const Database::Row&, std::int64_t viewer, std::int64_t now, bool withPictures);
};

}

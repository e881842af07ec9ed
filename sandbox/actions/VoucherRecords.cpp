#include "sandbox/actions/VoucherRecords.h"

#include "sandbox/Database.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace Sandbox {

std::string VoucherRecords::couponList(Database& database, std::int64_t gameid, std::int64_t uid)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& row : database.query("SELECT v.coupon_id, v.title, v.amount, v.use_amount, v.remain, "
                                          "(SELECT c.uid FROM voucher_claims c WHERE c.coupon_id = v.coupon_id AND c.uid = ? LIMIT 1) AS claimer "
                                          "FROM vouchers v WHERE v.gameid = ? AND v.zone <> 'mall' ORDER BY v.coupon_id",
             { uid, gameid })) {
        const bool claimed = !std::holds_alternative<std::nullptr_t>(row.at("claimer"));
        const bool left = std::get<std::int64_t>(row.at("remain")) > 0;
        list.push_back({ { "coupon_id", std::to_string(std::get<std::int64_t>(row.at("coupon_id"))) },
            { "title", Database::text(row, "title") }, { "amount", Database::text(row, "amount") },
            { "use_amount", Database::text(row, "use_amount") }, { "status", claimed ? "10" : left ? "1" : "-1" } });
    }
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}

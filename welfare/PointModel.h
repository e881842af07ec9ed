#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

// One good of the points shop: a voucher ("coupon_list") or days of the PLUS membership
// ("vip_list"), with its price in points. Data only; `showState` is set by the shop, not the
// server: "vip" marks a membership good, anything else a voucher.
class PointModel : public BaseModel {
public:
    static std::shared_ptr<PointModel> modelWithDict(const Fnd::Json& dict) { return makeModel<PointModel>(dict); }
    static std::shared_ptr<PointModel> modelWithDict(Fnd::Json&& dict) { return makeModel<PointModel>(std::move(dict)); }
    static std::span<const ModelProperty<PointModel>> properties();

    bool isVip() const { return showState.utf8() == "vip"; }

    std::int32_t coupon_id { 0 };
    std::int32_t g_id { 0 };
    Fnd::Str goods_pic;
    Fnd::Str coupon_name;
    std::int32_t days { 0 };
    std::int32_t integral { 0 };
    Fnd::Str use_cdt;
    Fnd::Str expiry;
    // 0: no limit.
    std::int32_t user_limit_count { 0 };
    // 1 all games, 2 all games of `game_type`, 3 the games named in `range`.
    std::int32_t goods_type { 0 };
    // With goods_type 2: 2 discount games, 3 H5 games, any other BT games.
    std::int32_t game_type { 0 };
    Fnd::Str range;
    // 0: no stock limit; what is left is total_count - get_count.
    std::int32_t total_count { 0 };
    std::int32_t get_count { 0 };
    std::int32_t amount { 0 };
    Fnd::Str goods_name;
    std::int32_t status_v { 0 };
    Fnd::Str showState;
};

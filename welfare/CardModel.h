#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

// One voucher as the user's voucher list ("coupon_record") and a game's voucher list
// ("coupon_list") send it. Only "gameid" "0" marks a general voucher.
class CardModel : public BaseModel {
public:
    static std::shared_ptr<CardModel> make() { return std::make_shared<CardModel>(); }
    static std::shared_ptr<CardModel> modelWithDict(const Fnd::Json& dict) { return makeModel<CardModel>(dict); }
    static std::span<const ModelProperty<CardModel>> properties();

    bool isGeneral() const { return gameid.utf8() == "0"; }

    Fnd::Str gameid;
    Fnd::Str gamename;
    Fnd::Str gameicon;
    Fnd::Str discount;
    Fnd::Str dis_discount;
    Fnd::Str xs_discount_endtime;
    Fnd::Str label;
    Fnd::Str genre_name_str;
    Fnd::Str amount; // yuan
    Fnd::Str use_cdt; // condition of use, display text
    Fnd::Str range; // where it counts; a general voucher's exception in brackets
    Fnd::Str expiry; // display text
    Fnd::Str coupon_name;
    std::int32_t coupon_id { 0 };
    std::int32_t game_type { 0 };
    std::int32_t status { 0 }; // in a game's list: 1 can be claimed, -1 none left, 10 claimed
    std::int32_t hide_discount_label { 0 };
    Fnd::Str begintime;
    Fnd::Str endtime;
    Fnd::Str cdt;
    std::int32_t get_count { 0 };
    Fnd::Str goods_pic;
    Fnd::Str goods_type;
    std::int32_t integral { 0 };
    std::int32_t total_count { 0 };
    std::int32_t user_limit_count { 0 };
};

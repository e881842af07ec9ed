#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

// One trade listing: a game sub-account ("xh") offered for sale, with the facts about the game,
// the sub-account, the price, the pictures and the listing's state.
class GoodsModel : public BaseModel {
public:
    // `goods_status` values.
    enum Status : std::int32_t {
        Submitted = 1, // waiting for review
        Reviewing = 2,
        OnSale = 3,
        Ordered = 4, // reserved for a buyer who pays within `count_down` seconds
        Bought = 5, // dealt, as the buyer sees it
        Sold = 10, // dealt, as everyone else sees it
        ReviewFailed = -1,
        OffShelf = -2,
    };

    static std::shared_ptr<GoodsModel> make() { return std::make_shared<GoodsModel>(); }
    static std::shared_ptr<GoodsModel> modelWithDict(const Fnd::Json& dict) { return makeModel<GoodsModel>(dict); }
    static std::span<const ModelProperty<GoodsModel>> properties();

    // The trade screens' word for a state ("出售中" …); nil for a state outside the table.
    static Fnd::Str statusLabel(std::int32_t status);
    // States 5 and 10 show the deal time, every other state the listing time.
    static bool isDealt(std::int32_t status) { return status == Bought || status == Sold; }

    std::int32_t uid { 0 };
    std::int32_t gid { 0 };
    std::int32_t goods_status { 0 };
    std::int64_t show_time { 0 }; // the deal time for 5 and 10, else the listing time
    std::int32_t cdays { 0 }; // days since the sub-account was created
    std::int64_t xh_ctime { 0 };
    std::int32_t game_is_close { 0 }; // 1: the game no longer supports account transfer
    std::int32_t game_type { 0 }; // 1 BT, 2 discount, 3 H5
    std::int32_t is_seller { 0 };
    std::int32_t xh_client { 0 };
    std::int32_t goods_price { 0 }; // whole yuan
    std::int32_t client_type { 0 }; // 1: Android only
    std::int64_t verify_time { 0 };
    std::int64_t trade_time { 0 };
    std::int32_t count_down { 0 }; // state 4: seconds left to pay, at the reply
    std::int32_t has_xh_passwd { 0 };
    double xh_pay_total { 0 }; // yuan recharged on the sub-account
    Fnd::Str gameid;
    Fnd::Str gamename;
    Fnd::Str goods_title;
    Fnd::Str goods_pic; // cover picture address
    Fnd::Str fail_reason;
    Fnd::Str xh_username;
    Fnd::Str xh_showname;
    Fnd::Str server_info;
    Fnd::Str goods_description;
    Fnd::Str gameicon;
    Fnd::Str package_size; // megabytes, as text
    Fnd::Str genre_list;
    Fnd::Str xh_passwd; // the second password
    Fnd::Json pic_list { Fnd::Json::missing() }; // screenshots, ImageModel dictionaries
};

#pragma once

#include "core/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

// One trade listing (a game sub-account for sale), from an element of "trade_list".
class GoodsModel : public BaseModel {
public:
    static std::shared_ptr<GoodsModel> make() { return std::make_shared<GoodsModel>(); }
    static std::shared_ptr<GoodsModel> modelWithDict(const Fnd::Json& dict) { return makeModel<GoodsModel>(dict); }
    static std::span<const ModelProperty<GoodsModel>> properties();

    std::int32_t gid { 0 };
    Fnd::Str gameid;
    Fnd::Str gamename;
    Fnd::Str goods_title;
    Fnd::Str goods_pic; // picture address
    std::int32_t goods_price { 0 }; // whole currency units
    std::int64_t show_time { 0 }; // Unix seconds of the listing
};

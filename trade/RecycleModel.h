#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

// One recyclable sub-account, or one recycling record: what it recharged, what it fetches and,
// for a record, whether it may still be bought back.
class RecycleModel : public BaseModel {
public:
    static std::shared_ptr<RecycleModel> modelWithDict(const Fnd::Json& dict) { return makeModel<RecycleModel>(dict); }
    static std::span<const ModelProperty<RecycleModel>> properties();

    Fnd::Str xh_username;
    Fnd::Str xh_showname;
    Fnd::Str rmb_total;
    Fnd::Str recycle_gold;
    Fnd::Str recycle_ratio;
    Fnd::Str hs_gold_total; // the credit received, also the buy-back price
    Fnd::Str gamename;
    Fnd::Str gameicon;
    Fnd::Str gameid;
    std::int32_t can_ransom { 0 };
    std::int64_t add_time { 0 };
    std::int32_t rid { 0 };
};

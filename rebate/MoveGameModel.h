#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

// The game transfer record: a game on offer, one of the user's transfer applications, a reward
// level of a game, or a booking of the transfer points. Each kind fills only its own fields.
class MoveGameModel : public BaseModel {
public:
    static std::shared_ptr<MoveGameModel> make() { return std::make_shared<MoveGameModel>(); }
    static std::shared_ptr<MoveGameModel> modelWithDict(const Fnd::Json& dict) { return makeModel<MoveGameModel>(dict); }
    static std::span<const ModelProperty<MoveGameModel>> properties();

    Fnd::Str gameicon;
    Fnd::Str gamename;
    Fnd::Str gameid;
    Fnd::Str genre_str;
    Fnd::Str index_id;
    Fnd::Str discount; // nil when the key was absent
    std::int64_t applytime { 0 }; // times: Unix seconds, 64-bit
    std::int64_t endtime { 0 };
    std::int64_t begintime { 0 };
    std::int32_t game_type { 0 }; // 1 BT, 2 discount, 3 H5
    Fnd::Str c1;
    Fnd::Str reward_content;
    Fnd::Str c2_more;
    Fnd::Str ex_more;
    std::int32_t reward_type { 0 };
    std::int32_t rewark_able { 0 }; // 1: the level may be applied for now
    std::int32_t points { 0 };
    std::int32_t balance { 0 };
    std::int64_t grant_time { 0 };
    Fnd::Str remark;
    std::int32_t type { 0 }; // 2: the booking belongs to a transfer application
    Fnd::Str apply_id;
};

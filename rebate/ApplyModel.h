#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

// The rebate record: a game whose recharges can be claimed, a submitted application, the
// feedback on one, or (only `cellType`) a row-kind marker of the older game list.
class ApplyModel : public BaseModel {
public:
    static std::shared_ptr<ApplyModel> make() { return std::make_shared<ApplyModel>(); }
    static std::shared_ptr<ApplyModel> modelWithDict(const Fnd::Json& dict) { return makeModel<ApplyModel>(dict); }
    static std::span<const ModelProperty<ApplyModel>> properties();

    Fnd::Str gameid;
    Fnd::Str gamename;
    Fnd::Str role_id_title;
    Fnd::Str role_id_tip;
    Fnd::Str xh_username;
    Fnd::Str servername;
    Fnd::Str role_name;
    Fnd::Str role_id;
    Fnd::Str add_app;
    Fnd::Str addtime; // Unix seconds as text
    Fnd::Str chongzhijine;
    Fnd::Str chongzhiriqi;
    Fnd::Str gameicon;
    Fnd::Str type;
    Fnd::Str typeName;
    Fnd::Str username;
    Fnd::Str aid;
    Fnd::Str fankui_type;
    Fnd::Str fankui_shuoming;
    Fnd::Str fankui_email;
    Fnd::Str username_appshow;
    Fnd::Str dahuishuoming;
    Fnd::Str day_time;
    std::int32_t game_type { 0 };
    std::int32_t rest_time { 0 };
    std::int32_t status { 0 }; // 1, 2, 10, -1, -2 …
    Fnd::Str sid;
    Fnd::Str usable_total;
    Fnd::Str default_total;
    Fnd::Str xh_showname;
    Fnd::Str xh_uid;
    Fnd::Str apply_id;
    Fnd::Str user_beizhu;
    Fnd::Str prop_beizhu;
    Fnd::Str remark;
    std::int32_t showType { 0 };
    Fnd::Str max_rate;
    Fnd::Str cellType; // "game", "title1", "titleArrow", "title2": set by the older list
};

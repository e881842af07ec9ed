#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

// One game wherever the client shows one (lists, cards, details, trade, video), and the card
// fields of a banner, module or collection entry. Filled by name from a reply dictionary;
// "description" fills allDes; "id" fills nothing.
class GameModel : public BaseModel {
public:
    // Maps dict, then sets game_description to "" when it stayed nil and game_button_color
    // to the current TempData btn_color, whatever dict held under that key.
    static std::shared_ptr<GameModel> modelWithDict(const Fnd::Json& dict);
    // The same from a dictionary of its own, whose texts and lists the model takes.
    static std::shared_ptr<GameModel> modelWithDict(Fnd::Json&& dict);
    static std::span<const ModelProperty<GameModel>> properties();

    std::int32_t game_type { 0 };
    std::int32_t is_flash { 0 };
    std::int32_t flash_type { 0 };
    std::int32_t is_favorite { 0 };
    std::int32_t is_deny { 0 };
    std::int32_t hide_discount_label { 0 };
    std::int32_t max_rate { 0 };
    std::int32_t payrate { 0 };
    std::int32_t tp_type { 0 };
    Fnd::Str gameid;
    Fnd::Str gamename;
    Fnd::Str label_name;
    Fnd::Str game_label;
    Fnd::Str gameicon;
    Fnd::Str genre_str;
    Fnd::Str discount;
    Fnd::Str flash_discount;
    Fnd::Json game_labels { Fnd::Json::missing() };
    Fnd::Str client_size;
    Fnd::Str game_summary;
    Fnd::Str game_description;
    Fnd::Str coupon_amount;
    Fnd::Str coupon_num;
    Fnd::Json top_labels { Fnd::Json::missing() };
    Fnd::Str download_url;
    Fnd::Json coupon_list { Fnd::Json::missing() };
    Fnd::Json activity { Fnd::Json::missing() };
    Fnd::Json strategy { Fnd::Json::missing() };
    Fnd::Json cardlist { Fnd::Json::missing() };
    Fnd::Json serverlist { Fnd::Json::missing() };
    Fnd::Json like_game_list { Fnd::Json::missing() };
    Fnd::Str pic;
    Fnd::Str title;
    Fnd::Str labels;
    Fnd::Str allDes;
    Fnd::Str page_type;
    Fnd::Json param { Fnd::Json::missing() };
    Fnd::Json first_label { Fnd::Json::missing() };
    Fnd::Str background;
    Fnd::Json game_items { Fnd::Json::missing() };
    Fnd::Json screenshot { Fnd::Json::missing() };
    Fnd::Str title_color;
    Fnd::Str benefit_content;
    Fnd::Str rebate_flash_content;
    Fnd::Str rebate_content;
    Fnd::Str bottom_label;
    Fnd::Str game_download_url;
    Fnd::Str game_download_presonal_url;
    Fnd::Str game_download_error;
    Fnd::Str flash_discount_endtime;
    std::int32_t play_count { 0 };
    std::int32_t question_count { 0 };
    std::int32_t client_type { 0 };
    std::int32_t is_online { 0 };
    std::int32_t comment_count { 0 };
    Fnd::Json comment_list { Fnd::Json::missing() };
    std::int32_t answer_count { 0 };
    Fnd::Json trial_info { Fnd::Json::missing() };
    Fnd::Str online_text;
    std::int32_t status { 0 };
    Fnd::Str video_pic;
    Fnd::Str video_url;
    double currentTime { 0 };
    double totalTime { 0 };
    std::int32_t offline { 0 };
    std::int32_t is_preson_sign { 0 };
    Fnd::Str begintime;
    Fnd::Str online_time;
    Fnd::Str server_begintime;
    Fnd::Str card_num;
    Fnd::Str servername;
    Fnd::Str game_button_color;
    Fnd::Str game_downline_time;
    Fnd::Str title2;
    Fnd::Str title2_color;
    std::int32_t is_ios_lost { 0 };
    std::int32_t goods_count { 0 };
    Fnd::Str is_index;
    Fnd::Str game_online_time;
    Fnd::Str fl_shenqingtianshu;
    std::int32_t recycle_discount { 0 };
    Fnd::Str gameinfo_page;
    std::int32_t has_coupon { 0 };
    std::int32_t coupon_new { 0 };
    std::int32_t favorite_count { 0 };
    Fnd::Str cardid;
    Fnd::Json cardinfo { Fnd::Json::missing() };
    Fnd::Str position;
};

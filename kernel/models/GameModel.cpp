/*
 * Maps a reply dictionary onto a game record in two stages. The table pairs keys with members, and
 * makeModel walks it to fill those the dictionary names. gameModelFinished then settles the two
 * values that don't simply follow the reply: a description that is never nil, and the button
 * colour shared through TempData. Both factories end in that step; a game made with makeModel
 * directly, or by copying another game, doesn't pass through it.
 */
#include "kernel/models/GameModel.h"

#include "kernel/startup/TempData.h"

#include <utility>

std::span<const ModelProperty<GameModel>> GameModel::properties()
{
    // Static storage matters here, because propertiesByKey caches pointers to these entries on
    // first use. That function also sorts them by key, so their order in the table is free. The
    // member's type picks the conversion: a number 0.5 under "discount" is stored as the text
    // "0.5", while a text "1" under "is_flash" is stored as the integer 1. A member without an
    // entry keeps its initial value whatever the reply holds. "description" and "game_description"
    // are separate keys that fill separate members.
    static const ModelProperty<GameModel> table[] = {
        { "game_type", &GameModel::game_type },
        { "is_flash", &GameModel::is_flash },
        { "flash_type", &GameModel::flash_type },
        { "is_favorite", &GameModel::is_favorite },
        { "is_deny", &GameModel::is_deny },
        { "hide_discount_label", &GameModel::hide_discount_label },
        { "max_rate", &GameModel::max_rate },
        { "payrate", &GameModel::payrate },
        { "tp_type", &GameModel::tp_type },
        { "gameid", &GameModel::gameid },
        { "gamename", &GameModel::gamename },
        { "label_name", &GameModel::label_name },
        { "game_label", &GameModel::game_label },
        { "gameicon", &GameModel::gameicon },
        { "genre_str", &GameModel::genre_str },
        { "discount", &GameModel::discount },
        { "flash_discount", &GameModel::flash_discount },
        { "game_labels", &GameModel::game_labels },
        { "client_size", &GameModel::client_size },
        { "game_summary", &GameModel::game_summary },
        { "game_description", &GameModel::game_description },
        { "coupon_amount", &GameModel::coupon_amount },
        { "coupon_num", &GameModel::coupon_num },
        { "top_labels", &GameModel::top_labels },
        { "download_url", &GameModel::download_url },
        { "coupon_list", &GameModel::coupon_list },
        { "activity", &GameModel::activity },
        { "strategy", &GameModel::strategy },
        { "cardlist", &GameModel::cardlist },
        { "serverlist", &GameModel::serverlist },
        { "like_game_list", &GameModel::like_game_list },
        { "pic", &GameModel::pic },
        { "title", &GameModel::title },
        { "labels", &GameModel::labels },
        { "allDes", &GameModel::allDes, "description" },
        { "page_type", &GameModel::page_type },
        { "param", &GameModel::param },
        { "first_label", &GameModel::first_label },
        { "background", &GameModel::background },
        { "game_items", &GameModel::game_items },
        { "screenshot", &GameModel::screenshot },
        { "title_color", &GameModel::title_color },
        { "benefit_content", &GameModel::benefit_content },
        { "rebate_flash_content", &GameModel::rebate_flash_content },
        { "rebate_content", &GameModel::rebate_content },
        { "bottom_label", &GameModel::bottom_label },
        { "game_download_url", &GameModel::game_download_url },
        { "game_download_presonal_url", &GameModel::game_download_presonal_url },
        { "game_download_error", &GameModel::game_download_error },
        { "flash_discount_endtime", &GameModel::flash_discount_endtime },
        { "play_count", &GameModel::play_count },
        { "question_count", &GameModel::question_count },
        { "client_type", &GameModel::client_type },
        { "is_online", &GameModel::is_online },
        { "comment_count", &GameModel::comment_count },
        { "comment_list", &GameModel::comment_list },
        { "answer_count", &GameModel::answer_count },
        { "trial_info", &GameModel::trial_info },
        { "online_text", &GameModel::online_text },
        { "status", &GameModel::status },
        { "video_pic", &GameModel::video_pic },
        { "video_url", &GameModel::video_url },
        { "currentTime", &GameModel::currentTime },
        { "totalTime", &GameModel::totalTime },
        { "offline", &GameModel::offline },
        { "is_preson_sign", &GameModel::is_preson_sign },
        { "begintime", &GameModel::begintime },
        { "online_time", &GameModel::online_time },
        { "server_begintime", &GameModel::server_begintime },
        { "card_num", &GameModel::card_num },
        { "servername", &GameModel::servername },
        { "game_button_color", &GameModel::game_button_color },
        { "game_downline_time", &GameModel::game_downline_time },
        { "title2", &GameModel::title2 },
        { "title2_color", &GameModel::title2_color },
        { "is_ios_lost", &GameModel::is_ios_lost },
        { "goods_count", &GameModel::goods_count },
        { "is_index", &GameModel::is_index },
        { "game_online_time", &GameModel::game_online_time },
        { "fl_shenqingtianshu", &GameModel::fl_shenqingtianshu },
        { "recycle_discount", &GameModel::recycle_discount },
        { "gameinfo_page", &GameModel::gameinfo_page },
        { "has_coupon", &GameModel::has_coupon },
        { "coupon_new", &GameModel::coupon_new },
        { "favorite_count", &GameModel::favorite_count },
        { "cardid", &GameModel::cardid },
        { "cardinfo", &GameModel::cardinfo },
        { "position", &GameModel::position },
    };
    return table;
}

namespace {

// The finishing step shared by both factories. It dereferences model unchecked, which holds
// because makeModel returns a newly made object even when the dictionary sets nothing.
std::shared_ptr<GameModel> gameModelFinished(std::shared_ptr<GameModel> model)
{
    // Nil is what remains after a missing key, a JSON null or a container under that key. A text
    // that did arrive, even an empty one, is left as it is.
    if (model->game_description.isNil())
        model->game_description = Fnd::Str("");
    // This has to come after the mapping: "game_button_color" is also in the table, so in the
    // other order a reply's value would replace the shared colour. The colour is read once per
    // game, so games mapped before a change of btn_color are not updated by it.
    model->game_button_color = TempData::sharedview().btn_color;
    return model;
}

}

std::shared_ptr<GameModel> GameModel::modelWithDict(const Fnd::Json& dict)
{
    return gameModelFinished(makeModel<GameModel>(dict));
}

std::shared_ptr<GameModel> GameModel::modelWithDict(Fnd::Json&& dict)
{
    // Inside the function the named dict is an lvalue, so without std::move the copying makeModel
    // would be chosen. An object passed in is null afterwards, and the caller can't read its
    // entries again.
    return gameModelFinished(makeModel<GameModel>(std::move(dict)));
}

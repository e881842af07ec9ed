/*
 * Ties each JSON key of a voucher to the CardModel field of the same name, so a field added to the
 * class also needs a row here to be part of the mapping.
 */
#include "welfare/CardModel.h"

std::span<const ModelProperty<CardModel>> CardModel::properties()
{
    // Static because the returned span only refers to the table; a plain local array would be gone
    // before the caller could read it. Text and 32-bit integer fields share the one table, told
    // apart by the type of their member pointers.
    static const ModelProperty<CardModel> table[] = {
        { "gameid", &CardModel::gameid },
        { "gamename", &CardModel::gamename },
        { "gameicon", &CardModel::gameicon },
        { "discount", &CardModel::discount },
        { "dis_discount", &CardModel::dis_discount },
        { "xs_discount_endtime", &CardModel::xs_discount_endtime },
        { "label", &CardModel::label },
        { "genre_name_str", &CardModel::genre_name_str },
        { "amount", &CardModel::amount },
        { "use_cdt", &CardModel::use_cdt },
        { "range", &CardModel::range },
        { "expiry", &CardModel::expiry },
        { "coupon_name", &CardModel::coupon_name },
        { "coupon_id", &CardModel::coupon_id },
        { "game_type", &CardModel::game_type },
        { "status", &CardModel::status },
        { "hide_discount_label", &CardModel::hide_discount_label },
        { "begintime", &CardModel::begintime },
        { "endtime", &CardModel::endtime },
        { "cdt", &CardModel::cdt },
        { "get_count", &CardModel::get_count },
        { "goods_pic", &CardModel::goods_pic },
        { "goods_type", &CardModel::goods_type },
        { "integral", &CardModel::integral },
        { "total_count", &CardModel::total_count },
        { "user_limit_count", &CardModel::user_limit_count },
    };
    return table;
}

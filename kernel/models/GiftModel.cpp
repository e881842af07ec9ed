/*
 * Maps gift records to their JSON keys through a property table and turns the textual stock count
 * into a number.
 */
#include "kernel/models/GiftModel.h"

#include <charconv>
#include <string>

std::span<const ModelProperty<GiftModel>> GiftModel::properties()
{
    // A row with two entries uses its name as the JSON key; gid is the one row here that reads a
    // different key.
    static const ModelProperty<GiftModel> table[] = {
        { "game_type", &GiftModel::game_type },
        { "gettime", &GiftModel::gettime },
        { "gameid", &GiftModel::gameid },
        { "gamename", &GiftModel::gamename },
        { "gameicon", &GiftModel::gameicon },
        { "genre_str", &GiftModel::genre_str },
        { "cardname", &GiftModel::cardname },
        { "gid", &GiftModel::gid, "id" },
        { "card", &GiftModel::card },
        { "cardcountall", &GiftModel::cardcountall },
        { "cardkucun", &GiftModel::cardkucun },
        { "cardid", &GiftModel::cardid },
        { "cardusage", &GiftModel::cardusage },
        { "youxiaoqi", &GiftModel::youxiaoqi },
        { "libaokucun", &GiftModel::libaokucun },
        { "cardcontent", &GiftModel::cardcontent },
        { "card_type", &GiftModel::card_type },
        { "need_pay_type", &GiftModel::need_pay_type },
        { "need_pay_begin", &GiftModel::need_pay_begin },
        { "need_pay_end", &GiftModel::need_pay_end },
        { "need_pay_total", &GiftModel::need_pay_total },
        { "label", &GiftModel::label },
    };
    return table;
}

std::int32_t GiftModel::stock() const
{
    const std::string& text = cardkucun.utf8();
    std::int32_t value = 0;
    auto begin = text.data();
    // from_chars accepts no leading whitespace, so spaces are stepped over first; the bounds test
    // also covers empty or all-space text.
    while (begin < text.data() + text.size() && *begin == ' ')
        ++begin;
    // The result code is not needed: without a match or on overflow from_chars leaves value at 0.
    // It stops at the first non-digit, so " 12/50" gives 12.
    std::from_chars(begin, text.data() + text.size(), value);
    return value;
}

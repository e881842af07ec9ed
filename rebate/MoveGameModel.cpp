/*
 * Pairs JSON keys with the members of MoveGameModel, so that modelWithDict() can build its
 * different kinds of record from one table.
 */
#include "rebate/MoveGameModel.h"

std::span<const ModelProperty<MoveGameModel>> MoveGameModel::properties()
{
    // Static because the returned span only points at the table, which must outlive the call. Each
    // key is a separate string, so renaming a member leaves the key as it was, and a new member
    // needs its own line here to be filled.
    static const ModelProperty<MoveGameModel> table[] = {
        { "gameicon", &MoveGameModel::gameicon },
        { "gamename", &MoveGameModel::gamename },
        { "gameid", &MoveGameModel::gameid },
        { "genre_str", &MoveGameModel::genre_str },
        { "index_id", &MoveGameModel::index_id },
        { "discount", &MoveGameModel::discount },
        { "applytime", &MoveGameModel::applytime },
        { "endtime", &MoveGameModel::endtime },
        { "begintime", &MoveGameModel::begintime },
        { "game_type", &MoveGameModel::game_type },
        { "c1", &MoveGameModel::c1 },
        { "reward_content", &MoveGameModel::reward_content },
        { "c2_more", &MoveGameModel::c2_more },
        { "ex_more", &MoveGameModel::ex_more },
        { "reward_type", &MoveGameModel::reward_type },
        { "rewark_able", &MoveGameModel::rewark_able },
        { "points", &MoveGameModel::points },
        { "balance", &MoveGameModel::balance },
        { "grant_time", &MoveGameModel::grant_time },
        { "remark", &MoveGameModel::remark },
        { "type", &MoveGameModel::type },
        { "apply_id", &MoveGameModel::apply_id },
    };
    return table;
}

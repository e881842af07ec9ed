/*
 * Pairs the key names of a recyclable sub-account or recycling record with the RecycleModel
 * members that hold their values.
 */
#include "trade/RecycleModel.h"

std::span<const ModelProperty<RecycleModel>> RecycleModel::properties()
{
    // Static, because the returned span only points at the table and must stay valid after the
    // call.
    static const ModelProperty<RecycleModel> table[] = {
        { "xh_username", &RecycleModel::xh_username },
        { "xh_showname", &RecycleModel::xh_showname },
        { "rmb_total", &RecycleModel::rmb_total },
        { "recycle_gold", &RecycleModel::recycle_gold },
        { "recycle_ratio", &RecycleModel::recycle_ratio },
        { "hs_gold_total", &RecycleModel::hs_gold_total },
        { "gamename", &RecycleModel::gamename },
        { "gameicon", &RecycleModel::gameicon },
        { "gameid", &RecycleModel::gameid },
        { "can_ransom", &RecycleModel::can_ransom },
        { "add_time", &RecycleModel::add_time },
        { "rid", &RecycleModel::rid },
    };
    return table;
}

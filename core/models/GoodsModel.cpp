/*
 * Pairs the key names of a listing with the GoodsModel members they stand for; the table is
 * static, so the returned span stays valid.
 */
#include "core/models/GoodsModel.h"

std::span<const ModelProperty<GoodsModel>> GoodsModel::properties()
{
    static const ModelProperty<GoodsModel> table[] = {
        { "gid", &GoodsModel::gid },
        { "gameid", &GoodsModel::gameid },
        { "gamename", &GoodsModel::gamename },
        { "goods_title", &GoodsModel::goods_title },
        { "goods_pic", &GoodsModel::goods_pic },
        { "goods_price", &GoodsModel::goods_price },
        { "show_time", &GoodsModel::show_time },
    };
    return table;
}

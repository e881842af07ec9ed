/*
 * Binds the keys of a good's dictionary to PointModel's members, one row per field, so a field
 * without a row here has no key to be filled by.
 */
#include "welfare/PointModel.h"

std::span<const ModelProperty<PointModel>> PointModel::properties()
{
    // Static because the returned span only points at the rows: a table local to the call would be
    // gone before the caller read it.
    static const ModelProperty<PointModel> table[] = {
        { "coupon_id", &PointModel::coupon_id },
        { "g_id", &PointModel::g_id },
        { "goods_pic", &PointModel::goods_pic },
        { "coupon_name", &PointModel::coupon_name },
        { "days", &PointModel::days },
        { "integral", &PointModel::integral },
        { "use_cdt", &PointModel::use_cdt },
        { "expiry", &PointModel::expiry },
        { "user_limit_count", &PointModel::user_limit_count },
        { "goods_type", &PointModel::goods_type },
        { "game_type", &PointModel::game_type },
        { "range", &PointModel::range },
        { "total_count", &PointModel::total_count },
        { "get_count", &PointModel::get_count },
        { "amount", &PointModel::amount },
        { "goods_name", &PointModel::goods_name },
        { "status_v", &PointModel::status_v },
        { "showState", &PointModel::showState },
    };
    return table;
}

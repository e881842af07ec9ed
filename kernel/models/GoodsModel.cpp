/*
 * Ties the members of a trade listing to their JSON keys and turns its numeric state into the word
 * shown on the trade screens. The two parts meet in goods_status, which the table fills as a plain
 * integer and statusLabel accepts in the same form.
 */
#include "kernel/models/GoodsModel.h"

std::span<const ModelProperty<GoodsModel>> GoodsModel::properties()
{
    // The table is static, so the returned span stays valid after the call. A member added to the
    // class is filled from a reply only once it has a row here.
    static const ModelProperty<GoodsModel> table[] = {
        { "uid", &GoodsModel::uid },
        { "gid", &GoodsModel::gid },
        { "goods_status", &GoodsModel::goods_status },
        { "show_time", &GoodsModel::show_time },
        { "cdays", &GoodsModel::cdays },
        { "xh_ctime", &GoodsModel::xh_ctime },
        { "game_is_close", &GoodsModel::game_is_close },
        { "game_type", &GoodsModel::game_type },
        { "is_seller", &GoodsModel::is_seller },
        { "xh_client", &GoodsModel::xh_client },
        { "goods_price", &GoodsModel::goods_price },
        { "client_type", &GoodsModel::client_type },
        { "verify_time", &GoodsModel::verify_time },
        { "trade_time", &GoodsModel::trade_time },
        { "count_down", &GoodsModel::count_down },
        { "has_xh_passwd", &GoodsModel::has_xh_passwd },
        { "xh_pay_total", &GoodsModel::xh_pay_total },
        { "gameid", &GoodsModel::gameid },
        { "gamename", &GoodsModel::gamename },
        { "goods_title", &GoodsModel::goods_title },
        { "goods_pic", &GoodsModel::goods_pic },
        { "fail_reason", &GoodsModel::fail_reason },
        { "xh_username", &GoodsModel::xh_username },
        { "xh_showname", &GoodsModel::xh_showname },
        { "server_info", &GoodsModel::server_info },
        { "goods_description", &GoodsModel::goods_description },
        { "gameicon", &GoodsModel::gameicon },
        { "package_size", &GoodsModel::package_size },
        { "genre_list", &GoodsModel::genre_list },
        { "xh_passwd", &GoodsModel::xh_passwd },
        { "pic_list", &GoodsModel::pic_list },
    };
    return table;
}

Fnd::Str GoodsModel::statusLabel(std::int32_t status)
{
    // The switch runs on the raw integer, so a value outside Status is legal and reaches the
    // default. A listing whose goods_status was not filled holds 0 and therefore gets nil.
    switch (status) {
    case Submitted: return Fnd::Str("待审核");
    case Reviewing: return Fnd::Str("审核中");
    case OnSale: return Fnd::Str("出售中");
    case Ordered: return Fnd::Str("转移中");
    case Bought: return Fnd::Str("已购买");
    case Sold: return Fnd::Str("已出售");
    case ReviewFailed: return Fnd::Str("审核未通过");
    case OffShelf: return Fnd::Str("已下架");
    default: return {};
    }
}

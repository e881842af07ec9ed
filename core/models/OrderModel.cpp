/*
 * Pairs the key names of an order record with OrderModel members; the table is static because the
 * returned span only points into it.
 */
#include "core/models/OrderModel.h"

std::span<const ModelProperty<OrderModel>> OrderModel::properties()
{
    static const ModelProperty<OrderModel> table[] = {
        { "logtime", &OrderModel::logtime },
        { "jiapingtaibi", &OrderModel::jiapingtaibi },
        { "order_total", &OrderModel::order_total },
        { "togamestatus", &OrderModel::togamestatus },
        { "remark", &OrderModel::remark },
        { "content", &OrderModel::content },
    };
    return table;
}

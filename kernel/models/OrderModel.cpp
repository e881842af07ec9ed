/*
 * Fills record rows in two ways: by matching key names through the table, or by hand from a
 * balance record whose keys differ.
 */
#include "kernel/models/OrderModel.h"

#include "kernel/util/ToolClass.h"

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

std::shared_ptr<OrderModel> OrderModel::modelWithBalanceRecord(const Fnd::Json& record)
{
    // An empty object leaves the members at their defaults, so order_total stays nil and
    // togamestatus 0.
    auto model = modelWithDict(Fnd::Json::object());
    model->logtime = record["add_time"].int64Value();
    model->jiapingtaibi = Fnd::Str(ToolClass::dataChangeString(record["amount"]));
    model->remark = Fnd::Str(ToolClass::dataChangeString(record["type_name"]));
    // The names cross over: the record's "remark" goes to content, while remark holds "type_name".
    model->content = Fnd::Str(ToolClass::dataChangeString(record["remark"]));
    return model;
}

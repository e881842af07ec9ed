#pragma once

#include "kernel/models/BaseModel.h"

#include <cstdint>
#include <memory>
#include <span>

// One row of the platform-coin income and expense records and of the vitality record.
// logtime is in seconds since 1970, held in 64 bits.
class OrderModel : public BaseModel {
public:
    static std::shared_ptr<OrderModel> modelWithDict(const Fnd::Json& dict) { return makeModel<OrderModel>(dict); }
    static std::span<const ModelProperty<OrderModel>> properties();
    // A row of the points and vitality records: "add_time", "amount", "type_name" (the kind)
    // and "remark" (the note), the texts as "%@" renders them.
    static std::shared_ptr<OrderModel> modelWithBalanceRecord(const Fnd::Json& record);

    std::int64_t logtime { 0 };
    Fnd::Str jiapingtaibi;
    Fnd::Str order_total;
    std::int32_t togamestatus { 0 };
    Fnd::Str remark;
    Fnd::Str content;
};

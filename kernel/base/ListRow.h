#pragma once

#include "kernel/models/BaseModel.h"
#include "platform/foundation/Json.h"

#include <memory>
#include <utility>
#include <variant>

// One row of a screen's list (BaseVC::dataAry): the server's dictionary as received, for
// screens that make no model, or the model made from it.
class ListRow {
public:
    ListRow(Fnd::Json dictionary)
        : m_row(std::move(dictionary))
    {
    }
    ListRow(std::shared_ptr<BaseModel> model)
        : m_row(std::move(model))
    {
    }

    // The dictionary; null when the row holds a model.
    const Fnd::Json* dictionary() const { return std::get_if<Fnd::Json>(&m_row); }
    // The model as an M; null when the row holds a dictionary or a model of another class.
    template<class M = BaseModel>
    std::shared_ptr<M> model() const
    {
        auto model = std::get_if<std::shared_ptr<BaseModel>>(&m_row);
        return model ? std::dynamic_pointer_cast<M>(*model) : nullptr;
    }

private:
    std::variant<Fnd::Json, std::shared_ptr<BaseModel>> m_row;
};

#pragma once

#include "core/models/ModelProperty.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

// Base of every model filled from a reply. A subclass lists its properties in a table
// (`static std::span<const ModelProperty<M>> properties()`) and offers
// `static std::shared_ptr<M> modelWithDict(const Fnd::Json&)`, usually `makeModel<M>(dict)`.
//
// The mapping, for each property of the table:
// - the key is the table's rename entry or the property name; a missing key or a stored
//   JSON null leaves the initial value (nil, 0, Missing); keys no property names are ignored;
// - text: a number becomes its decimal text as it prints (12, 12.5, true as "1"), a text is
//   taken as it is, anything else is left alone;
// - int / double: a number is taken, a text is read as a decimal number (no number: 0);
//   containers and booleans as the platform reads them;
// - array / dictionary: the value as received.
// An argument that is text holding a JSON object is parsed first; an argument that is no
// dictionary (nil, array, number) sets nothing.
class BaseModel {
public:
    BaseModel() = default;
    virtual ~BaseModel() = default;

    // A BaseModel has no properties of its own.
    static std::shared_ptr<BaseModel> modelWithDict(const Fnd::Json& dict);

    // Creates an M and fills it from dict with M's property table.
    template<class M>
    static std::shared_ptr<M> makeModel(const Fnd::Json& dict)
    {
        auto model = std::make_shared<M>();
        fillModel(*model, dict);
        return model;
    }

    // Fills model from dict with M's property table, in one walk over the dictionary's entries
    // and the table in key order (both sorted the same way).
    template<class M>
    static void fillModel(M& model, const Fnd::Json& dict)
    {
        Fnd::Json parsed;
        const Fnd::Json& source = dictionaryOf(dict, parsed);
        const auto& properties = propertiesByKey<M>();
        auto property = properties.begin();
        for (const auto& [key, value] : source.entries()) {
            while (property != properties.end() && (*property)->jsonKey() < key)
                ++property;
            if (property == properties.end())
                break;
            if (value.isNullOrMissing())
                continue;
            for (auto same = property; same != properties.end() && (*same)->jsonKey() == key; ++same)
                std::visit([&](auto member) { assign(model.*member, value); }, (*same)->member);
        }
    }

    // M's property table in the order of the keys, as an object keeps its entries.
    template<class M>
    static const std::vector<const ModelProperty<M>*>& propertiesByKey()
    {
        static const std::vector<const ModelProperty<M>*> sorted = [] {
            std::vector<const ModelProperty<M>*> order;
            for (const auto& property : M::properties())
                order.push_back(&property);
            std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->jsonKey() < b->jsonKey(); });
            return order;
        }();
        return sorted;
    }

    // The dictionary an argument stands for: an object itself, or the object parsed from a
    // text (stored in `parsed`); otherwise Missing.
    static const Fnd::Json& dictionaryOf(const Fnd::Json& value, Fnd::Json& parsed);

    static void assign(Fnd::Str& target, const Fnd::Json& value);
    static void assign(std::int32_t& target, const Fnd::Json& value);
    static void assign(std::int64_t& target, const Fnd::Json& value);
    static void assign(double& target, const Fnd::Json& value);
    static void assign(Fnd::Json& target, const Fnd::Json& value);
};

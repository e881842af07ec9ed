#pragma once

#include "kernel/models/ModelProperty.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// Base of every model filled from a reply. A subclass lists its properties in a table
// (`static std::span<const ModelProperty<M>> properties()`) and offers
// `static std::shared_ptr<M> modelWithDict(const Fnd::Json&)`, usually `makeModel<M>(dict)`
// (and, where replies are mapped in bulk, `modelWithDict(Fnd::Json&&)`, which takes the texts).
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

    // Creates an M and fills it from dict with M's property table. Given a dictionary of its
    // own (an rvalue), the model takes its texts and containers instead of copying them; the
    // dictionary is left null, what the model did not take let go.
    template<class M>
    static std::shared_ptr<M> makeModel(const Fnd::Json& dict)
    {
        auto model = std::make_shared<M>();
        fillModel(*model, dict);
        return model;
    }
    template<class M>
    static std::shared_ptr<M> makeModel(Fnd::Json&& dict)
    {
        auto model = std::make_shared<M>();
        fillModel(*model, std::move(dict));
        return model;
    }

    // Fills model from dict with M's property table, in one walk over the dictionary's entries
    // and the table in key order (both sorted the same way).
    template<class M>
    static void fillModel(M& model, const Fnd::Json& dict)
    {
        Fnd::Json parsed;
        fillFrom(model, dictionaryOf(dict, parsed));
    }
    template<class M>
    static void fillModel(M& model, Fnd::Json&& dict)
    {
        if (dict.isObject()) {
            fillFrom(model, dict);
            // What the model did not take goes now, while its nodes are fresh: mapping a list,
            // the next model reuses their memory, and no spent tree is left to free at the end.
            dict = Fnd::Json();
            return;
        }
        Fnd::Json parsed;
        dictionaryOf(dict, parsed);
        fillFrom(model, parsed);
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
    // The same, taking the text or the container out of value.
    static void take(Fnd::Str& target, Fnd::Json& value);
    static void take(Fnd::Json& target, Fnd::Json& value);
    static void take(std::int32_t& target, Fnd::Json& value) { assign(target, value); }
    static void take(std::int64_t& target, Fnd::Json& value) { assign(target, value); }
    static void take(double& target, Fnd::Json& value) { assign(target, value); }

private:
    // The walk of fillModel over a dictionary (or Missing): a const one copies each value, a
    // mutable one takes it; a key that fills several properties is copied to all but the last.
    template<class M, class Dictionary>
    static void fillFrom(M& model, Dictionary& source)
    {
        constexpr bool taking = !std::is_const_v<Dictionary>;
        const auto& properties = propertiesByKey<M>();
        auto property = properties.begin();
        auto fill = [&](auto& entries) {
            for (auto& [key, value] : entries) {
                while (property != properties.end() && (*property)->jsonKey() < key)
                    ++property;
                if (property == properties.end())
                    break;
                if (value.isNullOrMissing())
                    continue;
                for (auto same = property; same != properties.end() && (*same)->jsonKey() == key; ++same) {
                    bool last = std::next(same) == properties.end() || (*std::next(same))->jsonKey() != key;
                    std::visit([&](auto member) {
                        if constexpr (taking) {
                            if (last) {
                                take(model.*member, value);
                                return;
                            }
                        }
                        assign(model.*member, value);
                    }, (*same)->member);
                }
            }
        };
        if constexpr (taking) {
            if (auto* entries = source.mutableEntries())
                fill(*entries);
        } else {
            fill(source.entries());
        }
    }
};

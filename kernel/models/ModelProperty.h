#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/Str.h"

#include <cstdint>
#include <string_view>
#include <variant>

// One property of a model class that BaseModel fills from a reply dictionary: its name, the
// member it lives in and, when it differs from the name, the JSON key that fills it.
// Texts are Str (nil until filled); whole numbers int32 (int64 for times); floating point
// double; arrays and dictionaries Json (Missing until filled), held as received.
template<class M>
struct ModelProperty {
    using Member = std::variant<Fnd::Str M::*, std::int32_t M::*, std::int64_t M::*, double M::*, Fnd::Json M::*>;

    std::string_view name;
    Member member;
    std::string_view key {}; // empty: the name

    std::string_view jsonKey() const { return key.empty() ? name : key; }
};

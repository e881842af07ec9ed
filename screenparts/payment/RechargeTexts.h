#pragma once

#include "platform/foundation/Str.h"

#include <cstddef>
#include <string>

// Entries of the text tables the recharge page reads; "" past a table's end.
class RechargeTexts {
public:
    RechargeTexts() = delete;

    static std::string recharge(std::size_t index);
    static std::string rechargeEject(std::size_t index);
    static std::string home(std::size_t index);
    static std::string search(std::size_t index);
    // Through the Chinese converter.
    static std::string converted(const Fnd::Str& text);
};

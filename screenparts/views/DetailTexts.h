#pragma once

#include "platform/foundation/Str.h"

#include <cstddef>
#include <string>

// The text tables' entries the detail page's tabs, the gift, payment and recharge screens show
// ("" past a table's end), and the conversion of literal texts to the interface's script.
class DetailTexts {
public:
    DetailTexts() = delete;

    static std::string gameDetail(std::size_t index);
    static std::string home(std::size_t index);
    static std::string userCenter(std::size_t index);
    static std::string recharge(std::size_t index);
    static std::string search(std::size_t index);
    // ZMChineseConvert::languageAutoConvert.
    static std::string converted(const Fnd::Str& text);
};

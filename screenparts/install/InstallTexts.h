#pragma once

#include "platform/foundation/Str.h"

#include <cstddef>
#include <string>

// Entries of the current language's text tables that the install pop-ups read by index
// ("" past a table's end), and literal texts as the interface language shows them.
class InstallTexts {
public:
    InstallTexts() = delete;

    static std::string userCenter(std::size_t index);
    static std::string gameDetail(std::size_t index);
    static std::string home(std::size_t index);
    static std::string bind(std::size_t index);
    static std::string tabbar(std::size_t index);
    static std::string recharge(std::size_t index);
    static std::string converted(const Fnd::Str& text);
};

#pragma once

#include "platform/foundation/Str.h"

#include <cstddef>
#include <string>
#include <string_view>

// The selling form's rules that hold without a screen: the submit checks, the picture grid's
// height and the length cut of its texts.
class TradeSellRules {
public:
    TradeSellRules() = delete;

    // What the form holds at a submit.
    struct Form {
        bool hasGame { false };
        std::string server;
        std::string price;
        std::string title;
        std::size_t pictures { 0 }; // uploaded and newly picked
    };
    // The toast of the first check that fails, in the form's order; nil when all pass.
    static Fnd::Str check(const Form& form);

    // The grid for n pictures and its add cell: rows of four, 10 between rows, 20 of insets.
    static double gridHeight(double itemHeight, std::size_t pictures);

    // The text cut to at most `limit` UTF-16 units at a character boundary (a surrogate pair
    // that would be split is left out whole).
    static std::string cutToLimit(const std::string& text, std::size_t limit);
};

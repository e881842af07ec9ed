#pragma once

#include <string>
#include <string_view>
#include <vector>

// The body of a guide article turned into text and picture items, line by line: a line with
// "img src=" gives its first https source (plain-scheme sources are dropped); else a line with
// "span style=" and "font-family" gives the runs that end a span ("</span"), with "</span" and
// the entities &nbsp; &mdash; &ldquo; &rdquo; &middot; deleted; every other line is dropped.
// Text in front of an inner tag of a span is lost, and other entities stay as typed.
class GameStrategyContent {
public:
    GameStrategyContent() = delete;

    struct Item {
        std::string contentType; // "text" or "img"
        std::string contentStr; // the paragraph, or the picture's address
        bool operator==(const Item&) const = default;
    };

    static std::vector<Item> convert(std::string_view body);
    // The item of one line, if it gives one.
    static bool convertLine(std::string_view line, Item& item);
};

#pragma once

#include "platform/render/AttributedText.h"

#include <string_view>

namespace UI {

// Server HTML as attributed text, through an allow-list: paragraphs and blocks (p, div, h1-h6,
// tr...) break lines, br breaks a line, b/strong bold, i/em italic, u underline, font (color,
// size 1-7) and span (inline style "color" and "font-size" only) set the colour and size, and
// ul/ol list items get "• " or "1. ". Entities are decoded. Scripts, style sheets, pictures,
// frames, forms and the head are dropped with their content; every other tag keeps its text
// and nothing else. Nothing is loaded. Past HtmlMarkup's limits (size, nesting) the markup
// is dropped and its plain text shown, with one log line.
class HtmlRichText {
public:
    struct Style {
        Gfx::Font font { Gfx::Font::system(14) };
        Gfx::Color color { Gfx::Color::rgb(0x333333) };
        double lineSpacing { 0 };
    };

    static Gfx::AttributedText make(std::string_view html, const Style& style);
    static Gfx::AttributedText make(std::string_view html) { return make(html, Style {}); }
    // The height of the text laid out at `width` with any number of lines, measured as a
    // label with zero lines measures it.
    static double heightForWidth(const Gfx::AttributedText& text, double width);
};

}

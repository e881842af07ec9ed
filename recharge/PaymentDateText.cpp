/*
 * Strips the brackets from a line in one pass and records where the bracketed stretches end up in
 * the stripped text.
 */
#include "recharge/PaymentDateText.h"

PaymentDateText PaymentDateText::parse(std::string_view line)
{
    PaymentDateText result;
    std::size_t length = 0;
    std::size_t start = 0;
    while (true) {
        const auto end = line.find('(', start);
        std::string_view piece = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        const auto close = piece.find(')');
        if (close == std::string_view::npos) {
            result.plain += piece;
        } else {
            // Offsets count UTF-16 units of the stripped text, not bytes: "充100(送5%)起" becomes
            // "充100送5%起" with a range at 4 of length 3.
            result.highlights.push_back({ length, Fnd::Text16::length(piece.substr(0, close)) });
            for (char c : piece)
                if (c != ')')
                    result.plain += c;
        }
        length = Fnd::Text16::length(result.plain);
        if (end == std::string_view::npos)
            return result;
        start = end + 1;
    }
}

#pragma once

#include "platform/foundation/Text16.h"

#include <string>
#include <string_view>
#include <vector>

// One payment-day rule line read for display: the text with its brackets taken out and the
// UTF-16 ranges that stood between "(" and ")", which are shown highlighted.
struct PaymentDateText {
    std::string plain;
    std::vector<Fnd::Range> highlights;

    // Splits at "(": a piece without ")" is kept as it is; a piece with ")" loses its ")"
    // and the stretch before its first ")" becomes a highlight. A "(" without ")" after it
    // thus only disappears.
    static PaymentDateText parse(std::string_view line);
};

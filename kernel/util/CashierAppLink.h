#pragma once

#include "platform/foundation/Str.h"

#include <optional>
#include <string>
#include <string_view>

// The cashier app's launch address and its return code, read the same way by every page
// that pays through the cashier app. Never instantiated.
class CashierAppLink {
public:
    CashierAppLink() = delete;

    // A URL scheme: a letter, then letters, digits, "+", "." or "-".
    static bool isValidScheme(std::string_view scheme);
    // "<package>://info+<orderURL>+<returnScheme>", unescaped, as the cashier app expects it;
    // nothing (logged) when the package is not a valid scheme.
    static std::optional<std::string> launchAddress(
        const Fnd::Str& package, const Fnd::Str& orderURL, std::string_view returnScheme);
    // The result code of the cashier app's return address: the piece after its first "=",
    // up to the next "=", when it is an optional "-" and digits; nothing otherwise (no "=",
    // an empty piece, any other text, a number out of range).
    static std::optional<int> resultCode(std::string_view returnAddress);
};

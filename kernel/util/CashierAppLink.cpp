/*
 * Builds the address that opens the cashier app and reads the result code from the address it
 * returns with. An empty optional means there is no usable address or code.
 */
#include "kernel/util/CashierAppLink.h"

#include "platform/foundation/Log.h"

#include <charconv>

bool CashierAppLink::isValidScheme(std::string_view scheme)
{
    // Compares ASCII ranges, so the answer does not depend on the locale.
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (scheme.empty() || !isLetter(scheme.front()))
        return false;
    for (char c : scheme) {
        if (!isLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '.' && c != '-')
            return false;
    }
    return true;
}

std::optional<std::string> CashierAppLink::launchAddress(
    const Fnd::Str& package, const Fnd::Str& orderURL, std::string_view returnScheme)
{
    if (!isValidScheme(package.utf8())) {
        Fnd::log("cashier app: the package is not a URL scheme; nothing is opened");
        return std::nullopt;
    }
    return package.utf8() + "://info+" + orderURL.utf8() + "+" + std::string(returnScheme);
}

std::optional<int> CashierAppLink::resultCode(std::string_view returnAddress)
{
    size_t equals = returnAddress.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    std::string_view piece = returnAddress.substr(equals + 1);
    // Without a second "=" find gives npos and the whole rest is kept; "a=1=b" gives "1".
    piece = piece.substr(0, piece.find('='));
    // The sign is set aside only for the digit check; from_chars below reads the piece with it.
    std::string_view digits = piece.starts_with('-') ? piece.substr(1) : piece;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Digits alone are not enough: 99999999999 passes the check above but overflows int.
    if (error != std::errc() || end != piece.data() + piece.size())
        return std::nullopt;
    return value;
}

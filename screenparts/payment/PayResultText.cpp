/*
 * Picks a value by position, whatever its key: "a=1&b=2&c=3" gives "2", "a=1" gives "1", and
 * "a=1&b=2=3" keeps the later "=" and gives "2=3".
 */
#include "screenparts/payment/PayResultText.h"

std::string PayResultText::value(const std::string& result)
{
    std::string part = result;
    if (const auto amp = result.find('&'); amp != std::string::npos) {
        const auto next = result.find('&', amp + 1);
        part = result.substr(amp + 1, next == std::string::npos ? std::string::npos : next - amp - 1);
    }
    const auto equals = part.find('=');
    return equals == std::string::npos ? std::string() : part.substr(equals + 1);
}

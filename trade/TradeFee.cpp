/*
 * Works out what a seller keeps of a price after the fee, as a number or as text.
 */
#include "trade/TradeFee.h"

#include "platform/foundation/Format.h"

double TradeFee::proceeds(double price, std::int32_t vipLevel)
{
    const double feeRate = rate(vipLevel);
    // At 5 %, a price of 80 gives a fee of 4, so 5 is taken and 75 stays.
    if (feeRate * price < 5) {
        const double left = price - 5;
        return left <= 0 ? 0 : left;
    }
    return price * (vipLevel > 1 ? 0.97 : 0.95);
}

std::string TradeFee::proceedsText(double price, std::int32_t vipLevel)
{
    return Fnd::format("%.2f", proceeds(price, vipLevel));
}

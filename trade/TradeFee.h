#pragma once

#include <cstdint>
#include <string>

// The trade fee: 5 % of the price, 3 % for a user whose vip_level is above 1, at least 5.
class TradeFee {
public:
    TradeFee() = delete;

    static double rate(std::int32_t vipLevel) { return vipLevel > 1 ? 0.03 : 0.05; }
    // What the seller receives for `price`, never below 0.
    static double proceeds(double price, std::int32_t vipLevel);
    // The proceeds with two decimals ("95.00"), without the unit.
    static std::string proceedsText(double price, std::int32_t vipLevel);
};

#pragma once

#include <cstdint>

// Told by the recharge success view which of its left buttons was tapped.
class ChargeSuccViewDelegate {
public:
    static constexpr std::int32_t showRecord = 1;
    static constexpr std::int32_t share = 2;

    virtual ~ChargeSuccViewDelegate() = default;
    // 1: show the record; 2: share. The default does nothing.
    virtual void chargeSuccView_to_detail(std::int32_t which) { (void)which; }
};
